/*
 * Chooses the notifications an AnsweringSeam is built with: one when the armed wild spell covers
 * every magic cell, otherwise two, in the order wilds shown, then end.
 */
#include "play/WildMagicSeam.h"

#include "core/SpinResult.h"
#include "play/AnsweringSeam.h"
#include "play/PlayScreenState.h"

#include <algorithm>

namespace slots_kelvo {

namespace {

// Cells are reel x 3 + row: reel 0 holds cells 0 to 2.
constexpr int kLastCellOfReel0 = 2;

bool coveredByWildSpell(const SpinResult* result) {
    const std::vector<int>& cells = result->magicWildCells;
    // An empty list of magic cells counts as covered too, since all_of is true for it.
    return PlayScreenState::wildSpellArmed &&
           std::all_of(cells.begin(), cells.end(), [](int cell) { return cell <= kLastCellOfReel0; });
}

} // namespace

AnsweringSeam* WildMagicSeam::create(SpinResult* result) {
    if (result && coveredByWildSpell(result)) {
        return AnsweringSeam::create({{"MSG_ON_WILD_ANIMATION_END", result}});
    }
    return AnsweringSeam::create({{"MSG_ON_MAGICLIGHT_BOMB", result}, {"MSG_ON_WILD_ANIMATION_END", result}});
}

} // namespace slots_kelvo
