#pragma once

#include "engine/math/Vec2.h"

namespace slots_kelvo {

// What one day of the seven-day daily bonus gives. The coins and spells are
// credited by the server; the free spins stay on the device and wait for
// the machine the player picks next.
struct DailyBonusReward {
    int coins = 0;
    int wildSpell = 0;
    int bomb = 0;
    int boost5 = 0;
    int freeSpins = 0;
};

// The days of the ladder, 0 to 6.
constexpr int DAILY_BONUS_DAYS = 7;

// The reward of day `day` (0 to 6); any other day gives nothing.
DailyBonusReward dailyBonusReward(int day);

// The centre of cell `cell` (0 to 6) in a dialog background `backgroundWidth`
// wide, for a cell picture `cellWidth` wide unscaled: cells 0 to 3 share the
// upper row, 4 to 6 the lower one, with equal gaps inside a margin.
engine::Vec2 dailyBonusCellCentre(int cell, float backgroundWidth, float cellWidth);

} // namespace slots_kelvo
