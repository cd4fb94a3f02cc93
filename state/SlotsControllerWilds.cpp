/*
 * Applies the wild features to a spin's window in place, using the helpers of WildFeatures for the
 * cell work. The features that write new wilds first check that the machine has the symbol. The
 * wild magic's schedule lives in spinCount and wildMagicSlot, which carry over between spins.
 */
#include "state/SlotsController.h"

#include "core/SpinResult.h"
#include "state/ConfigurationFaults.h"
#include "state/ReelDraw.h"
#include "state/WildFeatures.h"

namespace slots_kelvo {

namespace {

constexpr int kMagicRun = 10;
constexpr int kMagicWilds = 3;

// A machine may have neither: the features that would show them change no cell.
const std::string kWild = "Wild";
const std::string kWild3 = "Wild3";

} // namespace

bool SlotsController::wild3Change(std::vector<std::vector<std::string>>& window, int reel) {
    return getSymbolForKey(kWild3) && turnWildsIntoWild3(window, reel);
}

void SlotsController::wildMagic(SpinResult* result, std::vector<std::vector<std::string>>& window) {
    if (!result || !(isCurrentTheme("fruit") || isCurrentTheme("forest"))) {
        return;
    }
    const int k = spinCount % kMagicRun;
    // Compared before the slot is redrawn below, so a slot drawn at spin 20 serves the spins after
    // it: a 4 acts at spin 24, a 0 at spin 30.
    if (k == wildMagicSlot) {
        const size_t before = result->magicWildCells.size();
        for (int i = 0; i < kMagicWilds; ++i) {
            randomWild(result, window);
        }
        // No event to show when no cell could turn.
        if (result->magicWildCells.size() > before) {
            ++result->wildMagicCount;
        }
    }
    if (k == 0) {
        wildMagicSlot = drawAbsoluteBelow(kMagicRun);
    }
}

void SlotsController::randomWild(SpinResult* result, std::vector<std::vector<std::string>>& window) {
    if (!result || !getSymbolForKey(kWild)) {
        return;
    }
    const int cell = drawMagicWildCell(window, result->magicWildCells);
    if (cell < 0) {
        reportConfigurationFault("strip set " + std::to_string(reelStripIndex) +
                                 ": the wild magic found no cell free of Scatter and Bonus in the window");
        return;
    }
    // Recording the cell keeps the remaining draws of this spin off it. Cells count down each reel
    // in turn, so 7 is reel 2, row 1.
    result->magicWildCells.push_back(cell);
    window[static_cast<size_t>(cell / 3)][static_cast<size_t>(cell % 3)] = kWild;
}

void SlotsController::wildSpell(SpinResult* /*result*/, std::vector<std::vector<std::string>>& window) {
    if (canUseWildSpell()) {
        fillReelWithWild(window, 0);
    }
}

bool SlotsController::canUseWildSpell() {
    return getSymbolForKey(kWild) != nullptr;
}

// Appends to `reels` without clearing it, so a caller that repeats the check must empty the list
// first.
void SlotsController::checkWildInLine(const std::vector<std::vector<std::string>>& window, std::vector<int>& reels) {
    for (size_t reel = 0; reel < window.size(); ++reel) {
        if (showsWildWithScatterOrBonus(window[reel])) {
            reels.push_back(static_cast<int>(reel));
        }
    }
}

bool SlotsController::wildInLine(SpinResult* result) {
    if (!result || !isCurrentTheme("vegas")) {
        return false;
    }
    // Only reels added by this call are filled and reported; the return value tells the caller to
    // score again.
    const size_t before = result->wildInLineReels.size();
    findWildInLineReels(result->matrix, result->scoredLines, result->wildInLineReels, result->wildInLineRows);
    for (size_t i = before; i < result->wildInLineReels.size(); ++i) {
        fillReelWithWild(result->matrix, result->wildInLineReels[i]);
    }
    return result->wildInLineReels.size() > before;
}

} // namespace slots_kelvo
