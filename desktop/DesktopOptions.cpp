#include "desktop/DesktopOptions.h"

#include <cstdlib>
#include <cstring>

namespace desktop {

namespace {

// A year of frames at 60 per second is far beyond any scripted run.
constexpr long kMaxFrames = 60L * 60 * 60 * 24 * 365;

bool parseFrames(const char* text, unsigned int& frames) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value <= 0 || value > kMaxFrames) {
        return false;
    }
    frames = static_cast<unsigned int>(value);
    return true;
}

// The options that take a value, and where it goes.
std::string* textTarget(const char* name, DesktopOptions& options) {
    if (std::strcmp(name, "--screenshot") == 0) {
        return &options.screenshotPath;
    }
    if (std::strcmp(name, "--server") == 0) {
        return &options.serverUrl;
    }
    if (std::strcmp(name, "--data") == 0) {
        return &options.dataPath;
    }
    if (std::strcmp(name, "--resources") == 0) {
        return &options.resourceRoot;
    }
    return nullptr;
}

} // namespace

bool parseDesktopOptions(int argc, const char* const* argv, DesktopOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const char* name = argv[i];
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(name, "--help") == 0 || std::strcmp(name, "-h") == 0) {
            options.help = true;
        } else if (std::strcmp(name, "--headless") == 0) {
            options.headless = true;
        } else if (std::strcmp(name, "--no-placeholder-art") == 0) {
            options.placeholderArt = false;
        } else if (std::strcmp(name, "--frames") == 0) {
            if (!hasValue || !parseFrames(argv[++i], options.frames)) {
                error = std::string("--frames needs a positive whole number of frames") +
                        (hasValue ? std::string(", got '") + argv[i] + "'" : "");
                return false;
            }
        } else if (std::string* target = textTarget(name, options)) {
            if (!hasValue || argv[i + 1][0] == '\0') {
                error = std::string(name) + " needs a value";
                return false;
            }
            *target = argv[++i];
        } else {
            error = std::string("unknown argument '") + name + "'";
            return false;
        }
    }
    return true;
}

void printDesktopUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: kelvo-slots [options]\n"
                 "  --headless         no window; frames run as fast as the logic allows\n"
                 "  --frames N         stop after N frames (default: until the game ends)\n"
                 "  --screenshot FILE  save the last frame as a PNG picture\n"
                 "  --server URL       the game server's gate location (gate.json)\n"
                 "  --data DIR         the writable folder (default: $XDG_DATA_HOME/kelvo-slots,\n"
                 "                     else ~/.local/share/kelvo-slots)\n"
                 "  --resources DIR    the folder the game's resources are found below\n"
                 "                     (default: the current folder)\n"
                 "  --no-placeholder-art\n"
                 "                     leave out what has no picture, instead of drawing\n"
                 "                     a labelled box in its place\n"
                 "  --help             show this text\n");
}

} // namespace desktop
