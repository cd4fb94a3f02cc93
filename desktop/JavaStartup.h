#pragma once

#include <string>
#include <vector>

namespace desktop {

// Starts the process's JVM with the game's jar and the further JVM
// `options`, and has it load the game's shared library, so the natives bind
// as on a phone. False, with a log line naming the paths tried, when the VM
// or the library cannot start.
bool startJava(const std::vector<std::string>& options);

} // namespace desktop
