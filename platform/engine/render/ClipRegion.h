#pragma once

#include <SDL_rect.h>

#include <vector>

namespace engine {

// The part of the output a node may draw in, in output pixels: any union
// of pixels, kept as runs row by row and handed to SDL as disjoint
// rectangles (rows with the same runs merged), so drawing once through
// each never blends a pixel twice.
class ClipRegion {
public:
    // Pixels [from, to) of one row.
    struct Run {
        int from;
        int to;
    };
    // One list of sorted, disjoint runs per row, top row first.
    using Rows = std::vector<std::vector<Run>>;

    // The whole output of that size.
    static ClipRegion whole(int width, int height);
    // The given runs of an output `rows.size()` pixels high.
    static ClipRegion ofRows(Rows rows);

    // What lies in both.
    ClipRegion intersected(const ClipRegion& other) const;
    // What lies in this one and not in `other`.
    ClipRegion without(const ClipRegion& other) const;
    // The same with one rectangle.
    ClipRegion intersected(const SDL_Rect& rect) const;
    ClipRegion without(const SDL_Rect& rect) const;

    const std::vector<SDL_Rect>& getRects() const { return _rects; }
    bool isEmpty() const { return _rects.empty(); }

private:
    explicit ClipRegion(Rows rows);
    ClipRegion rectangle(const SDL_Rect& rect) const;
    template <class Keep>
    ClipRegion combined(const ClipRegion& other, Keep keep) const;

    Rows _rows;
    std::vector<SDL_Rect> _rects;
};

} // namespace engine
