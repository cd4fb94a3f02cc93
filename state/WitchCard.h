#pragma once

namespace slots_kelvo {

// One card of a witch-card row. What the card is comes from the table entry
// it was drawn from, so a coin card stays a coin card even when it is worth 0.
struct WitchCard {
    enum class Kind { Coins, Line, Witch };

    Kind kind = Kind::Coins;
    // The table value times the bonus win for coin cards; the table's own
    // value (-1, 0) for line cards and witches.
    long long worth = 0;
};

} // namespace slots_kelvo
