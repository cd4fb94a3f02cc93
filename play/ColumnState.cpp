/*
 * Moves a reel column through one fixed cycle: each event takes exactly one state a step on and
 * returns any other state unchanged.
 */
#include "play/ColumnState.h"

namespace slots_kelvo {

STATE nextColumnState(STATE from, ColumnEvent event) {
    switch (event) {
    case ColumnEvent::SPIN_STARTED:
        return from == STOPPED ? SCROLLING : from;
    case ColumnEvent::STOP_ASKED:
        return from == SCROLLING ? STOP_REQUESTED : from;
    case ColumnEvent::STEP_ENDED:
        return from == STOP_REQUESTED ? STOPPING : from;
    case ColumnEvent::GLIDE_ENDED:
        return from == STOPPING ? STOPPED : from;
    }
    return from;
}

} // namespace slots_kelvo
