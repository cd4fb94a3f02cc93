#pragma once

#include <cstdint>

namespace slots_kelvo {

// The five gifts a player can send a friend: what each carries and the
// player level from which it may be sent (or sent back). The send page
// makes exactly these, so a received request asking for more is not one
// the game made.
struct GiftKind {
    int32_t objType;  // an OBJTYPE code
    int32_t objCount; // what one gift of the kind carries
    int32_t minLevel; // the sender's level from which it may be sent
};

// In the send page's order: coins, free spins, bomb, wild, boost x5.
extern const GiftKind kGiftKinds[5];

// The kind of `objType`, the server's old boost code 10003 read as the
// boost; null for any other type.
const GiftKind* giftKindOf(int32_t objType);

// The kind a received app request may become a gift of: one of the five,
// with a count above 0 and no larger than the kind carries. -1 otherwise.
int32_t requestGiftKind(int32_t objType, int32_t objCount);

} // namespace slots_kelvo
