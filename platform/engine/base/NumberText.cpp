/*
 * Converts between numbers and text and narrows double to float, steering out-of-range input to a
 * limit or an infinity before an operation could overflow.
 */
#include "engine/base/NumberText.h"

#include <cctype>
#include <cfloat>
#include <cstdio>
#include <limits>

namespace engine {

float narrowToFloat(double number) {
    if (number > FLT_MAX) {
        return std::numeric_limits<float>::infinity();
    }
    if (number < -FLT_MAX) {
        return -std::numeric_limits<float>::infinity();
    }
    // NaN fails both comparisons above and arrives here, where the cast keeps it NaN.
    return static_cast<float>(number);
}

long long readClampedInteger(const std::string& text, long long lowest, long long highest) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Unsigned negation gives the size of `lowest` even for the most negative long long, which has
    // no positive counterpart.
    const unsigned long long limit = negative ? 0ULL - static_cast<unsigned long long>(lowest)
                                              : static_cast<unsigned long long>(highest);
    unsigned long long magnitude = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        const unsigned digit = static_cast<unsigned>(text[i] - '0');
        // Tests before multiplying, so the product cannot overflow. With a limit of 127, "128"
        // reaches magnitude 12 and digit 8; 12 exceeds (127 - 8) / 10 = 11, so the result sticks
        // at 127 however many digits follow.
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    return negative ? static_cast<long long>(0ULL - magnitude) : static_cast<long long>(magnitude);
}

std::string formatFixed(double number, int decimals) {
    // This call only measures the text; the one below fills it, the extra byte being the string's
    // own terminator.
    const int length = std::snprintf(nullptr, 0, "%.*f", decimals, number);
    std::string text(static_cast<size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", decimals, number);
    return text;
}

} // namespace engine
