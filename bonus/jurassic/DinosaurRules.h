#pragma once

#include "bonus/BonusRandom.h"

#include <array>
#include <vector>

namespace slots_kelvo {

// The dinosaur-egg game's draws and prize, apart from its scene: twelve
// outcomes are drawn before play by the odds of the tier the bet selects
// and handed out in the order the eggs are cracked; a coin value adds to
// the score, a bomb counts one bomb, and the dinosaur ends the game. The
// first two outcomes are never the dinosaur.
struct DinosaurRules {
    static constexpr int EGGS = 12;
    static constexpr int PICTURES = 8;
    static constexpr int BOMB = 8;
    static constexpr int DINOSAUR = 9;
    static const std::array<int, 10> DINOSAUR_SCORE_ARRAY;

    // 1 below a bet of 100, 2 below 500, else 3.
    static int tierFor(int bet);
    // An outcome 0 .. 9 by the tier's odds; 9 for a tier other than 1 .. 3.
    static int testOneClick(int tier, const RandomDraw& draw);

    // What is drawn on entering: the egg pictures (each of the eight at
    // least once), then the outcomes.
    struct Round {
        std::vector<int> eggTypes;
        std::vector<int> eggResults;
    };
    static Round drawRound(int tier, const RandomDraw& draw);

    // The coin score and bombs of the first `opened` outcomes.
    struct Found {
        long long score = 0;
        long long bombs = 0;
    };
    static Found countOpened(const std::vector<int>& results, int opened);
    // How many eggs are cracked: up to the first dinosaur, or all twelve.
    static int eggsOpened(const std::vector<int>& results);
};

} // namespace slots_kelvo
