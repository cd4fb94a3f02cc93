/*
 * Turns the command line into a DesktopOptions, or into one line of error text.
 * parseDesktopOptions walks the arguments once, sending numbers through strict parsers and plain
 * text through textTarget, and checks how the options combine after the last one is read, so their
 * order on the command line does not matter. On failure the options may be partly filled.
 * framePace later derives the pace from the headless, pace and autoplay settings together.
 */
#include "desktop/DesktopOptions.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace desktop {

namespace {

// A year of frames at 60 per second is far beyond any scripted run.
constexpr long kMaxFrames = 60L * 60 * 60 * 24 * 365;
// The limit is written out again in the --autoplay error text, so the two have to change together.
constexpr long kMaxSpins = 1000000;
// The --pace error text repeats this number as well.
constexpr double kMaxPace = 1000;

// Accepts text that is a number to its very end: "" and "abc" fail because nothing was read, "12x"
// because something is left over. A number too large for a long is clamped by strtol to the end of
// its range, which lies outside the limits used here. `value` is written even on failure, so use
// it only after true.
bool parseWhole(const char* text, long lowest, long highest, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value >= lowest && value <= highest;
}

// Works like parseWhole for fractions, so "0.5" passes. strtod also reads "nan" and "inf", which
// isfinite turns away. The caller passes the option field itself, so a refused number can be left
// in it.
bool parsePace(const char* text, double& pace) {
    char* end = nullptr;
    pace = std::strtod(text, &end);
    return end != text && *end == '\0' && std::isfinite(pace) && pace > 0 && pace <= kMaxPace;
}

// The options that take a text value, and where it goes.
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
    if (std::strcmp(name, "--machine") == 0) {
        return &options.machineTag;
    }
    // Null tells the parser that the name is no text option, and it then reports an unknown
    // argument.
    return nullptr;
}

// `what` followed by what was given instead, if anything.
std::string badValue(const char* what, bool given, const char* value) {
    // A bad --pace ends in ", got 'fast'", while one with nothing after it gets the bare sentence.
    return std::string(what) + (given ? std::string(", got '") + value + "'" : "");
}

// The options that only make sense together.
bool checkCombination(const DesktopOptions& options, std::string& error) {
    // A pace above 0 means the option was given, since parsePace refuses 0.
    if (options.pace > 0 && !options.headless) {
        error = "--pace needs --headless: a window always runs at a phone's pace";
        return false;
    }
    // The empty tag can stand for "not given" because the parser refuses empty text values. Zero
    // spins still count as autoplay, so --machine with --autoplay 0 passes.
    if (!options.machineTag.empty() && !options.autoplay()) {
        error = "--machine needs --autoplay: it names the machine the automatic player enters";
        return false;
    }
    return true;
}

} // namespace

// The order of the tests sets the priority. With --headless, --pace 5 --autoplay 3 gives 5,
// --autoplay 3 alone gives 20, and neither gives 0, which FrameLoop takes as running without
// sleeping.
double DesktopOptions::framePace() const {
    if (!headless) {
        return 1;
    }
    if (pace > 0) {
        return pace;
    }
    return autoplay() ? AUTOPLAY_PACE : 0;
}

// Stops at the first bad argument. When an option is repeated, the last one wins.
bool parseDesktopOptions(int argc, const char* const* argv, DesktopOptions& options, std::string& error) {
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        const char* name = argv[i];
        const bool hasValue = i + 1 < argc;
        // The next argument is only looked at here; a branch that uses it steps `i` past it. The
        // empty string keeps `value` valid at the end of the list, and hasValue tells that case
        // from an empty argument.
        const char* value = hasValue ? argv[i + 1] : "";
        long whole = 0;
        if (std::strcmp(name, "--help") == 0 || std::strcmp(name, "-h") == 0) {
            options.help = true;
        } else if (std::strcmp(name, "--headless") == 0) {
            options.headless = true;
        } else if (std::strcmp(name, "--placeholder-art") == 0) {
            // Storing either true or false gives the optional a value, which marks the choice as
            // made by the user.
            options.placeholderArt = true;
        } else if (std::strcmp(name, "--no-placeholder-art") == 0) {
            options.placeholderArt = false;
        } else if (std::strcmp(name, "--frames") == 0) {
            // The lowest count is 1 because 0 in this field already means no limit.
            if (!hasValue || !parseWhole(value, 1, kMaxFrames, whole)) {
                error = badValue("--frames needs a positive whole number of frames", hasValue, value);
                return false;
            }
            // The cast loses nothing: kMaxFrames is 1,892,160,000, which fits a 32-bit unsigned
            // int.
            options.frames = static_cast<unsigned int>(whole);
            ++i;
        } else if (std::strcmp(name, "--autoplay") == 0) {
            // Zero is allowed because -1, not 0, marks the absence of a player.
            if (!hasValue || !parseWhole(value, 0, kMaxSpins, whole)) {
                error = badValue("--autoplay needs a whole number of spins from 0 to 1000000", hasValue, value);
                return false;
            }
            options.autoplaySpins = static_cast<int>(whole);
            ++i;
        } else if (std::strcmp(name, "--pace") == 0) {
            if (!hasValue || !parsePace(value, options.pace)) {
                error = badValue("--pace needs a number above 0 and at most 1000", hasValue, value);
                return false;
            }
            ++i;
        } else if (std::strcmp(name, "--renderer") == 0) {
            // Not given is the automatic choice; given, it names one backend.
            if (!hasValue || !engine::parseRenderBackend(value, options.renderer) ||
                options.renderer == engine::RenderBackend::AUTOMATIC) {
                error = badValue("--renderer needs gl or software", hasValue, value);
                return false;
            }
            ++i;
        } else if (std::string* target = textTarget(name, options)) {
            // An empty value is refused because these fields use the empty string for "not given".
            if (!hasValue || value[0] == '\0') {
                error = std::string(name) + " needs a value";
                return false;
            }
            *target = value;
            ++i;
        } else {
            error = std::string("unknown argument '") + name + "'";
            return false;
        }
    }
    return checkCombination(options, error);
}

// The text is itself the format string, so a percent sign added to it must be doubled. Its numbers
// are typed by hand; the pace of 20 has to follow AUTOPLAY_PACE.
void printDesktopUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: kelvo-slots [options]\n"
                 "  --headless         no window; frames run as fast as the logic allows\n"
                 "                     (unless --pace or --autoplay)\n"
                 "  --pace K           headless: the game's clock runs at K times wall time, in\n"
                 "                     frames of 1/60 s (1 is a phone; a window always runs at 1)\n"
                 "  --autoplay SPINS   an automatic player: enters a machine from the lobby, plays\n"
                 "                     SPINS spins through the screens, goes back to the lobby and\n"
                 "                     prints one JSON line; headless it runs at --pace 20 unless told\n"
                 "  --machine TAG      the machine the automatic player enters (default: the first\n"
                 "                     the player may open)\n"
                 "  --frames N         stop after N frames (default: until the game ends)\n"
                 "  --screenshot FILE  save the last frame as a PNG picture\n"
                 "  --renderer R       gl (OpenGL ES) or software (SDL's software renderer);\n"
                 "                     default: gl when a context can be made, else software\n"
                 "  --server URL       the game server's gate location (gate.json)\n"
                 "  --data DIR         the writable folder (default: $XDG_DATA_HOME/kelvo-slots,\n"
                 "                     else ~/.local/share/kelvo-slots)\n"
                 "  --resources DIR    the folder the game's resources are found below\n"
                 "                     (default: the program's own generated resources)\n"
                 "  --placeholder-art  draw a labelled box for each picture that no file\n"
                 "                     provides (default: left out, unless\n"
                 "                     KELVO_PLACEHOLDER_ART=1); --no-placeholder-art\n"
                 "                     leaves them out whatever the environment says\n"
                 "  --help             show this text\n");
}

} // namespace desktop
