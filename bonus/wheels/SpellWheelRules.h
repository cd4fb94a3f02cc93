#pragma once

#include "bonus/BonusRandom.h"

#include <array>

namespace slots_kelvo {

// The machine spell wheel's draws and prizes, apart from its scene: eight
// segments, each paying one kind of spell, scaled by the tier of the
// spin's bonus count and the spin's multiplier.
struct SpellWheelRules {
    static constexpr int SEGMENTS = 8;
    // The segment under the pointer before the first turn.
    static constexpr int START_SEGMENT = 2;

    // Spell counts of one prize; a segment sets one of them.
    struct Spells {
        long long bombs = 0;
        long long wilds = 0;
        long long boost5 = 0;
        bool operator==(const Spells& other) const {
            return bombs == other.bombs && wilds == other.wilds && boost5 == other.boost5;
        }
    };
    enum class Kind { NONE, BOMB, WILD, BOOST5 };

    static const std::array<Spells, SEGMENTS> gSegmentSpells;

    // The segment a roll 0..99 lands on; rolls past the last bound go to
    // the last segment.
    static int segmentOfRoll(int roll);
    // One draw reduced to a roll 0..99, then its segment.
    static int drawSegment(const RandomDraw& draw);

    // 1, 2, 4 for a bonus count of 3, 4, 5; 1 for any other.
    static int tierFactor(int bonusCount);
    // A segment's spells times the tier factor and the spin's multiplier,
    // in 64 bits (a product beyond that range stops at its end).
    static Spells prize(int segment, int bonusCount, int multiplier);
    // The kind a prize is shown and shared as: the first of bombs, wilds,
    // boosts that it holds.
    static Kind shownKind(const Spells& spells);
    // The count of that kind; 0 for none.
    static long long shownCount(const Spells& spells);
};

} // namespace slots_kelvo
