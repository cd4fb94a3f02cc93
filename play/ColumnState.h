#pragma once

namespace slots_kelvo {

// The state of one reel column.
enum STATE {
    STOPPED = 0,
    SCROLLING = 1,
    STOP_REQUESTED = 2,
    // The final steps and the glide run.
    STOPPING = 3,
};

// What happens to a column during a spin.
enum class ColumnEvent {
    // A spin, or a bomb's re-spin of the column, starts it.
    SPIN_STARTED,
    // The server accepted the spin, or the player asked to stop.
    STOP_ASKED,
    // One step of the column ended.
    STEP_ENDED,
    // The column's final glide ended: it is at rest.
    GLIDE_ENDED,
};

// The state a column in `from` moves to on `event`. An event that does not
// apply to the state leaves it: a moving column is not started again (its
// running steps would race the new ones), only a scrolling column takes a
// stop request, only a requested one begins stopping, only a stopping one
// comes to rest.
STATE nextColumnState(STATE from, ColumnEvent event);

} // namespace slots_kelvo
