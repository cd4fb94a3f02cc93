/*
 * Holds the fixed seven-day reward table and computes where each day's cell goes, in an upper row
 * of four and a lower row of three.
 */
#include "dialogs/DailyBonusReward.h"

namespace slots_kelvo {

namespace {

// Coins, wild, bomb, boost x5, free spins.
const DailyBonusReward kLadder[DAILY_BONUS_DAYS] = {
    {1000, 0, 0, 0, 0},  {2000, 1, 0, 0, 0}, {3000, 0, 0, 0, 10}, {4000, 0, 2, 0, 0},
    {5000, 0, 0, 2, 0},  {6000, 0, 0, 0, 10}, {20000, 0, 0, 2, 0},
};

constexpr int kUpperRowCells = 4;
constexpr int kLowerRowCells = DAILY_BONUS_DAYS - kUpperRowCells;
constexpr float kUpperRowY = 560;
constexpr float kLowerRowY = 290;
constexpr float kMargin = 50;

// The centre of the `index`-th of `count` cells spread over the row.
float rowCentreX(int index, int count, float backgroundWidth, float cellWidth) {
    // There is one gap more than cells, as the row also begins and ends with one. For 4 cells 100
    // wide on a background of 1000, the gap is (1000 - 400 - 100) / 5 = 100 and the centres are
    // 200, 400, 600 and 800.
    const float gap = (backgroundWidth - count * cellWidth - 2 * kMargin) / (count + 1);
    return kMargin + (index + 1) * gap + index * cellWidth + cellWidth / 2;
}

} // namespace

DailyBonusReward dailyBonusReward(int day) {
    if (day < 0 || day >= DAILY_BONUS_DAYS) {
        return DailyBonusReward();
    }
    return kLadder[day];
}

engine::Vec2 dailyBonusCellCentre(int cell, float backgroundWidth, float cellWidth) {
    if (cell < kUpperRowCells) {
        return engine::Vec2(rowCentreX(cell, kUpperRowCells, backgroundWidth, cellWidth), kUpperRowY);
    }
    // The lower row counts from 0 again: cell 5 is index 1 of 3, the middle one.
    return engine::Vec2(rowCentreX(cell - kUpperRowCells, kLowerRowCells, backgroundWidth, cellWidth), kLowerRowY);
}

} // namespace slots_kelvo
