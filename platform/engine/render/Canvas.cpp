#include "engine/render/Canvas.h"

#include "engine/render/ClipRegion.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// SDL's software rasteriser overflows on large textured triangles: a
// dialog's background drawn near its size showed parts of its picture in
// the wrong places. A textured quad is drawn as a grid of cells no longer
// than this on the output, in either direction.
constexpr float kMaxCellSide = 256;

int cellsAlong(const Vec2& from, const Vec2& to, const Vec2& otherFrom, const Vec2& otherTo) {
    const float longest = std::max((to - from).length(), (otherTo - otherFrom).length());
    return std::max(1, static_cast<int>(std::ceil(longest / kMaxCellSide)));
}

// The point at (s, t) of the quad c0 c1 c2 c3 (s along c0 to c1, t along c0 to c3).
Vec2 quadPoint(const Vec2 c[4], float s, float t) {
    return c[0] * ((1 - s) * (1 - t)) + c[1] * (s * (1 - t)) + c[2] * (s * t) + c[3] * ((1 - s) * t);
}

} // namespace

const Vec2 Canvas::WHOLE_TEXTURE[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

void Canvas::cornersOf(const Rect& rect, Vec2 corners[4]) {
    corners[0] = {rect.getMinX(), rect.getMinY()};
    corners[1] = {rect.getMaxX(), rect.getMinY()};
    corners[2] = {rect.getMaxX(), rect.getMaxY()};
    corners[3] = {rect.getMinX(), rect.getMaxY()};
}

void Canvas::begin(const AffineTransform& worldToOutput) {
    _worldToOutput = worldToOutput;
    _texture = nullptr;
    _blendMode = SDL_BLENDMODE_BLEND;
    _clip = nullptr;
    _vertices.clear();
    _indices.clear();
}

void Canvas::flush() {
    if (_indices.empty()) {
        return;
    }
    if (_texture) {
        SDL_SetTextureBlendMode(_texture, _blendMode);
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, _blendMode);
    }
    const int vertexCount = static_cast<int>(_vertices.size());
    const int indexCount = static_cast<int>(_indices.size());
    if (!_clip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_RenderGeometry(_renderer, _texture, _vertices.data(), vertexCount, _indices.data(), indexCount);
    } else {
        for (const SDL_Rect& rect : _clip->getRects()) {
            SDL_RenderSetClipRect(_renderer, &rect);
            SDL_RenderGeometry(_renderer, _texture, _vertices.data(), vertexCount, _indices.data(), indexCount);
        }
    }
    _vertices.clear();
    _indices.clear();
}

void Canvas::setClip(const ClipRegion* clip) {
    if (clip != _clip) {
        flush();
        _clip = clip;
    }
}

void Canvas::setBlendMode(SDL_BlendMode mode) {
    if (mode != _blendMode) {
        flush();
        _blendMode = mode;
    }
}

void Canvas::use(SDL_Texture* texture) {
    if (texture != _texture) {
        flush();
        _texture = texture;
    }
}

void Canvas::drawQuad(SDL_Texture* texture, const AffineTransform& toWorld, const Vec2 corners[4], const Vec2 uvs[4],
                      SDL_Color color) {
    if (!texture) {
        drawFan(texture, toWorld, corners, uvs, 4, color);
        return;
    }
    use(texture);
    const AffineTransform toOutput = _worldToOutput * toWorld;
    Vec2 out[4];
    for (int i = 0; i < 4; ++i) {
        out[i] = toOutput.apply(corners[i]);
    }
    const int columns = cellsAlong(out[0], out[1], out[3], out[2]);
    const int rows = cellsAlong(out[0], out[3], out[1], out[2]);
    const int first = static_cast<int>(_vertices.size());
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const float s = static_cast<float>(column) / static_cast<float>(columns);
            const float t = static_cast<float>(row) / static_cast<float>(rows);
            const Vec2 p = quadPoint(out, s, t);
            const Vec2 uv = quadPoint(uvs, s, t);
            _vertices.push_back({{p.x, p.y}, color, {uv.x, uv.y}});
        }
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int below = first + row * (columns + 1) + column;
            const int above = below + columns + 1;
            _indices.insert(_indices.end(), {below, below + 1, above + 1, below, above + 1, above});
        }
    }
}

void Canvas::fillQuad(const AffineTransform& toWorld, const Vec2 corners[4], SDL_Color color) {
    drawFan(nullptr, toWorld, corners, nullptr, 4, color);
}

void Canvas::fillConvex(const AffineTransform& toWorld, const Vec2* points, int count, SDL_Color color) {
    drawFan(nullptr, toWorld, points, nullptr, count, color);
}

void Canvas::drawFan(SDL_Texture* texture, const AffineTransform& toWorld, const Vec2* points, const Vec2* uvs,
                     int count, SDL_Color color) {
    use(texture);
    const AffineTransform toOutput = _worldToOutput * toWorld;
    const int first = static_cast<int>(_vertices.size());
    for (int i = 0; i < count; ++i) {
        const Vec2 p = toOutput.apply(points[i]);
        const Vec2 uv = uvs ? uvs[i] : Vec2::ZERO;
        _vertices.push_back({{p.x, p.y}, color, {uv.x, uv.y}});
    }
    for (int i = 1; i + 1 < count; ++i) {
        _indices.insert(_indices.end(), {first, first + i, first + i + 1});
    }
}

} // namespace engine
