#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace engine {

// The first step of ending the game, on the engine thread after its last
// frame and while the director still exists: every worker (engine::Workers)
// is cancelled and waited for within `limit`, the HTTP client's transfers
// are ended and its thread joined, and the last reports the workers posted
// run, so that each lets go of what it holds. Returns the names of the
// workers still running after the limit: they can no longer reach the
// engine, whose queue drops their posts once the director is gone.
std::vector<std::string> stopBackgroundWork(std::chrono::milliseconds limit);

} // namespace engine
