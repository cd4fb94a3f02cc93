#pragma once

#include <fstream>
#include <sstream>
#include <string>

// The text of a file of tests/fixtures; empty when it cannot be read.
inline std::string fixtureText(const char* name) {
    std::ifstream in(std::string(KELVO_FIXTURES_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
