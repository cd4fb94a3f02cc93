#include "engine/render/ClipRegion.h"

#include <algorithm>

namespace engine {

namespace {
void addIfNotEmpty(std::vector<SDL_Rect>& rects, int x0, int y0, int x1, int y1) {
    if (x1 > x0 && y1 > y0) {
        rects.push_back({x0, y0, x1 - x0, y1 - y0});
    }
}
} // namespace

ClipRegion ClipRegion::whole(int width, int height) {
    ClipRegion region;
    addIfNotEmpty(region._rects, 0, 0, width, height);
    return region;
}

ClipRegion ClipRegion::intersected(const SDL_Rect& rect) const {
    ClipRegion region;
    for (const SDL_Rect& r : _rects) {
        addIfNotEmpty(region._rects, std::max(r.x, rect.x), std::max(r.y, rect.y), std::min(r.x + r.w, rect.x + rect.w),
                      std::min(r.y + r.h, rect.y + rect.h));
    }
    return region;
}

ClipRegion ClipRegion::without(const SDL_Rect& rect) const {
    ClipRegion region;
    for (const SDL_Rect& r : _rects) {
        const int x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
        // The band above the hole, the band below it, and the two sides between.
        const int holeTop = std::clamp(rect.y, y0, y1);
        const int holeBottom = std::clamp(rect.y + rect.h, y0, y1);
        const int holeLeft = std::clamp(rect.x, x0, x1);
        const int holeRight = std::clamp(rect.x + rect.w, x0, x1);
        addIfNotEmpty(region._rects, x0, y0, x1, holeTop);
        addIfNotEmpty(region._rects, x0, holeBottom, x1, y1);
        addIfNotEmpty(region._rects, x0, holeTop, holeLeft, holeBottom);
        addIfNotEmpty(region._rects, holeRight, holeTop, x1, holeBottom);
    }
    return region;
}

} // namespace engine
