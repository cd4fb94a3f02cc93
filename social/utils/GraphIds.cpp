/*
 * Checks ids by their characters alone; isRequestId applies isUserId to each half around the first
 * underscore.
 */
#include "social/utils/GraphIds.h"

#include <algorithm>

namespace vorn {
namespace utils {

bool GraphIds::isUserId(const std::string& id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "12_34" passes; "12_" fails on its empty half, and "1_2_3" because "2_3" holds a non-digit.
bool GraphIds::isRequestId(const std::string& id) {
    const size_t underscore = id.find('_');
    if (underscore == std::string::npos) {
        return isUserId(id);
    }
    return isUserId(id.substr(0, underscore)) && isUserId(id.substr(underscore + 1));
}

} // namespace utils
} // namespace vorn
