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
// The pictures and fonts the demonstration scene shows.
std::string demoMediaFolder();

} // namespace desktop
