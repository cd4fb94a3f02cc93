#pragma once

#include <cstdio>
#include <string>

namespace desktop {

// What the command line asks of the desktop program.
struct DesktopOptions {
    static constexpr int DEFAULT_WIDTH = 1280;
    static constexpr int DEFAULT_HEIGHT = 720;

    // No window: frames run as fast as the logic allows.
    bool headless = false;
    // 0 runs until the game ends.
    unsigned int frames = 0;
    // Where the last frame is saved as PNG; empty saves nothing.
    std::string screenshotPath;
    // The gate location handed to the game-server client.
    std::string serverUrl;
    // The writable folder; empty keeps the user's data folder.
    std::string dataPath;
    // The folder the resource search paths hang below; empty keeps the
    // current folder.
    std::string resourceRoot;
    // Pictures no file provides are drawn as labelled boxes (the engine's
    // placeholder art): on by default while the game's art is missing, so
    // every screen keeps its buttons.
    bool placeholderArt = true;
    bool help = false;
};

// Fills `options` from argv. False, with `error` set to a line for the
// user, when an argument is unknown or its value is missing or malformed.
bool parseDesktopOptions(int argc, const char* const* argv, DesktopOptions& options, std::string& error);

void printDesktopUsage(std::FILE* out);

} // namespace desktop
