#include "VampirePlayers.h"

#include "engine/base/Random.h"

#include <gtest/gtest.h>


namespace {

using slots_kelvo::VampireRules;

long long allPairs(const std::vector<int>& deck, const VampireRules::PairTable& values) {
    long long sum = 0;
    for (const int kind : deck) sum += VampireRules::pairValue(values, kind);
    return sum / 2;
}

TEST(VampirePlayers, the_perfect_player_finds_every_pair_within_the_clock) {
    const VampireRules::PairTable& values = VampireRules::CARD_SCORE_ARRAY1;
    // The worst order for memory: every pair's cards far apart.
    const std::vector<int> spread{1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(perfectPlayerScore(spread, values), allPairs(spread, values));
    engine::useSeededRandom(4);
    for (int game = 0; game < 500; ++game) {
        const std::vector<int> deck = VampireRules::drawDeck(slots_kelvo::engineRandom);
        ASSERT_EQ(perfectPlayerScore(deck, values), allPairs(deck, values)) << "game " << game;
    }
    engine::useSystemRandom();
}

TEST(VampirePlayers, a_player_without_memory_finds_fewer_pairs_than_the_perfect_one) {
    const VampireRules::PairTable& values = VampireRules::CARD_SCORE_ARRAY1;
    engine::useSeededRandom(8);
    long long forgetful = 0;
    long long perfect = 0;
    for (int game = 0; game < 300; ++game) {
        const std::vector<int> deck = VampireRules::drawDeck(slots_kelvo::engineRandom);
        const long long score = randomPlayerScore(deck, values, slots_kelvo::engineRandom);
        EXPECT_LE(score, allPairs(deck, values));
        forgetful += score;
        perfect += perfectPlayerScore(deck, values);
    }
    engine::useSystemRandom();
    EXPECT_LT(forgetful, perfect / 2);
}

} // namespace
