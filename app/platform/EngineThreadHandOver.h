#pragma once

#include <functional>

namespace slots_kelvo {

// How the natives leave a Java thread: `work` runs on the engine thread at the
// start of one of its next frames, after every hand-over made before it (in
// the order of the hand-overs of one thread). Callable from any thread; while
// no director exists (before start-up, after the end) `work` is dropped unrun
// on the calling thread. Otherwise `work` and what it holds are destroyed on
// the engine thread.
void handToEngineThread(std::function<void()> work);

} // namespace slots_kelvo
