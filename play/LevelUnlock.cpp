/*
 * Scans the whole catalogue, keeps the latest match and then filters that one alone.
 */
#include "play/LevelUnlock.h"

#include "state/SlotTheme.h"

namespace slots_kelvo {

SlotTheme* machineUnlockedBetween(const engine::Vector<SlotTheme*>& catalogue, unsigned int shownLevel,
                                  unsigned int newLevel) {
    SlotTheme* last = nullptr;
    for (SlotTheme* theme : catalogue) {
        const auto unlockLevel = static_cast<unsigned int>(theme->unlockLevel);
        if (unlockLevel > shownLevel && unlockLevel <= newLevel) {
            last = theme;
        }
    }
    // No earlier match steps in: with machines at levels 4 and 5, the latter "cs", going from 3 to
    // 5 gives null.
    if (!last || last->tag == "cs" || last->tag == "china") {
        return nullptr;
    }
    return last;
}

} // namespace slots_kelvo
