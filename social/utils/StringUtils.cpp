/*
 * Converts between text and lists of pieces, and writes numbers as text. Both join overloads share
 * one template, and join with the same separator restores what split took apart; the float form of
 * toString widens to double so that both print by the same stream rules.
 */
#include "social/utils/StringUtils.h"

#include <locale>
#include <sstream>

namespace vorn {
namespace utils {

namespace {

template <class Range>
std::string joinRange(const Range& elements, const std::string& separator) {
    std::string joined;
    // A flag, not a test for empty text: the pieces "" and "a" must give "/a" with "/", keeping
    // the leading separator.
    bool first = true;
    for (const std::string& element : elements) {
        if (!first) {
            joined += separator;
        }
        joined += element;
        first = false;
    }
    return joined;
}

} // namespace

std::vector<std::string> StringUtils::split(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    // find matches an empty separator without moving start forward, so the loop below would never
    // end.
    if (separator.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    size_t start = 0;
    // Splitting "a//b" on "/" finds matches at 1 and 2 and gives "a", "" and "b".
    for (size_t match = text.find(separator); match != std::string::npos; match = text.find(separator, start)) {
        pieces.push_back(text.substr(start, match - start));
        start = match + separator.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string StringUtils::join(const std::vector<std::string>& elements, const std::string& separator) {
    return joinRange(elements, separator);
}

std::string StringUtils::join(const std::list<std::string>& elements, const std::string& separator) {
    return joinRange(elements, separator);
}

std::string StringUtils::toString(int value) {
    return std::to_string(value);
}

std::string StringUtils::toString(long value) {
    return std::to_string(value);
}

std::string StringUtils::toString(float value) {
    return toString(static_cast<double>(value));
}

std::string StringUtils::toString(double value) {
    std::ostringstream out;
    // The numbers go into parameters and stores; the user's locale must not
    // change the decimal point.
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

std::string StringUtils::toString(bool value) {
    return value ? "1" : "0";
}

} // namespace utils
} // namespace vorn
