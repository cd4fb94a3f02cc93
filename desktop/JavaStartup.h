#pragma once

#include <string>

namespace desktop {

// Starts the process's JVM with the game's jar and has it load the game's
// shared library, so the natives bind as on a phone. The Java side keeps its
// files (the device id, unconsumed purchases) in `dataFolder`, the game's
// writable folder. False, with a log line naming the paths tried, when the
// VM or the library cannot start.
bool startJava(const std::string& dataFolder);

} // namespace desktop
