#pragma once

#include "support/TempFolder.h"

#include <fstream>
#include <sstream>
#include <string>

// The folder the game's Java side keeps its files in for this test program
// (its "kelvo.data.dir"); made before the JVM starts, removed at exit.
const TempFolder& javaDataFolder();

// The whole text of a file there; "" when it cannot be read.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
