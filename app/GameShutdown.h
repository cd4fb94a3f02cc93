#pragma once

#include <chrono>

namespace slots_kelvo {

// The longest the end of the game waits for its workers (downloads,
// look-ups) to see their cancel; a cancel ends a transfer at once, so this
// is only a bound for a worker caught in something slower.
constexpr std::chrono::milliseconds kWorkerStopLimit{1000};

// Ends the game at any moment, on the engine thread after its last frame:
// stops the background work (engine::stopBackgroundWork), ends the audio,
// closes the server connections (answering what still waits), then destroys
// the director with its scenes, the armature loader and the autorelease
// pools. Nothing of the game runs afterwards; late posts from other threads
// are dropped. Logs the workers that did not stop in time.
void shutDownGame();

} // namespace slots_kelvo
