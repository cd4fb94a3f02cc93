/*
 * Translates between backends and their names through one table, so both directions agree.
 */
#include "engine/render/RenderBackend.h"

namespace engine {

namespace {
struct Named {
    const char* name;
    RenderBackend backend;
};
constexpr Named kNames[] = {
    {"automatic", RenderBackend::AUTOMATIC}, {"gl", RenderBackend::GL}, {"software", RenderBackend::SOFTWARE}};
} // namespace

// The match is exact, including case, and `backend` is left untouched when nothing matches.
bool parseRenderBackend(const std::string& name, RenderBackend& backend) {
    for (const Named& named : kNames) {
        if (name == named.name) {
            backend = named.backend;
            return true;
        }
    }
    return false;
}

const char* renderBackendName(RenderBackend backend) {
    for (const Named& named : kNames) {
        if (backend == named.backend) {
            return named.name;
        }
    }
    // Reached only by a value that has no row in the table.
    return "?";
}

} // namespace engine
