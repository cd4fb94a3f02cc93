#pragma once

#include "engine/base/Ref.h"

namespace slots_kelvo {

// One row of the level table, as the server sends it. All fields start at 0.
class LevelInfo : public engine::Ref {
public:
    // Returns an autoreleased, zeroed row, or nullptr.
    static LevelInfo* create();

    int userLevel = 0;
    // Experience total of the level.
    long long userXp = 0;
    // Experience needed to climb from the level below to this one.
    long long userXpDiff = 0;
    // Highest bet allowed at this level.
    int maxBet = 0;
    // Base coins of the lobby's collect bonus.
    int specialBonus = 0;
    int megaBonus = 0;
    // Coins given on reaching this level.
    int bonusCoin = 0;
    // Coins of the level's daily system gift.
    int systemGiftCoin = 0;
    int bonusBomb = 0;
    int bonusBoost2 = 0;
    int bonusBoost5 = 0;

private:
    LevelInfo() = default;
};

} // namespace slots_kelvo
