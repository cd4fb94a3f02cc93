/*
 * Parses the pattern's number field by hand, so a malformed pattern yields an empty string and
 * never reaches a printf-style call.
 */
#include "play/FrameNames.h"

#include <cctype>
#include <cstddef>

namespace slots_kelvo {

std::string frameName(const std::string& pattern, int number) {
    const size_t field = pattern.find('%');
    if (field == std::string::npos) {
        return std::string();
    }
    size_t at = field + 1;
    const bool zeroPadded = at < pattern.size() && pattern[at] == '0';
    if (zeroPadded) {
        ++at;
    }
    size_t width = 0;
    for (; at < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[at])); ++at) {
        width = width * 10 + static_cast<size_t>(pattern[at] - '0');
        // Bounding the width by the pattern's length keeps it from overflowing and the padding
        // from growing huge.
        if (width > pattern.size()) {
            return std::string();
        }
    }
    if (at >= pattern.size() || pattern[at] != 'd' || pattern.find('%', at) != std::string::npos) {
        return std::string();
    }
    std::string digits = std::to_string(number);
    // Longer numbers stay whole: "%02d" turns 7 into "07" and 123 into "123".
    if (digits.size() < width) {
        digits.insert(digits.begin(), width - digits.size(), zeroPadded ? '0' : ' ');
    }
    return pattern.substr(0, field) + digits + pattern.substr(at + 1);
}

} // namespace slots_kelvo
