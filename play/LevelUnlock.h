#pragma once

#include "engine/base/Vector.h"

namespace slots_kelvo {

class SlotTheme;

// The machine a level-up from `shownLevel` to `newLevel` unlocks: the last
// of the catalogue whose unlock level lies above the shown level and at or
// below the new one. None when there is no such machine or the last one is
// a "coming soon" entry ("cs") or "china". Not retained for the caller.
SlotTheme* machineUnlockedBetween(const engine::Vector<SlotTheme*>& catalogue, unsigned int shownLevel,
                                  unsigned int newLevel);

} // namespace slots_kelvo
