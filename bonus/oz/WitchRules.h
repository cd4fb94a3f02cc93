#pragma once

#include <functional>
#include <vector>

namespace slots_kelvo {

// The witch-card game's climb, apart from its layer: four rows of five
// cards, one pick a row from the bottom. A row's draw gives the five card
// values in column order (coins above 0, 0 the witch, -1 the line card)
// and, sixth, the sum of the row's coins. Coins add to the score, the line
// card adds the row's coin sum, the witch ends the climb. Amounts are
// 64-bit.
struct WitchRules {
    static constexpr int ROWS = 4;
    static constexpr int COLUMNS = 5;
    static constexpr long long WITCH = 0;
    static constexpr long long LINE = -1;

    // The values of row `row` on a bonus value of `base`, with the card at
    // `column` holding the pick's outcome; the controller's draw by default.
    using RowDraw = std::function<std::vector<long long>(int base, int row, int column)>;
    static std::vector<long long> controllerDraw(int base, int row, int column);

    struct Climb {
        // The row that may be picked; ROWS once all are played.
        int currentRow = 0;
        long long totalScore = 0;
        // What the last pick was worth: coins, the line card's row sum, or 0 for the witch.
        long long pickedValue = 0;
        bool witchFound = false;
    };

    // What the card at `column` of `values` scores: its coins, the row's
    // coin sum for the line card, 0 for the witch or a row too short.
    static long long worthOf(const std::vector<long long>& values, int column);
    // Scores the pick at `column` of the row drawn as `values` and moves up.
    static void pick(Climb& climb, const std::vector<long long>& values, int column);
    static bool isOver(const Climb& climb) { return climb.witchFound || climb.currentRow >= ROWS; }
    // All four rows passed without the witch.
    static bool passed(const Climb& climb) { return !climb.witchFound && climb.currentRow >= ROWS; }
    // The prize: the score x bet x multiplier, stopping at the 64-bit range's end.
    static long long prize(const Climb& climb, int bet, int multiplier);
};

} // namespace slots_kelvo
