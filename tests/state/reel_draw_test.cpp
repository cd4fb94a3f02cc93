/*
 * Checks the random side of the reels: reducing a random number to a range, cutting the
 * three-symbol window around a stop, placing scatters apart from each other and reshuffling whole
 * strips. The reduction and window tests call free functions with fixed inputs, while the others
 * drive the controller's reelStripSets and read the strips back after shuffleReelStrip().
 * Distribution tests count outcomes over many rounds and compare them with exact odds by
 * chi-square. The random source is seeded before each of the controller tests, because those
 * counts are only repeatable with a fixed sequence.
 */
#include "ChiSquare.h"
#include "SpinFixture.h"

#include "engine/base/Random.h"
#include "state/ReelDraw.h"

#include <algorithm>
#include <climits>
#include <map>
#include <set>

using slots_kelvo::reduceAbsolute;
using slots_kelvo::reduceSigned;

namespace {

// Lays the runs out in the order given: {"A", 2}, {"B", 1} gives A, A, B. A count of 0 adds
// nothing, but a negative one would turn into a huge size_t in the cast.
std::vector<std::string> repeated(std::initializer_list<std::pair<const char*, int>> counts) {
    std::vector<std::string> strip;
    for (const auto& entry : counts) {
        strip.insert(strip.end(), static_cast<size_t>(entry.second), entry.first);
    }
    return strip;
}

// Works on its own copy, so the caller's strip keeps its order. Two strips that sort to the same
// vector hold the same names the same number of times.
std::vector<std::string> sorted(std::vector<std::string> strip) {
    std::sort(strip.begin(), strip.end());
    return strip;
}

// Seeds the random source for each test, so a statistical check gives the same verdict on every
// run, and hands the system source back afterwards so that tests elsewhere do not inherit the
// fixed sequence.
class ReelDrawTest : public SpinFixture {
protected:
    void SetUp() override {
        SpinFixture::SetUp();
        engine::useSeededRandom(20240611);
    }
    void TearDown() override {
        engine::useSystemRandom();
        SpinFixture::TearDown();
    }
};

TEST(ReelDrawReduce, random_values_reduce_into_the_range_even_at_the_extremes) {
    struct Case {
        int r;
        int n;
        int expected;
    };
    // INT_MIN is the hard case: its magnitude, 2147483648, does not fit an int, yet the result
    // must be 8 for 10 and 2 for 7. Both functions reduce the magnitude, so -13 gives 3 and not
    // the 7 of a floored modulo. A range of zero or less gives 0 instead of dividing by it.
    const Case cases[] = {
        {7, 10, 7},       {-7, 10, 7},     {-13, 10, 3},    {INT_MAX, 10, 7}, {INT_MIN, 10, 8},
        {INT_MIN, 7, 2},  {INT_MIN, 1, 0}, {0, 5, 0},       {5, 0, 0},        {5, -3, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reduceSigned(c.r, c.n), c.expected) << c.r << " mod " << c.n;
        EXPECT_EQ(reduceAbsolute(c.r, c.n), c.expected) << "|" << c.r << "| mod " << c.n;
    }
}

TEST(ReelDrawWindow, a_reel_shows_three_positions_around_its_stop_wrapping) {
    // Each position is named after its own index, so an expected window can be read directly as
    // positions.
    std::vector<std::string> strip;
    for (int i = 0; i < 20; ++i) {
        strip.push_back(std::to_string(i));
    }
    struct Case {
        int stop;
        std::vector<std::string> window;
    };
    // The stop is the middle of the window. 45 reduces to 5 on 20 positions, which shows 4, 5 and
    // 6.
    const Case cases[] = {
        {0, {"19", "0", "1"}},   {19, {"18", "19", "0"}}, {7, {"6", "7", "8"}},
        // Stops outside the strip are taken modulo its length.
        {20, {"19", "0", "1"}},  {-1, {"18", "19", "0"}}, {45, {"4", "5", "6"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(slots_kelvo::reelWindowAt(strip, c.stop), c.window) << c.stop;
    }
    // The window keeps three entries however short the strip is: a single name repeats, and an
    // empty strip gives three empty names.
    EXPECT_EQ(slots_kelvo::reelWindowAt({"A"}, 3), (std::vector<std::string>{"A", "A", "A"}));
    EXPECT_EQ(slots_kelvo::reelWindowAt({}, 3), (std::vector<std::string>{"", "", ""}));
}

TEST_F(ReelDrawTest, scatter_positions_keep_three_apart_across_the_wrap) {
    struct Case {
        std::vector<int> earlier;
        int size;
        std::set<int> allowed;
    };
    // Distance is measured the shorter way round. On 10 positions with one scatter at 0, position
    // 8 is only 2 away across the end, which leaves 3 to 7. With 0 and 4 taken on 12, only 7, 8
    // and 9 are 3 or more from both.
    const Case cases[] = {
        {{}, 4, {0, 1, 2, 3}},
        {{0}, 10, {3, 4, 5, 6, 7}},
        {{8}, 10, {1, 2, 3, 4, 5}},
        {{0, 4}, 12, {7, 8, 9}},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        // Comparing the set of positions seen with the allowed set catches both a forbidden
        // position and one that is never drawn. 400 draws are ample for at most five candidates.
        for (int draw = 0; draw < 400; ++draw) {
            // The method appends its pick to the vector it is given, so each draw starts from a
            // new copy of the earlier positions.
            std::vector<int> positions = c.earlier;
            EXPECT_TRUE(controller->generateScatterPosition(positions, c.size));
            ASSERT_EQ(positions.size(), c.earlier.size() + 1);
            seen.insert(positions.back());
        }
        EXPECT_EQ(seen, c.allowed) << "size " << c.size;
    }
}

// Where a reshuffle leaves the "Scatter" entries of a reel of "A"s.
std::vector<int> scatterPlaces(const std::vector<std::string>& reel) {
    // Positions come out in ascending order, which makes the vector usable as a key for an
    // arrangement, whatever order the scatters were inserted in.
    std::vector<int> places;
    for (size_t position = 0; position < reel.size(); ++position) {
        if (reel[position] == "Scatter") {
            places.push_back(static_cast<int>(position));
        }
    }
    return places;
}

// Each scatter goes back, one after the other, at a position drawn on the
// reel as it is then (without the scatters still to come) and at least 3
// from the positions drawn before; a later scatter moves those at or after
// it. The odds of each arrangement follow from that alone.
TEST_F(ReelDrawTest, reshuffled_scatters_stand_where_the_spacing_rule_puts_them_with_its_odds) {
    struct Case {
        int others;
        int scatters;
        std::map<std::vector<int>, double> odds;
    };
    // With 5 others, the first scatter goes to one of 5 positions and the second, on 6, has just
    // the opposite one left. Drawing 3 then 0 pushes the first to 4 and gives {0, 4}. With 6
    // others there are 6 first and 2 second choices, 1/12 each; {0, 4} is reached by 0 then 4 and
    // by 3 then 0, hence its 1/6.
    const Case cases[] = {
        {5, 2, {{{0, 3}, 1 / 5.0}, {{0, 4}, 1 / 5.0}, {{1, 4}, 1 / 5.0}, {{1, 5}, 1 / 5.0}, {{2, 5}, 1 / 5.0}}},
        {6,
         2,
         {{{0, 3}, 1 / 12.0},
          {{0, 4}, 1 / 6.0},
          {{0, 5}, 1 / 12.0},
          {{1, 4}, 1 / 12.0},
          {{1, 5}, 1 / 6.0},
          {{1, 6}, 1 / 12.0},
          {{2, 5}, 1 / 12.0},
          {{2, 6}, 1 / 6.0},
          {{3, 6}, 1 / 12.0}}},
    };
    const int rounds = 6000;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.others) + " + " + std::to_string(c.scatters));
        // One set with a single reel, so all the draws of a round belong to the arrangement being
        // counted.
        controller->reelStripSets = {{repeated({{"A", c.others}, {"Scatter", c.scatters}})}};
        std::map<std::vector<int>, double> seen;
        for (int round = 0; round < rounds; ++round) {
            controller->shuffleReelStrip();
            const std::vector<int> places = scatterPlaces(controller->reelStripSets[0][0]);
            // An arrangement missing from the table fails at once; otherwise it would be left out
            // of the chi-square sum, which walks only the listed ones.
            ASSERT_EQ(c.odds.count(places), 1u) << "unreachable arrangement at round " << round;
            seen[places] += 1.0;
        }
        std::vector<double> observed;
        std::vector<double> expected;
        for (const auto& [places, odds] : c.odds) {
            // The subscript yields 0 for an arrangement that never came up, so it enters the sum
            // as a full shortfall.
            observed.push_back(seen[places]);
            expected.push_back(rounds * odds);
        }
        // The counts add up to the number of rounds, so one of them is fixed by the rest: 5
        // arrangements leave 4 degrees of freedom, 9 leave 8.
        EXPECT_LT(chiSquare(observed, expected), looseChiSquareBound(static_cast<int>(c.odds.size()) - 1));
    }
}

// Spacing the positions as drawn lets a later insertion push two scatters
// closer than 3 on the finished reel: those arrangements, and only they.
TEST_F(ReelDrawTest, a_later_scatter_can_push_two_earlier_ones_closer_than_three) {
    const int length = 12;
    controller->reelStripSets = {{repeated({{"A", 9}, {"Scatter", 3}})}};
    // The places are ascending, so the difference is positive; length minus it is the way across
    // the end. In {0, 4, 10} the scatters at 0 and 10 are 10 apart one way but 2 the other, and
    // count as close.
    auto close = [&](const std::vector<int>& places) {
        for (size_t i = 0; i < places.size(); ++i) {
            for (size_t j = i + 1; j < places.size(); ++j) {
                const int distance = places[j] - places[i];
                if (std::min(distance, length - distance) < 3) {
                    return true;
                }
            }
        }
        return false;
    };
    std::set<std::vector<int>> arrangements;
    std::set<std::vector<int>> closeOnes;
    // There are 9 first positions, 5 second and at most 3 third ones, so a sequence of draws has
    // odds of at least 1/135. Over 20000 rounds even the rarest arrangement is expected well over
    // a hundred times, which makes the exact set comparisons below dependable.
    for (int round = 0; round < 20000; ++round) {
        controller->shuffleReelStrip();
        const std::vector<int> places = scatterPlaces(controller->reelStripSets[0][0]);
        arrangements.insert(places);
        if (close(places)) {
            closeOnes.insert(places);
        }
    }
    EXPECT_EQ(arrangements.size(), 45u);
    // {0, 4, 6} arises from drawing 3, then 0, then 6. The second insertion moves the first
    // scatter from 3 to 4, but the third is still spaced from the drawn 3, so it may land at 6,
    // only 2 away.
    const std::set<std::vector<int>> expected = {
        {0, 4, 6},  {0, 4, 10}, {0, 5, 7},  {0, 5, 10}, {0, 6, 8},  {0, 6, 10}, {1, 5, 7},  {1, 6, 8},
        {1, 7, 9},  {2, 6, 8},  {2, 7, 9},  {2, 8, 10}, {3, 7, 9},  {3, 8, 10}, {4, 8, 10},
    };
    EXPECT_EQ(closeOnes, expected);
}

TEST_F(ReelDrawTest, a_crowded_reel_takes_an_unspaced_position_instead_of_looping) {
    struct Case {
        std::vector<int> earlier;
        int size;
    };
    // With 0 and 5 taken on 10 positions, each remaining one is within 2 of either. On 2 positions
    // nothing can be 3 away, and a size of 0 has no positions at all.
    const Case cases[] = {{{0, 5}, 10}, {{0}, 2}, {{0}, 0}};
    for (const Case& c : cases) {
        std::vector<int> positions = c.earlier;
        // False reports that the spacing was given up; a position is appended all the same, so the
        // caller has one for each scatter.
        EXPECT_FALSE(controller->generateScatterPosition(positions, c.size));
        ASSERT_EQ(positions.size(), c.earlier.size() + 1);
        EXPECT_GE(positions.back(), 0);
        // For a size of 0 the upper bound becomes 1, which leaves 0 as the only accepted position.
        EXPECT_LT(positions.back(), std::max(c.size, 1));
    }
}

TEST_F(ReelDrawTest, reshuffles_keep_every_strip_s_symbol_counts) {
    // Three sets of five reels of 40, each reel with its own mix.
    for (int set = 0; set < 3; ++set) {
        Reels reels;
        for (int reel = 0; reel < 5; ++reel) {
            // Between 0 and 3 scatters, taken out of the "Exp" count so that the length stays at
            // 40: the reel number cancels between "A" and "C".
            const int scatters = (set + reel) % 4;
            reels.push_back(repeated({{"A", 12 - reel}, {"B", 8}, {"C", 6 + reel}, {"Wild", 4}, {"Bonus", 3},
                                      {"Exp", 7 - scatters}, {"Scatter", scatters}}));
        }
        controller->reelStripSets.push_back(reels);
    }
    // The copy has to be taken before the first reshuffle, as it is the reference for all the
    // rounds.
    const auto original = controller->reelStripSets;
    // Scripted strips get the same content as the first set, so the last check can tell whether a
    // reshuffle touched them too.
    controller->scriptedStrips = original[0];
    bool changed = false;
    for (int round = 0; round < 1000; ++round) {
        controller->shuffleReelStrip();
        for (size_t set = 0; set < original.size(); ++set) {
            for (size_t reel = 0; reel < 5; ++reel) {
                ASSERT_EQ(sorted(controller->reelStripSets[set][reel]), sorted(original[set][reel]))
                    << "set " << set << " reel " << reel << " round " << round;
                // Without this flag a reshuffle that does nothing would satisfy the count
                // comparison.
                changed = changed || controller->reelStripSets[set][reel] != original[set][reel];
            }
        }
    }
    EXPECT_TRUE(changed);
    EXPECT_EQ(controller->scriptedStrips, original[0]);
}

TEST_F(ReelDrawTest, reshuffles_spread_every_symbol_over_every_position) {
    const std::vector<std::string> strip = repeated({{"A", 10}, {"B", 30}});
    controller->reelStripSets = {{strip}};
    const int rounds = 4000;
    std::vector<double> observed(strip.size(), 0.0);
    for (int round = 0; round < rounds; ++round) {
        controller->shuffleReelStrip();
        const std::vector<std::string>& shuffled = controller->reelStripSets[0][0];
        for (size_t position = 0; position < shuffled.size(); ++position) {
            // The comparison adds 1 or 0, so each slot ends up as the number of rounds that left
            // an "A" there.
            observed[position] += shuffled[position] == "A";
        }
    }
    // 10 of 40 entries are "A", so each position should hold one in a quarter of the rounds: 1000
    // of 4000.
    const std::vector<double> expected(strip.size(), rounds * 10.0 / 40.0);
    EXPECT_LT(chiSquare(observed, expected), looseChiSquareBound(39));
}

TEST_F(ReelDrawTest, a_reel_too_crowded_with_scatters_still_reshuffles_and_keeps_its_counts) {
    // Ten positions have room for at most three scatters 3 apart, so placing five must fall back
    // on unspaced positions.
    const std::vector<std::string> crowded = repeated({{"A", 5}, {"Scatter", 5}});
    const std::vector<std::string> onlyScatters = repeated({{"Scatter", 3}});
    controller->reelStripSets = {{crowded, onlyScatters, {}}};
    for (int round = 0; round < 50; ++round) {
        controller->shuffleReelStrip();
        EXPECT_EQ(sorted(controller->reelStripSets[0][0]), sorted(crowded));
        // A reel of scatters alone reads the same in any order, so it is compared directly,
        // without sorting.
        EXPECT_EQ(controller->reelStripSets[0][1], onlyScatters);
        EXPECT_TRUE(controller->reelStripSets[0][2].empty());
    }
}

// The reshuffle moves numbers and writes the names back only when they are
// read: what a spin shows must be what the names say afterwards, and sets
// replaced after a reshuffle must not get the old order written over them.
TEST_F(ReelDrawTest, names_read_after_a_reshuffle_are_those_the_spin_drew_from) {
    controller->reelStripSets = {{repeated({{"A", 20}, {"Scatter", 2}}), repeated({{"B", 21}, {"Exp", 1}})}};
    for (int round = 0; round < 20; ++round) {
        slots_kelvo::SpinResult* result = controller->spin(false, false);
        // Reading the names comes after the spin on purpose: this is the point where the order the
        // spin drew from must appear in them.
        const Reels& names = controller->getReelStrip();
        ASSERT_EQ(result->matrix.size(), names.size());
        for (size_t reel = 0; reel < names.size(); ++reel) {
            EXPECT_EQ(result->matrix[reel], slots_kelvo::reelWindowAt(names[reel], result->stops[reel])) << round;
        }
        // The numbered form and the names must still describe the same strips after that read.
        EXPECT_TRUE(controller->reelStripSets.numbered(0).spells(names));
        result->release();
    }

    // Leaves a reshuffle whose names have not been read yet, so the assignment below meets a
    // pending write.
    controller->shuffleReelStrip();
    const Reels replacement = {repeated({{"C", 9}, {"Scatter", 1}})};
    controller->reelStripSets = {replacement};
    EXPECT_EQ(controller->reelStripSets[0], replacement);
    // Again a pending reshuffle, this time followed by adding a set: the first must keep its
    // symbol counts and the new one must come back exactly as given.
    controller->shuffleReelStrip();
    controller->reelStripSets.push_back(replacement);
    EXPECT_EQ(sorted(controller->reelStripSets[0][0]), sorted(replacement[0]));
    EXPECT_EQ(controller->reelStripSets[1], replacement);
}

} // namespace
