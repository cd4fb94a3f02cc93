#include "cli/FlagReading.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace {

// The fields of a tool with one flag of each kind.
struct Fields {
    std::string name;
    std::string mode = "bonus";
    int count = 3;
    std::optional<int> bet;
    long long runs = 10;
    bool quick = false;
    uint64_t seed = 1;
    int threads = 1;
};

struct Case {
    std::vector<std::string> words;
    // Empty: the line is read.
    std::string error;
};

bool readLine(const std::vector<std::string>& words, Fields& fields, std::string& error) {
    std::vector<std::string> line{"tool"};
    line.insert(line.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& word : line) {
        argv.push_back(word.data());
    }
    cli::Flags flags;
    flags.text("--name", fields.name)
        .choice("--mode", {"bonus", "double", "card"}, fields.mode)
        .number("--count", 0, 5, fields.count)
        .number("--bet", 1, INT_MAX, fields.bet)
        .number("--runs", 1, 1000000000000LL, fields.runs)
        .onOff("--quick", fields.quick)
        .seedAndThreads(fields.seed, fields.threads);
    return flags.read(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(FlagReading, each_kind_of_flag_stores_its_value_in_its_field) {
    Fields fields;
    std::string error;
    ASSERT_TRUE(readLine({"--quick", "--name", "oz", "--mode", "double", "--count", "0", "--bet", "300", "--runs",
                          "1000000000000", "--seed", "9223372036854775807", "--threads", "256"},
                         fields, error))
        << error;
    EXPECT_EQ(fields.name, "oz");
    EXPECT_EQ(fields.mode, "double");
    EXPECT_EQ(fields.count, 0);
    EXPECT_EQ(fields.bet, 300);
    EXPECT_EQ(fields.runs, 1000000000000LL);
    EXPECT_TRUE(fields.quick);
    EXPECT_EQ(fields.seed, 9223372036854775807ULL);
    EXPECT_EQ(fields.threads, 256);
}

TEST(FlagReading, flags_left_out_keep_their_defaults) {
    Fields fields;
    std::string error;
    ASSERT_TRUE(readLine({}, fields, error)) << error;
    EXPECT_EQ(fields.mode, "bonus");
    EXPECT_EQ(fields.count, 3);
    EXPECT_FALSE(fields.bet.has_value());
    EXPECT_FALSE(fields.quick);
    EXPECT_EQ(fields.seed, 1u);
}

TEST(FlagReading, a_wrong_line_is_refused_with_what_is_wrong) {
    const Case cases[] = {
        {{"--count", "6"}, "--count takes a whole number from 0 to 5"},
        {{"--count", "-1"}, "--count takes a whole number from 0 to 5"},
        {{"--count", "2x"}, "--count takes a whole number from 0 to 5"},
        {{"--count", ""}, "--count takes a whole number from 0 to 5"},
        {{"--seed", "9223372036854775808"}, "--seed takes a whole number from 0 to 9223372036854775807"},
        {{"--threads", "0"}, "--threads takes a whole number from 1 to 256"},
        {{"--mode", "triple"}, "--mode is bonus, double or card, not triple"},
        {{"--name"}, "--name needs a value"},
        {{"--quick", "--bet"}, "--bet needs a value"},
        {{"--colour", "red"}, "unknown option --colour"},
        {{"--colour"}, "--colour needs a value"},
        {{"--count", "1", "--count", "9"}, "--count takes a whole number from 0 to 5"},
    };
    for (const Case& c : cases) {
        Fields fields;
        std::string error;
        EXPECT_FALSE(readLine(c.words, fields, error)) << c.words.front();
        EXPECT_EQ(error, c.error) << c.words.front();
    }
}

} // namespace
