#pragma once

#include "ScoreFigures.h"

#include "bonus/BonusRandom.h"

#include <string>
#include <vector>

// One game of a bonus, played to its prize over the game's own draw and
// prize functions, with a player standing in for the touches.
struct GameSetup {
    int bonusCount = 3;
    int bet = 1;
    int multiplier = 1;
    std::string strategy;
};
struct GamePrize {
    long long coins = 0;
    long long bombs = 0;
};
using GamePlay = GamePrize (*)(const GameSetup& setup, const slots_kelvo::RandomDraw& draw);

struct SimulatedGame {
    const char* tag;
    GamePlay play;
    // The players the game knows, the default first; empty when the
    // player's choices do not change the prize.
    std::vector<std::string> strategies;
    bool paysBombs;
};

// The game the launcher starts for `tag`, when it is built; null otherwise.
const SimulatedGame* simulatedGame(const std::string& tag);

// Plays `runs` games on the calling thread's random source.
ScoreFigures playGames(const SimulatedGame& game, const GameSetup& setup, long long runs);
