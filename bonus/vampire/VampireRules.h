#pragma once

#include "bonus/BonusRandom.h"
#include "engine/math/Vec2.h"

#include <array>
#include <vector>

namespace slots_kelvo {

// The vampire-card game's draws, clock and score, apart from its scene:
// eighteen cards in three rows of six hold nine pairs of nine of the ten
// kinds; a pair found earns its kind's value; a 25-second clock runs from
// the first touch.
struct VampireRules {
    static constexpr int CARDS = 18;
    static constexpr int COLUMNS = 6;
    static constexpr int KINDS = 10;
    static constexpr int PAIRS = 9;
    using PairTable = std::array<int, KINDS>;

    // The pair value of kind 1 .. 10 (at index kind - 1) at each tier.
    static const PairTable CARD_SCORE_ARRAY1;
    static const PairTable CARD_SCORE_ARRAY2;
    static const PairTable CARD_SCORE_ARRAY3;
    static const PairTable& pairValuesFor(int bonusCount);

    // The kind (1 .. 10) of each card in grid order: nine kinds of the ten
    // shuffled, each twice, and the deck shuffled.
    static std::vector<int> drawDeck(const RandomDraw& draw);
    // The value of the pair of `kind`; 0 for a kind outside 1 .. 10.
    static int pairValue(const PairTable& values, int kind);

    // Card centres in grid order (row by row from the top, left to right)
    // around `centre`, the table's middle.
    static std::vector<engine::Vec2> cardPositions(const engine::Vec2& centre, bool tablet);
    // The first card (grid order) whose 210 x 220 rectangle around its
    // centre holds `point`; -1 for none.
    static int cardAt(const std::vector<engine::Vec2>& positions, const engine::Vec2& point);

    // The clock: a fixed step per tick, whatever time passed.
    static constexpr float CLOCK_SECONDS = 25.0f;
    static constexpr float TICK = 0.016666668f;
    // The countdown sound plays on the last shown seconds below this.
    static constexpr int COUNTDOWN_FROM = 4;
    struct Clock {
        int shownSeconds = static_cast<int>(CLOCK_SECONDS);
        float timeLeft = CLOCK_SECONDS;
        float timeFloor = 0;
    };
    struct Tick {
        // The shown seconds dropped, and with them the countdown sound played.
        bool secondDropped = false;
        bool countdown = false;
        // The clock ran out with this tick.
        bool over = false;
    };
    static Tick tick(Clock& clock);
    // Ticks from the start to the one that ends the clock.
    static int ticksToRunOut();

    // How long a card takes to turn face up, and how long two cards of two
    // kinds stay up before they turn back (at once).
    static constexpr float BACK_TURN_SECONDS = 0.2f;
    static constexpr float FACE_TURN_SECONDS = 0.2f;
    static constexpr float MISMATCH_SHOWN_SECONDS = 0.8f;
};

} // namespace slots_kelvo
