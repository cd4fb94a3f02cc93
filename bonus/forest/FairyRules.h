#pragma once

#include "bonus/BonusRandom.h"
#include "engine/math/Vec2.h"

#include <array>
#include <vector>

namespace slots_kelvo {

// The fairy-card game's draws and prize, apart from its scene: eighteen
// cards each of one of eight kinds, drawn on their own with fixed weights;
// the first kind turned up three times ends the game and pays its value.
struct FairyRules {
    static constexpr int CARDS = 18;
    static constexpr int KINDS = 8;
    static constexpr int TRIPLE = 3;
    using ValueTable = std::array<int, KINDS>;

    // The coin value of kind 0 .. 7 at each tier.
    static const ValueTable SCOREBONUS3;
    static const ValueTable SCOREBONUS4;
    static const ValueTable SCOREBONUS5;
    static const ValueTable& kindValuesFor(int bonusCount);

    // One card's kind: 9, 11, 13, 15, 14, 13, 12, 13 % for kinds 0 .. 7.
    static int generateRandomSpiriteNumber(const RandomDraw& draw);
    // The eighteen cards' kinds, in card order.
    static std::vector<int> drawCards(const RandomDraw& draw);

    // Card centres in grid order (row by row from the top, left to right)
    // around `centre`, and the card whose 220 x 220 square holds `point` (-1 for none).
    static std::vector<engine::Vec2> cardPositions(const engine::Vec2& centre);
    static int cardAt(const std::vector<engine::Vec2>& positions, const engine::Vec2& point);

    // The kind that `cards`, turned in `order`, first shows three times,
    // and how many cards were turned by then; {-1, turned} when none does.
    struct Triple {
        int kind = -1;
        int turned = 0;
    };
    static Triple firstTriple(const std::vector<int>& kinds, const std::vector<int>& order);
};

} // namespace slots_kelvo
