#include "engine/render/Canvas.h"

#include "engine/render/ClipRegion.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// SDL's software renderer maps a texture wrongly across part of a large
// triangle (an opaque band through a frame's open middle), so a textured
// quad goes in pieces no longer than this many output pixels a side.
constexpr float kLargestPiece = 256;

Vec2 between(const Vec2& from, const Vec2& to, float t) {
    return from + (to - from) * t;
}

// The point at (s, t) of a quad given bottom-left, bottom-right, top-right, top-left.
Vec2 inQuad(const Vec2 corners[4], float s, float t) {
    return between(between(corners[0], corners[1], s), between(corners[3], corners[2], s), t);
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
    const AffineTransform toOutput = _worldToOutput * toWorld;
    // Pieces along one pair of opposite sides, by the longer of the two.
    const auto piecesAlong = [&toOutput, corners](int from, int to, int otherFrom, int otherTo) {
        const float longest = std::max(toOutput.apply(corners[from]).distance(toOutput.apply(corners[to])),
                                       toOutput.apply(corners[otherFrom]).distance(toOutput.apply(corners[otherTo])));
        return std::max(1, static_cast<int>(std::ceil(longest / kLargestPiece)));
    };
    const int across = piecesAlong(0, 1, 3, 2);
    const int up = piecesAlong(0, 3, 1, 2);
    for (int row = 0; row < up; ++row) {
        for (int col = 0; col < across; ++col) {
            const float s0 = static_cast<float>(col) / across, s1 = static_cast<float>(col + 1) / across;
            const float t0 = static_cast<float>(row) / up, t1 = static_cast<float>(row + 1) / up;
            const Vec2 pieceCorners[4] = {inQuad(corners, s0, t0), inQuad(corners, s1, t0), inQuad(corners, s1, t1),
                                          inQuad(corners, s0, t1)};
            const Vec2 pieceUvs[4] = {inQuad(uvs, s0, t0), inQuad(uvs, s1, t0), inQuad(uvs, s1, t1),
                                      inQuad(uvs, s0, t1)};
            drawFan(texture, toWorld, pieceCorners, pieceUvs, 4, color);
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
