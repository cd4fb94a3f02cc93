/*
 * Checks the card game's rules without a scene: how a draw becomes a kind, which kind first turns
 * up three times, and which values a bonus count pays.
 */
#include "ScriptedDraws.h"

#include "bonus/forest/FairyRules.h"
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using slots_kelvo::FairyRules;

TEST(FairyRules, a_card_s_kind_follows_the_weights) {
    const struct {
        int draw;
        int kind;
    } cases[] = {{0, 0}, {8, 0}, {9, 1}, {19, 1}, {20, 2}, {32, 2}, {33, 3}, {47, 3}, {48, 4}, {61, 4},
                 {62, 5}, {74, 5}, {75, 6}, {86, 6}, {87, 7}, {99, 7}, {-9, 1}};
    // Each kind holds a run of draws out of 100, such as 9 to 19 for kind 1, and the cases try
    // both ends of every run. The sign is dropped, so -9 counts as 9.
    for (const auto& c : cases) {
        ScriptedDraws draws{c.draw};
        EXPECT_EQ(FairyRules::generateRandomSpiriteNumber(draws.draw()), c.kind) << c.draw;
    }
}

TEST(FairyRules, the_first_kind_seen_three_times_ends_the_game) {
    const std::vector<int> kinds{0, 1, 0, 2, 1, 1, 0, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5};
    std::vector<int> order(kinds.size());
    std::iota(order.begin(), order.end(), 0);
    // Kind 1 has its third card on the sixth turn, one before kind 0 gets its own.
    const FairyRules::Triple inOrder = FairyRules::firstTriple(kinds, order);
    EXPECT_EQ(inOrder.kind, 1);
    EXPECT_EQ(inOrder.turned, 6);
    // The order holds positions of cards, not kinds, and may be shorter than the hand.
    const FairyRules::Triple other = FairyRules::firstTriple(kinds, {0, 2, 6, 1});
    EXPECT_EQ(other.kind, 0);
    EXPECT_EQ(other.turned, 3);
}

// Sixteen cards can hold two of each kind; the seventeenth must complete a triple.
TEST(FairyRules, seventeen_cards_of_eight_kinds_always_hold_a_triple) {
    // The fixed seed makes a failure repeatable, and the system's source is put back for the tests
    // that follow.
    engine::useSeededRandom(5);
    for (int game = 0; game < 2000; ++game) {
        const std::vector<int> kinds = FairyRules::drawCards(slots_kelvo::engineRandom);
        std::vector<int> order(kinds.size());
        std::iota(order.begin(), order.end(), 0);
        const FairyRules::Triple triple = FairyRules::firstTriple(kinds, order);
        ASSERT_GE(triple.kind, 0);
        ASSERT_LE(triple.turned, 17);
    }
    engine::useSystemRandom();
}

TEST(FairyRules, the_values_follow_the_tier) {
    EXPECT_EQ(FairyRules::kindValuesFor(4)[0], 2500);
    EXPECT_EQ(FairyRules::kindValuesFor(5)[7], 500);
    // Addresses are compared, so other counts must return this very table and not one with equal
    // values.
    for (int other : {3, 0, 6}) EXPECT_EQ(&FairyRules::kindValuesFor(other), &FairyRules::SCOREBONUS3);
}

} // namespace
