#pragma once

#include "bonus/BonusRandom.h"
#include "engine/math/Vec2.h"

#include <array>
#include <vector>

namespace slots_kelvo {

// The candy game's draws and score, apart from its scene: five rounds of
// four pots, each pot a candy of nine kinds or the enough entry (only in
// the third, fourth and fifth round, in one, two and three pots); a candy
// adds its value x the tier multiplier, the enough entry ends the game.
struct CandyRules {
    static constexpr int ROUNDS = 5;
    static constexpr int POTS = 4;
    static constexpr int CANDIES = 9;
    // The pot entry that ends the game.
    static constexpr int ENOUGH = 9;

    // The value of candy 0 .. 8.
    static const std::array<int, CANDIES> candyScore;
    // The picture of each entry, the enough entry last.
    static const std::array<const char*, CANDIES + 1> candyTexture;
    // 1, 5 or 20 for a bonus count of 3, 4 or 5; 1 for any other.
    static int tierMultiplierFor(int bonusCount);

    // One candy: 9, 9, 13, 12, 14, 14, 12, 10, 7 % for candies 0 .. 8.
    static int generateRandomSpiriteNumber(const RandomDraw& draw);
    // The five rounds' pot entries, by round; rounds 2 to 4 are shuffled.
    static std::vector<std::vector<int>> initRound(const RandomDraw& draw);
    // What opening `entry` adds to the score; 0 for the enough entry.
    static int candyValue(int entry, int tierMultiplier);

    // The score of a game whose player opens pot `pot(round)` in each round.
    template <class PotChoice>
    static long long playRounds(const std::vector<std::vector<int>>& rounds, int tierMultiplier, PotChoice pot) {
        long long score = 0;
        for (int round = 0; round < static_cast<int>(rounds.size()); ++round) {
            const int entry = rounds[static_cast<size_t>(round)][static_cast<size_t>(pot(round))];
            if (entry == ENOUGH) {
                break;
            }
            score += candyValue(entry, tierMultiplier);
        }
        return score;
    }

    // The monster's walk n (0 before the first round, 5 after the fifth).
    static engine::Vec2 walk(int n, bool tablet);
};

} // namespace slots_kelvo
