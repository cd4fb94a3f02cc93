#pragma once

#include "engine/base/Ref.h"

#include <array>
#include <string>
#include <vector>

namespace slots_kelvo {

// One paying payline of a spin result. Made with `new` holding one
// reference, which the result's `scoredLines` takes over.
class ScoredLine : public engine::Ref {
public:
    struct Point {
        float x = 0.0f;
        float y = 0.0f;
    };

    ScoredLine() = default;

    // One row (0 to 2) per reel, left to right even for a right-to-left line.
    std::vector<int> pattern;
    // Red, green, blue, each 0 to 255.
    std::vector<int> color;
    // Length of the paying run from the line's start: cells of the paying
    // symbol or any wild.
    int count = 0;
    // Cells of the run holding "Wild", "Wild2" or "Wild3".
    int wildCount = 0;
    int wild2Count = 0;
    int wild3Count = 0;
    // "Bonus" when the line has a bonus score.
    std::string symbolName;
    // The run's pay times the line's wild multiplier, in line-bet units.
    int score = 0;
    int bonusScore = 0;
    // "Bonus" cells anywhere on the line.
    int bonusCount = 0;
    bool reversed = false;
    // Screen positions of the line's five cells, kept by the win presentation.
    std::array<Point, 5> points{};
};

} // namespace slots_kelvo
