/*
 * Pins down the farm bonus's rules without a scene: scripted draws go through the kind picking and
 * the tile drawing, and hand-written fields go through play and the record of opened tiles. A
 * field is a list of 18 kinds, the order says which tiles are opened one after another, and the
 * first kind met three times gives the value that bonusPrize then multiplies. The last test takes
 * its fields from the engine's random source, since its claim holds whatever is drawn.
 */
#include "ScriptedDraws.h"

#include "bonus/BonusPrize.h"
#include "bonus/farm/FarmRules.h"

#include <gtest/gtest.h>

#include <climits>
#include <numeric>

namespace {

using slots_kelvo::FarmRules;

// The draw counts as its absolute value modulo 100: 100 wraps to 0 and -9 acts as 9. INT_MIN has
// no positive counterpart in an int, yet must still work: 2147483648 ends in 48, which gives kind
// 4.
TEST(FarmRules, the_roll_picks_the_first_kind_whose_bound_it_does_not_exceed) {
    const struct {
        int draw;
        int kind;
    } cases[] = {{0, 0}, {8, 0}, {9, 1}, {19, 1}, {20, 2}, {47, 3}, {48, 4}, {86, 6}, {87, 7}, {99, 7}, {100, 0},
                 {-9, 1}, {INT_MIN, 4}};
    for (const auto& c : cases) {
        ScriptedDraws draws{c.draw};
        EXPECT_EQ(FarmRules::generateRandomSpiriteNumber(draws.draw()), c.kind) << c.draw;
    }
}

TEST(FarmRules, the_tier_factor_is_1_5_or_10) {
    const struct {
        int bonusCount;
        int factor;
    } cases[] = {{3, 1}, {4, 5}, {5, 10}, {0, 1}, {2, 1}, {6, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(FarmRules::tierMultiplierFor(c.bonusCount), c.factor) << c.bonusCount;
    }
}

TEST(FarmRules, each_tile_draws_its_kind_on_its_own) {
    ScriptedDraws draws{0, 9, 20, 33, 48, 62, 75, 87, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(FarmRules::drawTiles(draws.draw()),
              (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // An empty queue shows that 18 tiles took exactly 18 draws, one each.
    EXPECT_EQ(draws.left(), 0u);
}

TEST(FarmRules, the_first_kind_opened_three_times_ends_the_game_and_alone_pays) {
    // Kind 0 (500) has two open when kind 7 (50) comes a third time.
    const std::vector<int> kinds{0, 7, 0, 7, 3, 7, 0, 0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6};
    const struct {
        const char* name;
        std::vector<int> order;
        int value;
    } cases[] = {
        {"another kind holds a pair", {0, 1, 2, 3, 4, 5}, 50},
        {"the shortest game", {0, 2, 6}, 500},
        {"no triple yet", {0, 1, 2, 3}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FarmRules::play(kinds, c.order), c.value) << c.name;
    }
    // The prize is the product of its arguments: 50 x 2 x 1 x 5, the last being the factor for a
    // bonus count of 4.
    EXPECT_EQ(slots_kelvo::bonusPrize(50, 2, 1, FarmRules::tierMultiplierFor(4)), 500);
}

TEST(FarmRules, recording_tells_one_two_or_three_of_a_kind) {
    FarmRules::Found found;
    EXPECT_EQ(found.recordClicked(4, 2), 1);
    EXPECT_EQ(found.recordClicked(9, 2), 2);
    EXPECT_FALSE(found.over());
    EXPECT_EQ(found.recordClicked(1, 5), 1);
    EXPECT_EQ(found.recordClicked(11, 2), 3);
    EXPECT_EQ(found.tripleKind, 2);
    EXPECT_EQ(found.foundTiles[2], (std::vector<int>{4, 9, 11}));
    EXPECT_EQ(found.recordClicked(12, 5), 0) << "nothing counts after the triple";
}

TEST(FarmRules, every_field_ends_with_a_triple_by_its_17th_tile) {
    std::vector<int> order(FarmRules::TILES);
    std::iota(order.begin(), order.end(), 0);
    // At most two of each of the eight kinds before the third: sixteen tiles, then the 17th.
    std::vector<int> worst;
    for (int kind = 0; kind < FarmRules::KINDS; ++kind) worst.insert(worst.end(), {kind, kind});
    worst.insert(worst.end(), {3, 3});
    EXPECT_EQ(FarmRules::play(worst, order), 160);
    // A field without a triple would play to 0, so any value above 0 proves that one was found.
    for (int field = 0; field < 2000; ++field) {
        EXPECT_GT(FarmRules::play(FarmRules::drawTiles(slots_kelvo::engineRandom), order), 0);
    }
}

} // namespace
