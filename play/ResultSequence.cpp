// The result sequence that follows the stop of the last column.

#include "play/SlotsSymbolLayer.h"

namespace slots_kelvo {

// The sequence's steps (experience, line win, bonus, free spins, level-up,
// the session's end) join here; until then a stopped spin rests in spin state 2.
void SlotsSymbolLayer::onWildAnimationEnd(SpinResult*) {}

} // namespace slots_kelvo
