#pragma once

#include "engine/base/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace slots_kelvo {

// The ad networks of one ads position, in the order the rewarded-video
// client tries them.
class AdsPFConfig : public engine::Ref {
public:
    AdsPFConfig(const std::string& position, std::vector<std::string> networks);

    // A non-empty answer of the platform side (a comma-separated list)
    // replaces the networks and stays for later calls; an empty or missing
    // answer keeps them.
    void applyOverride(const std::optional<std::string>& answer);

    std::string position;
    std::vector<std::string> networks;
};

} // namespace slots_kelvo
