#pragma once

#include <string>

namespace desktop {

// Points FileUtils at the game's folders: the writable folder (`dataPath`,
// or the user's data folder when empty) and the resource search paths
// below `resourceRoot` (the current folder when empty).
void setUpGameFolders(const std::string& dataPath, const std::string& resourceRoot);

} // namespace desktop
