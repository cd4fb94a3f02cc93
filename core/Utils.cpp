/*
 * Turns numbers, amounts, durations and dates into display text, splits strings and reads the
 * clock. The amount formats build on each other: toCustomFormatString leaves small amounts to
 * toStringWithComma, which groups the digits that to_string wrote. floatToString likewise cuts the
 * text of to_string(float) and does no arithmetic of its own.
 */
#include "core/Utils.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <sys/time.h>

namespace slots_kelvo {

namespace {

// Two digits at least, more when the number needs them.
std::string twoDigits(long long number) {
    char text[24];
    std::snprintf(text, sizeof(text), "%02lld", number);
    return text;
}

} // namespace

std::string Utils::to_string(int value) {
    return std::to_string(value);
}

std::string Utils::to_string(unsigned int value) {
    return std::to_string(value);
}

std::string Utils::to_string(long value) {
    return std::to_string(value);
}

std::string Utils::to_string(unsigned long value) {
    return std::to_string(value);
}

std::string Utils::to_string(long long value) {
    return std::to_string(value);
}

std::string Utils::to_string(float value) {
    // What a default-formatted stream writes.
    char text[32];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return text;
}

void Utils::split(std::vector<std::string>& out, const std::string& text, char separator) {
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type found = text.find(separator, start);
        if (found == std::string::npos) {
            out.push_back(text.substr(start));
            return;
        }
        out.push_back(text.substr(start, found - start));
        start = found + 1;
    }
}

std::string Utils::toStringWithComma(long long value) {
    const std::string digits = to_string(value);
    const std::string::size_type signLength = value < 0 ? 1 : 0;
    std::string text = digits.substr(0, signLength);
    for (std::string::size_type i = signLength; i < digits.size(); ++i) {
        // The test counts the digits still to come: "1234567" gets its commas before the 2 and the
        // 5, with six and three digits left. The first half keeps a comma from leading a number
        // such as 123456 or -123456.
        if (i > signLength && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return text;
}

std::string Utils::toCustomFormatString(long long value) {
    // Negative amounts all pass this test too, so they keep their full digits: -2500000 gives
    // "-2,500,000".
    if (value < 100000) {
        return toStringWithComma(value);
    }
    long long unit = 1000000000;
    char suffix = 'B';
    if (value < 10000000) {
        unit = 1000;
        suffix = 'K';
    } else if (value < 1000000000) {
        unit = 1000000;
        suffix = 'M';
    }
    long long count = value / unit;
    // The first digit of the remainder decides the rounding: 12500000 leaves 500000, which over
    // 100000 is 5, so 12 becomes 13 and the text is "13M".
    if ((value % unit) / (unit / 10) >= 5) {
        ++count;
    }
    return to_string(count) + suffix;
}

std::string Utils::toCountdownString(long long ms, bool forceHours) {
    if (ms < 0) {
        ms = 0;
    }
    // 3725000 ms gives 1, 2 and 5, shown as "01:02:05". Hours do not wrap into days, so 100 hours
    // show three digits.
    const long long hours = ms / 3600000;
    const long long minutes = ms % 3600000 / 60000;
    const long long seconds = ms % 60000 / 1000;
    std::string text;
    if (forceHours || hours > 0) {
        text = twoDigits(hours) + ":";
    }
    return text + twoDigits(minutes) + ":" + twoDigits(seconds);
}

std::string Utils::toDate(long long ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm date{};
    if (gmtime_r(&seconds, &date) == nullptr) {
        return std::string();
    }
    char text[48];
    // tm_mon counts from 0 and tm_year from 1900; the year is widened before the addition so that
    // a far one cannot overflow an int.
    std::snprintf(text, sizeof(text), "%02d/%02d/%04lld", date.tm_mon + 1, date.tm_mday,
                  static_cast<long long>(date.tm_year) + 1900);
    return text;
}

int Utils::nowInMilli() {
    timeval now{};
    gettimeofday(&now, nullptr);
    const std::int64_t ms = static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000;
    // Going through the unsigned type keeps the low 32 bits, so the result can be negative.
    return static_cast<int>(static_cast<std::uint32_t>(ms));
}

std::string Utils::floatToString(float value, int /*places*/) {
    const std::string text = to_string(value);
    const std::string::size_type point = text.find('.');
    if (point == std::string::npos) {
        return text;
    }
    // Gives '\0' past the end, so "1.5" does not count as having a zero second decimal and comes
    // back whole from the last return.
    const auto decimal = [&](std::string::size_type n) {
        return point + n < text.size() ? text[point + n] : '\0';
    };
    if (decimal(2) == '0') {
        return text.substr(0, decimal(1) != '0' ? point + 2 : point);
    }
    return text.substr(0, point + 3);
}

std::string Utils::priceToString(double value) {
    // Fixed format without a precision is the shortest text that reads back
    // exactly; the largest double needs 309 digits.
    char text[400];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed);
    // to_chars writes no terminator, so the end of the text comes from written.ptr.
    return std::string(text, written.ptr);
}

} // namespace slots_kelvo
