#pragma once

#include "core/Value.h"

namespace slots_kelvo {

// What the server's reply to a purchase (or a reward) raised: the coins and the three
// spell counts, each the new value less the old one of the player record.
// Screens grow their shown balances by it, so what they show is what the
// server stored. Engine thread only.
struct PurchaseCredit {
    long long coins = 0;
    int bomb = 0;
    int wildSpell = 0;
    int boost5 = 0;

    // Applies the reply's player map `user` to the controller's record and
    // returns what it raised; nothing when there was no record before (no
    // balance was shown to raise). A value that fell counts as 0.
    static PurchaseCredit applyPlayer(const ValueMap& user);
    // The same for the reply to a spin, prize or reward report, whose player
    // values stand at its top level.
    static PurchaseCredit applySpinReply(const ValueMap& reply);

    // Adds `other` (further replies of one purchase), stopping at the ends of the range.
    void add(const PurchaseCredit& other);
    bool isEmpty() const { return coins == 0 && bomb == 0 && wildSpell == 0 && boost5 == 0; }

    // Posts "MSG_COIN_PURCHASED_OK" (the coins, 64 bits) and
    // "MSG_UPDATE_BOMB_COUNT", "MSG_UPDATE_WILD_COUNT", "MSG_UPDATE_BOOST5_COUNT"
    // for each amount above 0, in that order, with the amount as an integer.
    void post() const;
};

} // namespace slots_kelvo
