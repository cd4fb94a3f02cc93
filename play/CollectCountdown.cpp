#include "play/CollectCountdown.h"

#include <algorithm>
#include <limits>

namespace slots_kelvo {

namespace {

// The whole text as an unsigned 32-bit decimal; 0 for anything else.
uint32_t parseStoredTime(const std::string& text) {
    if (text.empty() || text.size() > std::numeric_limits<uint32_t>::digits10 + 1) {
        return 0;
    }
    uint64_t value = 0;
    for (char digit : text) {
        if (digit < '0' || digit > '9') {
            return 0;
        }
        value = value * 10 + static_cast<uint64_t>(digit - '0');
    }
    return value > std::numeric_limits<uint32_t>::max() ? 0 : static_cast<uint32_t>(value);
}

} // namespace

int collectCountdownFrom(const std::string& stored, uint32_t now, int periodMs) {
    const uint32_t last = parseStoredTime(stored);
    if (last == 0) {
        return 0;
    }
    // The clock wraps every 49.7 days: the difference read as signed.
    const int64_t elapsed = static_cast<int32_t>(now - last);
    const int64_t period = std::max(periodMs, 0);
    return static_cast<int>(std::clamp<int64_t>(period - elapsed, 0, period));
}

} // namespace slots_kelvo
