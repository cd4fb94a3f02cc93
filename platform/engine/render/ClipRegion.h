#pragma once

#include <SDL_rect.h>

#include <vector>

namespace engine {

// The part of the output a node may draw in, in output pixels: disjoint
// rectangles, so drawing once through each never blends a pixel twice.
class ClipRegion {
public:
    // The whole output of that size.
    static ClipRegion whole(int width, int height);

    // Only what lies inside `rect` (a clipping node).
    ClipRegion intersected(const SDL_Rect& rect) const;
    // Only what lies outside `rect` (an inverted clipping node).
    ClipRegion without(const SDL_Rect& rect) const;

    const std::vector<SDL_Rect>& getRects() const { return _rects; }
    bool isEmpty() const { return _rects.empty(); }

private:
    std::vector<SDL_Rect> _rects;
};

} // namespace engine
