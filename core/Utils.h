#pragma once

#include <string>
#include <vector>

namespace slots_kelvo {

// The texts every screen shows for numbers, amounts, countdowns and dates,
// splitting at a separator, and the millisecond clock. No state.
class Utils {
public:
    // Plain decimal text: no separators, padding or "+".
    static std::string to_string(int value);
    static std::string to_string(unsigned int value);
    static std::string to_string(long value);
    static std::string to_string(unsigned long value);
    static std::string to_string(long long value);
    // Default stream text: six significant digits, exponent notation below
    // 1e-4 or from 1e6 on, no trailing zeros (2.0 gives "2", 1234567 gives
    // "1.23457e+06").
    static std::string to_string(float value);

    // Appends to `out` (without emptying it) the fields of `text` between
    // separators, empty fields included: "a,,b," gives a, "", b, "".
    static void split(std::vector<std::string>& out, const std::string& text, char separator);

    // "," between groups of three digits from the right: -1234567 gives
    // "-1,234,567".
    static std::string toStringWithComma(long long value);
    // Below 100000 as toStringWithComma; above, the amount in thousands ("K"),
    // millions ("M") or billions ("B"), rounded half up: 125600 gives "126K".
    // Rounding does not switch the suffix (9999500 gives "10000K").
    static std::string toCustomFormatString(long long value);
    // "hh:mm:ss" when `forceHours` or at least an hour is left, else "mm:ss";
    // leftover milliseconds are dropped and a negative duration reads as 0.
    static std::string toCountdownString(long long ms, bool forceHours = false);
    // The UTC date "mm/dd/yyyy" of a time in milliseconds since the epoch;
    // computed in 64 bits, so it stays right after 2038. Empty when the time
    // has no calendar date.
    static std::string toDate(long long ms);
    // Wall-clock milliseconds, truncated to 32 bits: it wraps about every
    // 49.7 days, so callers only take differences with wrap-around.
    static int nowInMilli();

    // to_string(float) cut (not rounded) to at most two decimals, a ".0"
    // or ".00" tail removed: 1.239 gives "1.23", 3.004 gives "3". The cut is
    // on the text, so an exponent text loses its exponent (1234567 gives
    // "1.23"). `places` is accepted and ignored: two is the most there is.
    static std::string floatToString(float value, int places = 2);
    // The shortest decimal text that reads back to the same double, never in
    // exponent notation: 12345.67 gives "12345.67", 1234567 gives "1234567".
    static std::string priceToString(double value);
};

} // namespace slots_kelvo
