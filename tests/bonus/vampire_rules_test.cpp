/*
 * Checks the rules of a game of card pairs against a clock: the deck drawn from a random source,
 * the value table chosen by tier, the card under a touch, and the clock advanced tick by tick. The
 * rules are called directly, with no scene. The deck test seeds the engine's random source, which
 * is shared, and gives the system one back at the end.
 */
#include "bonus/vampire/VampireRules.h"
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

namespace {

using slots_kelvo::VampireRules;

TEST(VampireRules, a_deck_holds_nine_of_the_ten_kinds_twice_each) {
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        // The seed is named when the kinds are miscounted, so a bad deck can be drawn again.
        engine::useSeededRandom(seed);
        const std::vector<int> deck = VampireRules::drawDeck(slots_kelvo::engineRandom);
        std::map<int, int> counts;
        for (int kind : deck) ++counts[kind];
        ASSERT_EQ(deck.size(), 18u);
        ASSERT_EQ(counts.size(), 9u) << "seed " << seed;
        for (const auto& [kind, count] : counts) {
            EXPECT_TRUE(kind >= 1 && kind <= 10 && count == 2) << "kind " << kind << " x " << count;
        }
    }
    engine::useSystemRandom();
}

TEST(VampireRules, the_pair_values_follow_the_tier_and_the_kind) {
    // Addresses are compared, so the very table has to come back, not one with equal values.
    EXPECT_EQ(&VampireRules::pairValuesFor(5), &VampireRules::CARD_SCORE_ARRAY3);
    EXPECT_EQ(&VampireRules::pairValuesFor(4), &VampireRules::CARD_SCORE_ARRAY2);
    for (int other : {3, 6, 0}) EXPECT_EQ(&VampireRules::pairValuesFor(other), &VampireRules::CARD_SCORE_ARRAY1);
    const VampireRules::PairTable& top = VampireRules::CARD_SCORE_ARRAY3;
    EXPECT_EQ(std::accumulate(top.begin(), top.end(), 0), 3950);
    EXPECT_EQ(VampireRules::pairValue(top, 1), 1000);
    EXPECT_EQ(VampireRules::pairValue(top, 10), 50);
    EXPECT_EQ(VampireRules::pairValue(top, 0), 0);
    EXPECT_EQ(VampireRules::pairValue(top, 11), 0);
}

TEST(VampireRules, a_touch_finds_the_card_whose_rectangle_holds_it) {
    const std::vector<engine::Vec2> cards = VampireRules::cardPositions({960, 500}, false);
    ASSERT_EQ(cards.size(), 18u);
    EXPECT_EQ(cards[0], engine::Vec2(430, 720));
    EXPECT_EQ(cards[5], engine::Vec2(1480, 720));
    EXPECT_EQ(cards[17], engine::Vec2(1480, 280));
    // Cards reach 105 to each side and 110 up and down, edges included. Neighbours stand 210
    // apart, so x 535 lies on the edge of both card 0 and card 1 and goes to the lower index,
    // while 536 is card 1's alone.
    const struct {
        engine::Vec2 at;
        int card;
    } cases[] = {{{430, 720}, 0}, {{430 + 105, 720 + 110}, 0}, {{430 + 106, 720}, 1}, {{640, 500}, 7},
                 {{430, 720 + 111}, -1}, {{0, 0}, -1}, {{1480 + 105, 280 - 110}, 17}};
    for (const auto& c : cases) {
        EXPECT_EQ(VampireRules::cardAt(cards, c.at), c.card) << c.at.x << ", " << c.at.y;
    }
    const std::vector<engine::Vec2> tablet = VampireRules::cardPositions({1024, 768}, true);
    EXPECT_EQ(tablet[0], engine::Vec2(404, 1038));
    EXPECT_EQ(tablet[7], engine::Vec2(654, 768));
}

TEST(VampireRules, the_clock_shows_24_at_once_counts_down_from_3_and_runs_out_once) {
    VampireRules::Clock clock;
    VampireRules::Tick tick = VampireRules::tick(clock);
    EXPECT_EQ(clock.shownSeconds, 24);
    EXPECT_TRUE(tick.secondDropped);
    EXPECT_FALSE(tick.countdown);
    std::vector<int> countdowns;
    // Starts at one because the first tick was taken before the loop.
    int ticks = 1;
    while (!tick.over) {
        tick = VampireRules::tick(clock);
        ++ticks;
        if (tick.countdown) countdowns.push_back(clock.shownSeconds);
    }
    EXPECT_EQ(countdowns, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(ticks, VampireRules::ticksToRunOut());
    EXPECT_NEAR(ticks, 1500, 1);
}

} // namespace
