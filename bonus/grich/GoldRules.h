#pragma once

#include "bonus/BonusRandom.h"
#include "engine/math/Vec2.h"

#include <array>
#include <vector>

namespace slots_kelvo {

// The gold-mining game's draws and score, apart from its scene: each round
// five holes hold a gold treasure of ten each, and one of them the bread
// until it has been dug; a dig uses one of the game's digs (4 at first),
// the bread gives 3 more, and the gold dug is the score.
struct GoldRules {
    static constexpr int HOLES = 5;
    static constexpr int GOLDS = 10;
    static constexpr int FIRST_DIGS = 4;
    static constexpr int BREAD_DIGS = 3;
    // The content of the hole that holds the bread.
    static constexpr int BREAD = -1;
    // The places a hole may stand at, three a hole.
    static constexpr int PLACES_PER_HOLE = 3;
    using GoldTable = std::array<int, GOLDS>;

    // The percent weight and base value of gold 0 .. 9.
    static const GoldTable gHolesProb;
    static const GoldTable gHolesBaseScore;
    // Each gold's value at the spin's tier: the base x 10 for a bonus count
    // of 5, x 5 for 4, x 1 for any other.
    static GoldTable holeScores(int bonusCount);

    // One gold: |r| mod 100 (in 64 bits, so r = INT_MIN stays whole) against the weights.
    static int getRandScoreIndex(const RandomDraw& draw);
    // A round's five contents; without the bread found yet, one of them becomes the bread.
    static std::vector<int> generateScore(bool breadFound, const RandomDraw& draw);
    // Where hole `hole` stands this round: one of its three places, its x
    // shrunk by `widthScale`.
    static engine::Vec2 holePlace(int hole, bool tablet, float widthScale, const RandomDraw& draw);

    // A game played to its end by a player who picks hole `pick(contents)`
    // of every round: the gold dug and whether the bread was.
    struct Outcome {
        long long score = 0;
        bool breadDug = false;
    };
    template <class HoleChoice>
    static Outcome play(int bonusCount, const RandomDraw& draw, HoleChoice pick) {
        const GoldTable scores = holeScores(bonusCount);
        Outcome outcome;
        for (int digs = FIRST_DIGS; digs > 0;) {
            const std::vector<int> contents = generateScore(outcome.breadDug, draw);
            const int content = contents[static_cast<size_t>(pick(contents))];
            --digs;
            if (content == BREAD) {
                outcome.breadDug = true;
                digs += BREAD_DIGS;
            } else {
                outcome.score += scores[static_cast<size_t>(content)];
            }
        }
        return outcome;
    }
};

} // namespace slots_kelvo
