#pragma once

#include <list>
#include <string>
#include <vector>

namespace vorn {
namespace utils {

// Splitting, joining and number formatting for the social library's paths
// and request parameters. Stateless.
class StringUtils {
public:
    // The pieces between occurrences of `separator`, empty pieces included;
    // always at least one piece. The separator is matched as a whole; an empty
    // separator gives the whole text as the one piece.
    static std::vector<std::string> split(const std::string& text, const std::string& separator);

    static std::string join(const std::vector<std::string>& elements, const std::string& separator);
    static std::string join(const std::list<std::string>& elements, const std::string& separator);

    // Decimal text, no padding or grouping.
    static std::string toString(int value);
    static std::string toString(long value);
    // As a default-formatted output stream writes it: 6 significant digits,
    // scientific notation outside 1e-4 <= |x| < 1e6, no trailing zeros.
    static std::string toString(float value);
    static std::string toString(double value);
    // "1" or "0".
    static std::string toString(bool value);
};

} // namespace utils
} // namespace vorn
