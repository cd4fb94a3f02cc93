#pragma once

#include <string>

namespace desktop {

// The folder holding the running program, ending with "/"; empty when the
// system does not tell.
std::string executableFolder();

// Where the build put the game's jar and shared library, found from the
// program's folder so a moved build tree still works.
std::string gameJarPath();
std::string gameLibraryPath();
// The game's resources for the desktop: the folder the search paths hang below.
std::string gameResourceFolder();

} // namespace desktop
