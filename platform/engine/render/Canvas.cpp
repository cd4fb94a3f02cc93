/*
 * Collects quads and convex shapes as vertices, indices and runs, and hands them to the device in
 * batches. A run is a stretch of geometry sharing texture, blend mode and clip. Each draw call
 * transforms its points to output space, asks for a fitting run, then adds vertices before the
 * indices that refer to them. Indices count from the run's first vertex, so the run has to be
 * chosen before anything is added. Call begin before drawing and flush at the end, since flush
 * sends whatever is still collected.
 */
#include "engine/render/Canvas.h"

#include "engine/render/TextureRegion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Indices are 16 bits, counted from their run's first vertex.
constexpr int kMaxRunVertices = std::numeric_limits<uint16_t>::max() + 1;

// Measures both opposite sides and lets the longer decide: 250 with a limit of 100 gives 3 cells.
// A limit of 0 or less means no splitting, and a side of no length still gets one cell.
int cellsAlong(float maxSide, const Vec2& from, const Vec2& to, const Vec2& otherFrom, const Vec2& otherTo) {
    if (maxSide <= 0) {
        return 1;
    }
    const float longest = std::max((to - from).length(), (otherTo - otherFrom).length());
    return std::max(1, static_cast<int>(std::ceil(longest / maxSide)));
}

// The point at (s, t) of the quad c0 c1 c2 c3 (s along c0 to c1, t along c0 to c3).
Vec2 quadPoint(const Vec2 c[4], float s, float t) {
    return c[0] * ((1 - s) * (1 - t)) + c[1] * (s * (1 - t)) + c[2] * (s * t) + c[3] * ((1 - s) * t);
}

} // namespace

// Same corner order as cornersOf, with v reversed: the corner at minimum y takes v = 1.
const Vec2 Canvas::WHOLE_TEXTURE[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

void Canvas::cornersOf(const Rect& rect, Vec2 corners[4]) {
    corners[0] = {rect.getMinX(), rect.getMinY()};
    corners[1] = {rect.getMaxX(), rect.getMinY()};
    corners[2] = {rect.getMaxX(), rect.getMaxY()};
    corners[3] = {rect.getMinX(), rect.getMaxY()};
}

void Canvas::begin(const AffineTransform& worldToOutput) {
    _worldToOutput = worldToOutput;
    _blendMode = SDL_BLENDMODE_BLEND;
    _clip = nullptr;
    _verticesPerPart = static_cast<size_t>(std::max(0, _device.getVerticesPerPart()));
    _vertices.clear();
    _indices.clear();
    _runs.clear();
}

void Canvas::flush() {
    if (!_vertices.empty()) {
        _device.draw(FrameGeometry{_vertices, _indices, _runs});
    }
    _vertices.clear();
    _indices.clear();
    _runs.clear();
}

// Called only after a whole shape has been added, so a batch may pass the limit a little but a
// shape is never split. A limit of 0 turns this off.
void Canvas::handOverWhenFull() {
    if (_verticesPerPart == 0 || _vertices.size() < _verticesPerPart) {
        return;
    }
    // Copied before flush empties the runs. The copy keeps texture, blend mode and clip, so the
    // next shape with the same state carries on in it.
    DrawRun next = run();
    flush();
    next.tinted = false;
    next.continuesPrevious = true;
    next.firstVertex = next.vertexCount = next.firstIndex = next.indexCount = 0;
    _runs.push_back(next);
}

void Canvas::setClip(const ClipRegion* clip) { _clip = clip; }

void Canvas::setBlendMode(SDL_BlendMode mode) { _blendMode = mode; }

// Makes the last run fit for a shape with this many vertices. It starts a new one when the state
// differs or the shape would take the run past what 16-bit indices can reach.
void Canvas::use(const DeviceTexture* texture, int vertices) {
    if (!_runs.empty()) {
        const DrawRun& current = run();
        if (current.texture == texture && current.blendMode == _blendMode && current.clip == _clip &&
            current.vertexCount + vertices <= kMaxRunVertices) {
            return;
        }
        // A run opened by handOverWhenFull may never receive a shape; it is dropped here so that
        // no empty run stays in the list.
        if (current.indexCount == 0) {
            _runs.pop_back();
        }
    }
    DrawRun next;
    next.texture = texture;
    next.blendMode = _blendMode;
    next.clip = _clip;
    next.firstVertex = static_cast<int>(_vertices.size());
    next.firstIndex = static_cast<int>(_indices.size());
    _runs.push_back(next);
}

void Canvas::addVertex(const Vec2& point, SDL_Color color, const TextureRegion* picture, const Vec2& uv) {
    const Vec2 at = picture ? picture->map(uv) : Vec2::ZERO;
    _vertices.push_back({{point.x, point.y}, color, {at.x, at.y}});
    DrawRun& current = run();
    ++current.vertexCount;
    // Once set, this stays set for the run; it remains false only while every vertex is opaque
    // white.
    current.tinted = current.tinted || color.r != 255 || color.g != 255 || color.b != 255 || color.a != 255;
}

void Canvas::addIndices(std::initializer_list<int> fromRunStart) {
    for (int index : fromRunStart) {
        _indices.push_back(static_cast<uint16_t>(index));
    }
    run().indexCount += static_cast<int>(fromRunStart.size());
}

// Splits the quad into a grid when the device limits the side of a textured cell, interpolating
// points and texture coordinates alike. Without a picture it becomes a plain fill.
void Canvas::drawQuad(const TextureRegion* picture, const AffineTransform& toWorld, const Vec2 corners[4],
                      const Vec2 uvs[4], SDL_Color color) {
    if (!picture) {
        fillQuad(toWorld, corners, color);
        return;
    }
    const AffineTransform toOutput = _worldToOutput * toWorld;
    Vec2 out[4];
    for (int i = 0; i < 4; ++i) {
        out[i] = toOutput.apply(corners[i]);
    }
    const float maxSide = _device.getMaxTexturedCellSide();
    const int columns = cellsAlong(maxSide, out[0], out[1], out[3], out[2]);
    const int rows = cellsAlong(maxSide, out[0], out[3], out[1], out[2]);
    // A grid needs one more vertex than cells each way: 2 columns by 1 row take 6 vertices.
    use(picture->texture, (columns + 1) * (rows + 1));
    const int first = run().vertexCount;
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const float s = static_cast<float>(column) / static_cast<float>(columns);
            const float t = static_cast<float>(row) / static_cast<float>(rows);
            addVertex(quadPoint(out, s, t), color, picture, quadPoint(uvs, s, t));
        }
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // With 2 columns and first = 0, the second cell has below = 1 and above = 4, giving
            // triangles 1 2 5 and 1 5 4.
            const int below = first + row * (columns + 1) + column;
            const int above = below + columns + 1;
            addIndices({below, below + 1, above + 1, below, above + 1, above});
        }
    }
    handOverWhenFull();
}

void Canvas::fillQuad(const AffineTransform& toWorld, const Vec2 corners[4], SDL_Color color) {
    drawFan(nullptr, toWorld, corners, nullptr, 4, color);
}

void Canvas::fillConvex(const AffineTransform& toWorld, const Vec2* points, int count, SDL_Color color) {
    drawFan(nullptr, toWorld, points, nullptr, count, color);
}

// Joins every triangle to the first point, so the points must go round a convex outline in order.
// Four points give 0 1 2 and 0 2 3; fewer than three draw nothing.
void Canvas::drawFan(const TextureRegion* picture, const AffineTransform& toWorld, const Vec2* points,
                     const Vec2* uvs, int count, SDL_Color color) {
    if (count < 3) {
        return;
    }
    // A picture without texture coordinates is also drawn as a fill, and coordinates without a
    // picture are ignored.
    if (!picture || !uvs) {
        // A fill samples the middle of the white area, if there is one.
        picture = _fill;
        uvs = nullptr;
    }
    use(picture ? picture->texture : nullptr, count);
    const AffineTransform toOutput = _worldToOutput * toWorld;
    const int first = run().vertexCount;
    const Vec2 middle(0.5f, 0.5f);
    for (int i = 0; i < count; ++i) {
        addVertex(toOutput.apply(points[i]), color, picture, uvs ? uvs[i] : middle);
    }
    for (int i = 1; i + 1 < count; ++i) {
        addIndices({first, first + i, first + i + 1});
    }
    handOverWhenFull();
}

} // namespace engine
