/*
 * Logs each distinct fault text once per run, remembering the texts in a function-local set that
 * is never emptied.
 */
#include "state/ConfigurationFaults.h"

#include "engine/base/Log.h"

#include <set>

namespace slots_kelvo {

void reportConfigurationFault(const std::string& message) {
    static std::set<std::string> reported;
    if (reported.insert(message).second) {
        engine::log("SlotsController", "%s", message.c_str());
    }
}

} // namespace slots_kelvo
