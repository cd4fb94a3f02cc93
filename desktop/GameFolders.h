#pragma once

#include <string>

namespace desktop {

// Points FileUtils at the game's folders: the writable folder (`dataPath`,
// or the user's data folder when empty) and the folder the game's search
// paths hang below (`resourceRoot`, or the game's own resources when empty).
void setUpGameFolders(const std::string& dataPath, const std::string& resourceRoot);

} // namespace desktop
