/*
 * Checks the text and time helpers: numbers to text, splitting, amounts, countdowns, dates, the
 * clock reading and prices. All but the clock test walk tables of inputs and exact expected texts,
 * picked around the points where the output changes form. The clock test has no fixed answer, so
 * it holds the reading between two readings of its own.
 */
#include "core/Utils.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdint>
#include <string>
#include <sys/time.h>
#include <vector>

namespace {

using slots_kelvo::Utils;

TEST(Utils, to_string_writes_plain_decimal_and_default_float_text) {
    EXPECT_EQ(Utils::to_string(INT_MIN), "-2147483648");
    EXPECT_EQ(Utils::to_string(UINT_MAX), "4294967295");
    EXPECT_EQ(Utils::to_string(-5L), "-5");
    EXPECT_EQ(Utils::to_string(7UL), "7");
    EXPECT_EQ(Utils::to_string(LLONG_MIN), "-9223372036854775808");

    // Floats get six significant digits: 123456 still fits, while 1234567 is rounded to
    // 1.23457e+06. Small numbers switch to an exponent below 0.0001.
    const struct {
        float value;
        const char* text;
    } floats[] = {
        {1.5f, "1.5"},           {2.0f, "2"},          {0.25f, "0.25"},
        {1234567.0f, "1.23457e+06"}, {123456.0f, "123456"}, {0.0001f, "0.0001"},
        {0.00001f, "1e-05"},     {-1.5f, "-1.5"},      {0.1f, "0.1"},
    };
    for (const auto& c : floats) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utils::to_string(c.value), c.text);
    }
}

// The output starts with an element already in it, which shows that split appends and does not
// clear. A text with n separators gives n + 1 fields, so "a,,b," with three gives four and the
// empty text gives one.
TEST(Utils, split_appends_every_field_including_empty_ones) {
    const struct {
        const char* text;
        std::vector<std::string> fields;
    } cases[] = {
        {"a,,b,", {"kept", "a", "", "b", ""}},
        {"", {"kept", ""}},
        {"abc", {"kept", "abc"}},
        {",", {"kept", "", ""}},
        {"wild:3,bomb:1", {"kept", "wild:3", "bomb:1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> out{"kept"};
        Utils::split(out, c.text, ',');
        EXPECT_EQ(out, c.fields);
    }
}

TEST(Utils, amounts_with_commas_and_short_suffixes) {
    // The short form keeps commas below 100,000 and for negative amounts, then counts in K, in M
    // from 10,000,000 and in B for billions. The unit is chosen before rounding, so 9,999,500 is
    // 9999.5 thousand and becomes 10000K, not 10M. LLONG_MIN is listed because it has no positive
    // counterpart in a long long, so negating it to get the digits would overflow.
    const struct {
        long long value;
        const char* withComma;
        const char* custom;
    } cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1,000", "1,000"},
        {-123, "-123", "-123"},
        {-1234, "-1,234", "-1,234"},
        {-123456, "-123,456", "-123,456"},
        {99999, "99,999", "99,999"},
        {100000, "100,000", "100K"},
        {125499, "125,499", "125K"},
        {125600, "125,600", "126K"},
        {1234567, "1,234,567", "1235K"},
        {9999500, "9,999,500", "10000K"},
        {10000000, "10,000,000", "10M"},
        {999999999, "999,999,999", "1000M"},
        {1499999999, "1,499,999,999", "1B"},
        {1500000000, "1,500,000,000", "2B"},
        {-5000000, "-5,000,000", "-5,000,000"},
        {LLONG_MAX, "9,223,372,036,854,775,807", "9223372037B"},
        {LLONG_MIN, "-9,223,372,036,854,775,808", "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Utils::toStringWithComma(c.value), c.withComma);
        EXPECT_EQ(Utils::toCustomFormatString(c.value), c.custom);
    }
}

TEST(Utils, countdown_shows_hours_when_forced_or_present) {
    // Milliseconds are cut to whole seconds: 3723000 is 3723 s, or 1 h 2 min 3 s. Hours may grow
    // past two digits, and negative times read as zero.
    const struct {
        long long ms;
        bool forceHours;
        const char* text;
    } cases[] = {
        {3723000, false, "01:02:03"},
        {125000, false, "02:05"},
        {125000, true, "00:02:05"},
        {999, false, "00:00"},
        {3599999, false, "59:59"},
        {360000000, false, "100:00:00"},
        {-500, true, "00:00:00"},
        {-3723000, false, "00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(Utils::toCountdownString(c.ms, c.forceHours), c.text);
    }
}

TEST(Utils, dates_are_utc_and_right_past_2038) {
    // 86399999 is the last millisecond of the first day. 2147483648 seconds is one more than a
    // signed 32-bit time can hold, and 4294967296 is one more than an unsigned one can.
    const struct {
        long long ms;
        const char* text;
    } cases[] = {
        {0, "01/01/1970"},
        {86399999, "01/01/1970"},
        {86400000, "01/02/1970"},
        {1709164800000LL, "02/29/2024"},
        {2147483647000LL, "01/19/2038"},
        {2147483648000LL, "01/19/2038"},
        {4294967296000LL, "02/07/2106"},
        {4102444800000LL, "01/01/2100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(Utils::toDate(c.ms), c.text);
    }
}

TEST(Utils, now_in_milli_is_the_wall_clock_cut_to_32_bits) {
    const auto wallClock = [] {
        timeval now{};
        gettimeofday(&now, nullptr);
        return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000;
    };
    const std::int64_t before = wallClock();
    const int reading = Utils::nowInMilli();
    const std::int64_t after = wallClock();
    // Differences taken with wrap-around, as callers do.
    const std::uint32_t sinceBefore =
        static_cast<std::uint32_t>(reading) - static_cast<std::uint32_t>(before);
    // A reading taken before the first clock value would wrap to a number near 2^32, so this one
    // comparison checks both ends of the interval.
    EXPECT_LE(sinceBefore, static_cast<std::uint64_t>(after - before));
}

// Digits past the second decimal are dropped, not rounded, and trailing zeros go too: 1.239 gives
// 1.23, and 1.2049 gives 1.20 and then 1.2.
TEST(Utils, float_to_string_cuts_to_two_decimals) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1.5f, "1.5"},   {1.25f, "1.25"}, {1.239f, "1.23"},     {1.2049f, "1.2"},
        {3.004f, "3"},   {2.0f, "2"},     {1234567.0f, "1.23"}, {0.05f, "0.05"},
        {0.001f, "0"},   {12.3f, "12.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utils::floatToString(c.value), c.text);
        // Passing 5 as the second argument must leave these texts unchanged.
        EXPECT_EQ(Utils::floatToString(c.value, 5), c.text);
    }
}

TEST(Utils, price_is_the_shortest_exact_text_without_exponent) {
    // The text has just enough digits to read back as the same double, which is why 0.1 + 0.2
    // needs 17 of them. 1e20 and 1.5e-7 are values that common formatting would write with an
    // exponent.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1234567.0, "1234567"},
        {12345.67, "12345.67"},
        {0.99, "0.99"},
        {4.99, "4.99"},
        {100.0, "100"},
        {0.0, "0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e20, "100000000000000000000"},
        {1.5e-7, "0.00000015"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utils::priceToString(c.value), c.text);
    }
    // The largest double has 309 digits before the point, so it is checked by reading it back
    // instead of by a written-out text.
    EXPECT_EQ(std::stod(Utils::priceToString(DBL_MAX)), DBL_MAX);
}

} // namespace
