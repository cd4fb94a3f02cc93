#pragma once

#include <string>
#include <vector>

namespace desktop {

// The Java side's settings, as JVM options: its files (device id, store
// purchases, the remembered social login) go in the game's writable folder,
// as on a phone where the app's folder holds them all; and the social
// network is the dev server's stand-in, served under "/graph/" on the host
// of the gate document. No Graph option when `gateUrl` has no host.
std::vector<std::string> javaOptions(const std::string& dataFolder, const std::string& gateUrl);

} // namespace desktop
