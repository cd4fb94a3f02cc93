/*
 * Scores a card climb one pick at a time. A row from controllerDraw goes to pick, which prices the
 * card through worthOf and records the outcome in the caller's Climb; prize later turns the summed
 * score into the payout. The functions hold no state of their own, so the Climb must be carried
 * from pick to pick.
 */
#include "bonus/oz/WitchRules.h"

#include "bonus/BonusPrize.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

std::vector<long long> WitchRules::controllerDraw(int base, int row, int column) {
    return SlotsController::getInstance()->getGameCoins(base, row, column, COLUMNS);
}

long long WitchRules::worthOf(const std::vector<long long>& values, int column) {
    // The size must be exactly six because back() is read as the row's coin sum: for {10, 0, -1,
    // 5, 20, 35}, column 2 scores 35.
    if (column < 0 || values.size() != static_cast<size_t>(COLUMNS) + 1 || column >= COLUMNS) {
        return 0;
    }
    const long long value = values[static_cast<size_t>(column)];
    if (value == LINE) {
        return values.back();
    }
    return value > 0 ? value : 0;
}

void WitchRules::pick(Climb& climb, const std::vector<long long>& values, int column) {
    const bool witch = column >= 0 && static_cast<size_t>(column) < values.size() &&
                       values[static_cast<size_t>(column)] == WITCH;
    climb.pickedValue = worthOf(values, column);
    climb.witchFound = witch;
    climb.totalScore += climb.pickedValue;
    // The row advances even on the witch, so isOver has to look at witchFound as well as the row.
    climb.currentRow += 1;
}

long long WitchRules::prize(const Climb& climb, int bet, int multiplier) {
    return bonusPrize(climb.totalScore, bet, multiplier);
}

} // namespace slots_kelvo
