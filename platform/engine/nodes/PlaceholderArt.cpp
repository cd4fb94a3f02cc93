/*
 * Keeps one process-wide flag; the environment is read only on first use, so a value set later
 * replaces it for good.
 */
#include "engine/nodes/PlaceholderArt.h"

#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

bool& placeholderArt() {
    static bool on = [] {
        const char* setting = std::getenv("KELVO_PLACEHOLDER_ART");
        return setting && std::strcmp(setting, "1") == 0;
    }();
    return on;
}

} // namespace

bool isPlaceholderArtOn() { return placeholderArt(); }

void setPlaceholderArt(bool on) { placeholderArt() = on; }

} // namespace engine
