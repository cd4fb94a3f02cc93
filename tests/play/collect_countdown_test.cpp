/*
 * Checks how the stored time of the last collect and the current clock give the milliseconds left
 * to wait, with every unusable text counting as ready.
 */
#include "play/CollectCountdown.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using slots_kelvo::collectCountdownFrom;

constexpr int kThreeHours = 3 * 60 * 60 * 1000;

TEST(CollectCountdown, the_period_less_the_time_since_the_collect_held_to_the_period) {
    struct Case {
        const char* name;
        std::string stored;
        uint32_t now;
        int expected;
    };
    // Across the wrap, 5000 less 4294962296 is 10000 in 32 bits, an ordinary 10 s. A clock 5 s
    // behind gives 4294962296 the same way, yet must yield the whole period and not zero, so the
    // two directions have to be told apart.
    const Case cases[] = {
        {"collected 10 s ago", "1000000", 1010000, 10790000},
        {"collected 10 s ago across the clock's wrap", std::to_string(UINT32_MAX - 4999), 5000, 10790000},
        {"collected just now", "1000000", 1000000, kThreeHours},
        {"collected in the future (the clock went back)", "1000000", 995000, kThreeHours},
        {"a whole period ago", "1000000", 1000000 + kThreeHours, 0},
        {"long ago", "1000000", 1000000 + 2 * kThreeHours, 0},
        {"never collected", "0", 1000000, 0},
        {"nothing stored", "", 1000000, 0},
        {"not a number", "soon", 1000000, 0},
        {"digits then garbage", "1000000x", 1010000, 0},
        {"a sign", "-1000000", 1010000, 0},
        {"beyond 32 bits", "4294967296", 1010000, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(collectCountdownFrom(c.stored, c.now, kThreeHours), c.expected) << c.name;
    }
}

} // namespace
