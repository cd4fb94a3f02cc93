/*
 * Checks the string helpers against tables of inputs and expected results: cutting text at a
 * separator, joining a container of strings, and writing numbers the way a default output stream
 * does.
 */
#include "social/utils/StringUtils.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace {

using vorn::utils::StringUtils;
using Pieces = std::vector<std::string>;

TEST(StringUtilsTest, split_keeps_every_piece_between_whole_separators) {
    struct Row {
        std::string text;
        std::string separator;
        Pieces pieces;
    };
    // A text with n separators gives n + 1 pieces, empty ones included. Matching runs from the
    // left, so ":::" cut by "::" gives "" and then ":". An empty separator cuts nothing.
    const Row rows[] = {
        {"a/b/c", "/", {"a", "b", "c"}},
        {"a//b", "/", {"a", "", "b"}},
        {"/a/", "/", {"", "a", ""}},
        {"", "/", {""}},
        {"abc", "/", {"abc"}},
        {"a::b", "::", {"a", "b"}},
        {"a:b::c", "::", {"a:b", "c"}},
        {":::", "::", {"", ":"}},
        {"ab", "abc", {"ab"}},
        {"a/b", "", {"a/b"}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(StringUtils::split(row.text, row.separator), row.pieces) << row.text << " by " << row.separator;
    }
}

TEST(StringUtilsTest, join_puts_the_separator_only_between_neighbours) {
    struct Row {
        Pieces elements;
        std::string joined;
    };
    const Row rows[] = {
        {{}, ""},
        {{"a"}, "a"},
        {{"a", "", "b"}, "a,,b"},
        {{"", ""}, ","},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(StringUtils::join(row.elements, ","), row.joined);
        // The same elements in a linked list show that join needs only iteration, not access by
        // index.
        const std::list<std::string> linked(row.elements.begin(), row.elements.end());
        EXPECT_EQ(StringUtils::join(linked, ","), row.joined);
    }
}

TEST(StringUtilsTest, numbers_become_the_text_a_default_stream_writes) {
    EXPECT_EQ(StringUtils::toString(-42), "-42");
    EXPECT_EQ(StringUtils::toString(0), "0");
    EXPECT_EQ(StringUtils::toString(1500L), "1500");
    // Does not fit in 32 bits, so narrowing to a 32-bit int on the way would change the text.
    EXPECT_EQ(StringUtils::toString(-9000000000L), "-9000000000");
    EXPECT_EQ(StringUtils::toString(true), "1");
    EXPECT_EQ(StringUtils::toString(false), "0");
    EXPECT_EQ(StringUtils::toString(0.1f), "0.1") << "the float is widened before formatting";

    struct Row {
        double value;
        const char* text;
    };
    // A default stream writes six significant digits: 999999 fits, while 1234567 is rounded to
    // 1.23457e+06. Small values switch to exponent form below 0.0001, so 0.00001 becomes 1e-05.
    const Row rows[] = {
        {0.5, "0.5"},           {100.0, "100"},       {3.14159265, "3.14159"},
        {1234567.0, "1.23457e+06"}, {0.00001, "1e-05"}, {0.0001, "0.0001"},
        {999999.0, "999999"},   {-2.5, "-2.5"},       {1e100, "1e+100"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(StringUtils::toString(row.value), row.text) << row.text;
    }
}

} // namespace
