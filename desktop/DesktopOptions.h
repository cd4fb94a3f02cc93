#pragma once

#include "engine/render/RenderBackend.h"

#include <cstdio>
#include <optional>
#include <string>

namespace desktop {

// What the command line asks of the desktop program.
struct DesktopOptions {
    static constexpr int DEFAULT_WIDTH = 1280;
    static constexpr int DEFAULT_HEIGHT = 720;
    // The pace of a headless automatic player that names none: the game gives
    // up a spin after 100 s of game time without the server's answer, so at
    // 20 times wall time a reply may still take 5 s of wall time.
    static constexpr double AUTOPLAY_PACE = 20;

    // No window: frames run as fast as the logic allows, unless paced.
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
    // program's own resources.
    std::string resourceRoot;
    // --pace: how many times wall time a headless game's clock runs; 0 when
    // not given (see framePace).
    double pace = 0;
    // --autoplay: the spins the automatic player plays; -1 without one.
    int autoplaySpins = -1;
    // --machine: the machine the automatic player enters; empty for the
    // first one the player may open.
    std::string machineTag;
    // --placeholder-art, --no-placeholder-art: whether pictures no file
    // provides are drawn as labelled boxes (the engine's placeholder art, a
    // developer setting for screens whose art is not drawn yet). Not given,
    // the engine keeps its own setting: off unless KELVO_PLACEHOLDER_ART=1.
    std::optional<bool> placeholderArt;
    // --renderer gl|software: what draws the window or the screenshot. Not
    // given, OpenGL ES when a context can be made, else the software renderer.
    engine::RenderBackend renderer = engine::RenderBackend::AUTOMATIC;
    bool help = false;

    bool autoplay() const { return autoplaySpins >= 0; }
    // The pace the frame loop keeps: 1 in a window; the one asked for, else
    // AUTOPLAY_PACE for an automatic player, else 0 (unpaced) headless.
    double framePace() const;
};

// Fills `options` from argv. False, with `error` set to a line for the
// user, when an argument is unknown, its value is missing or malformed, or
// it does not fit the others.
bool parseDesktopOptions(int argc, const char* const* argv, DesktopOptions& options, std::string& error);

void printDesktopUsage(std::FILE* out);

} // namespace desktop
