/*
 * Does set arithmetic on pixel regions kept as runs per row. Each operation builds a new row list
 * and hands it to the private constructor, which derives the rectangles from it, so rows and
 * rectangles agree. Intersection and difference share one sweep and differ only in the rule that
 * decides which pieces stay. The overloads for a single rectangle first turn it into a region as
 * high as this one and then take the same path.
 */
#include "engine/render/ClipRegion.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

using Run = ClipRegion::Run;

bool sameRuns(const std::vector<Run>& a, const std::vector<Run>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Run& x, const Run& y) { return x.from == y.from && x.to == y.to; });
}

// Whether the run list holds `x`, moving `at` past the runs left of it (calls come with rising x).
bool holds(const std::vector<Run>& runs, size_t& at, int x) {
    // `at` is kept between calls, so a whole row is swept in one pass; an x smaller than the last
    // one could miss a run already passed.
    while (at < runs.size() && runs[at].to <= x) {
        ++at;
    }
    return at < runs.size() && runs[at].from <= x;
}

} // namespace

ClipRegion::ClipRegion(Rows rows) : _rows(std::move(rows)) {
    // Rows with the same runs become one band of rectangles.
    size_t bandTop = 0;
    // The loop goes one past the last row to close the final band. Rows {0,4}, {0,4}, {2,4} give
    // the rectangles 4 x 2 at (0,0) and 2 x 1 at (2,2); a band of rows without runs gives none.
    for (size_t y = 1; y <= _rows.size(); ++y) {
        if (y < _rows.size() && sameRuns(_rows[y], _rows[bandTop])) {
            continue;
        }
        for (const Run& run : _rows[bandTop]) {
            _rects.push_back({run.from, static_cast<int>(bandTop), run.to - run.from, static_cast<int>(y - bandTop)});
        }
        bandTop = y;
    }
}

ClipRegion ClipRegion::whole(int width, int height) {
    return ClipRegion(Rows(static_cast<size_t>(std::max(0, height)),
                           width > 0 ? std::vector<Run>{{0, width}} : std::vector<Run>{}));
}

ClipRegion ClipRegion::ofRows(Rows rows) {
    for (std::vector<Run>& runs : rows) {
        // An empty run would become a rectangle without area, and isEmpty would then answer false.
        // The order is not touched here: callers pass runs sorted and disjoint.
        runs.erase(std::remove_if(runs.begin(), runs.end(), [](const Run& run) { return run.to <= run.from; }),
                   runs.end());
    }
    return ClipRegion(std::move(rows));
}

template <class Keep>
ClipRegion ClipRegion::combined(const ClipRegion& other, Keep keep) const {
    static const std::vector<Run> none;
    Rows rows(std::max(_rows.size(), other._rows.size()));
    for (size_t y = 0; y < rows.size(); ++y) {
        const std::vector<Run>& a = y < _rows.size() ? _rows[y] : none;
        const std::vector<Run>& b = y < other._rows.size() ? other._rows[y] : none;
        // Between two neighbouring cuts neither row changes, so testing the left cut decides the
        // whole piece. With a = {0,10} and b = {4,6} the cuts are 0, 4, 6, 10: the intersection
        // keeps 4 to 6, the difference 0 to 4 and 6 to 10.
        std::vector<int> cuts;
        for (const std::vector<Run>* runs : {&a, &b}) {
            for (const Run& run : *runs) {
                cuts.push_back(run.from);
                cuts.push_back(run.to);
            }
        }
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        size_t inA = 0, inB = 0;
        std::vector<Run>& out = rows[y];
        for (size_t i = 0; i + 1 < cuts.size(); ++i) {
            if (!keep(holds(a, inA, cuts[i]), holds(b, inB, cuts[i]))) {
                continue;
            }
            // Touching pieces are joined, so equal rows get equal run lists and the constructor
            // can merge them into one band.
            if (!out.empty() && out.back().to == cuts[i]) {
                out.back().to = cuts[i + 1];
            } else {
                out.push_back({cuts[i], cuts[i + 1]});
            }
        }
    }
    return ClipRegion(std::move(rows));
}

ClipRegion ClipRegion::intersected(const ClipRegion& other) const {
    return combined(other, [](bool a, bool b) { return a && b; });
}

ClipRegion ClipRegion::without(const ClipRegion& other) const {
    return combined(other, [](bool a, bool b) { return a && !b; });
}

// Rows are limited to this region's height, but x is not limited: both callers keep only pixels
// that this region holds already.
ClipRegion ClipRegion::rectangle(const SDL_Rect& rect) const {
    Rows rows(_rows.size());
    for (int y = std::max(0, rect.y); y < std::min(static_cast<int>(rows.size()), rect.y + rect.h); ++y) {
        if (rect.w > 0) {
            rows[static_cast<size_t>(y)].push_back({rect.x, rect.x + rect.w});
        }
    }
    return ClipRegion(std::move(rows));
}

ClipRegion ClipRegion::intersected(const SDL_Rect& rect) const { return intersected(rectangle(rect)); }

ClipRegion ClipRegion::without(const SDL_Rect& rect) const { return without(rectangle(rect)); }

} // namespace engine
