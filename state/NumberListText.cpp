/*
 * Turns comma-separated text into ints, with two policies over one strtoll-based reader.
 * readCountList walks a single cursor and gives up where no number starts, while readStopRow cuts
 * the text at commas first, so a bad piece spoils only its own field.
 */
#include "state/NumberListText.h"

#include <climits>
#include <cstdlib>

namespace slots_kelvo {

namespace {

// Reads one decimal number at `text` as strtol does; false when none starts there.
bool readNumber(const char* text, int& value, const char** end) {
    char* stop = nullptr;
    long long number = std::strtoll(text, &stop, 10);
    if (stop == text) {
        return false;
    }
    // Parsing in 64 bits lets an oversized value be seen before the cast: "3000000000" gives
    // 2147483647.
    if (number > INT_MAX) {
        number = INT_MAX;
    } else if (number < INT_MIN) {
        number = INT_MIN;
    }
    value = static_cast<int>(number);
    *end = stop;
    return true;
}

} // namespace

std::vector<int> readCountList(const std::string& text) {
    std::vector<int> numbers;
    const char* cursor = text.c_str();
    int value = 0;
    // "3,,7" reads only 3, because the cursor then stands on the second comma.
    while (readNumber(cursor, value, &cursor)) {
        numbers.push_back(value);
        if (*cursor == ',') {
            ++cursor;
        }
    }
    return numbers;
}

std::vector<int> readStopRow(const std::string& text) {
    std::vector<int> stops;
    size_t start = 0;
    // "3,,7" gives 3, 0, 7; after "3," start equals the size, so no field follows.
    while (start < text.size()) {
        size_t comma = text.find(',', start);
        std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int value = 0;
        const char* end = nullptr;
        if (!readNumber(piece.c_str(), value, &end)) {
            value = 0;
        }
        stops.push_back(value);
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return stops;
}

} // namespace slots_kelvo
