#pragma once

namespace engine {

// What happened to a movement. START comes with the first step after a
// play; a movement played once ends with COMPLETE; a looping one raises
// LOOP_COMPLETE at the end of every round and never COMPLETE.
enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };

} // namespace engine
