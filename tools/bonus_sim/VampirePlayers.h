#pragma once

#include "bonus/BonusRandom.h"
#include "bonus/vampire/VampireRules.h"

#include <vector>

// Players of the vampire-card game against its clock. A player touches at
// once whenever the game takes a touch (one frame a touch); a card's kind
// shows once its back has turned; a pair counts when both its cards were
// touched before the clock ran out (it scores when its faces are up, also
// after); two kinds stay up 0.8 s, then turn back.

// Remembers every card seen and opens a known pair whenever it can.
long long perfectPlayerScore(const std::vector<int>& deck, const slots_kelvo::VampireRules::PairTable& values);
// Remembers nothing: opens two face-down cards at random, turn after turn.
long long randomPlayerScore(const std::vector<int>& deck, const slots_kelvo::VampireRules::PairTable& values,
                            const slots_kelvo::RandomDraw& draw);
