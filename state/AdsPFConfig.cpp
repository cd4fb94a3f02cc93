/*
 * Keeps one ads position's network list and rewrites it in place, so a reference to `networks`
 * outlives an override though its elements do not.
 */
#include "state/AdsPFConfig.h"

#include "core/Utils.h"

#include <utility>

namespace slots_kelvo {

AdsPFConfig::AdsPFConfig(const std::string& position, std::vector<std::string> networks)
    : position(position), networks(std::move(networks)) {}

void AdsPFConfig::applyOverride(const std::optional<std::string>& answer) {
    // The presence test must come first: looking into an absent optional is undefined.
    if (!answer || answer->empty()) {
        return;
    }
    networks.clear();
    Utils::split(networks, *answer, ',');
}

} // namespace slots_kelvo
