#pragma once

#include "bonus/BonusRandom.h"

#include <array>
#include <vector>

namespace slots_kelvo {

// The farm game's draws and prize, apart from its scene: eighteen tiles
// each hide an animal of one of eight kinds, drawn by weight on its own
// when the field is built; the first kind opened three times ends the
// game and its value is the score. Eighteen tiles are more than twice
// eight kinds, so every game ends with a triple.
struct FarmRules {
    static constexpr int TILES = 18;
    static constexpr int KINDS = 8;
    static constexpr int TRIPLE = 3;
    static const std::array<int, KINDS> FARM_SCORE_ARRAY;

    // 1 for a bonus count of 3 (and every count but 4 and 5), 5 for 4, 10 for 5.
    static int tierMultiplierFor(int bonusCount);
    // A kind 0 .. 7 by the weights: a roll 0 .. 99 against bounds taken as "at most".
    static int generateRandomSpiriteNumber(const RandomDraw& draw);
    // The kind of each tile, in tile order.
    static std::vector<int> drawTiles(const RandomDraw& draw);

    // The tiles opened so far, by kind.
    struct Found {
        std::array<std::vector<int>, KINDS> foundTiles;
        // The kind that has come three times; -1 until then.
        int tripleKind = -1;

        // Records tile `tile` of `kind`; what it makes: 1, 2 or 3 of its kind.
        int recordClicked(int tile, int kind);
        bool over() const { return tripleKind >= 0; }
    };

    // The value of the triple's kind when tiles are opened in `order`; 0
    // when the order ends before a triple.
    static int play(const std::vector<int>& kinds, const std::vector<int>& order);
};

} // namespace slots_kelvo
