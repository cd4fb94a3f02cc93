#pragma once

#include "bonus/BonusRandom.h"

#include <array>

namespace slots_kelvo {

// The pirate-barrel game's draws and prize, apart from its scene: each hit
// barrel reveals an item drawn by weight at the moment of the hit, never
// one already shown; items 0 .. 7 are treasures with a value, 8 .. 11
// pirates; the first two hits are always treasures and the second pirate
// ends the game. The prize is the treasures' sum x the tier factor x the
// bet x the spin's multiplier.
struct PirateRules {
    static constexpr int ITEMS = 12;
    static constexpr int TREASURES = 8;
    static constexpr int LIVES = 2;
    static constexpr int BARRELS = 12;
    // The value of each item; pirates are worth nothing.
    static const std::array<int, ITEMS> score;

    // 1 for a bonus count of 3 (and every count but 4 and 5), 4 for 4, 12 for 5.
    static int tierMultiplierFor(int bonusCount);
    // An item 0 .. 11 by the weights: a roll 0 .. 99 against bounds taken as "at most".
    static int generateRandomSpiriteNumber(const RandomDraw& draw);
    static bool isTreasure(int item) { return item >= 0 && item < TREASURES; }

    // What one game has drawn and found so far.
    struct Round {
        std::array<bool, ITEMS> itemUsed{};
        int pickCount = 0;
        int lives = LIVES;
        // The treasures' values, without the tier factor.
        long long gameScore = 0;

        // The item of the next hit (redrawn until unused, and a treasure
        // for the first two); a pirate costs a life, a treasure adds its value.
        int chooseHideItem(const RandomDraw& draw);
        bool over() const { return lives <= 0; }
    };

    // The cannon's turn, in whole degrees (clockwise positive), toward a
    // barrel at `barrel` on a screen `width` wide.
    static int cannonAngle(float barrelX, float barrelY, float width);
};

} // namespace slots_kelvo
