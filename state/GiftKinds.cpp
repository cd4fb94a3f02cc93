/*
 * Finds gift kinds in a fixed table and uses the same lookup to vet received requests.
 */
#include "state/GiftKinds.h"

#include "core/ObjType.h"

namespace slots_kelvo {

namespace {

constexpr int32_t kOldBoostCode = 10003;

} // namespace

const GiftKind kGiftKinds[5] = {
    {OBJTYPE_COIN, 100, 0},  {OBJTYPE_FREE_SPIN, 5, 0}, {OBJTYPE_BOMB, 1, 10},
    {OBJTYPE_WILD, 1, 15},   {OBJTYPE_BOOST5, 1, 20},
};

const GiftKind* giftKindOf(int32_t objType) {
    if (objType == kOldBoostCode) {
        objType = OBJTYPE_BOOST5;
    }
    for (const GiftKind& kind : kGiftKinds) {
        if (kind.objType == objType) {
            return &kind;
        }
    }
    return nullptr;
}

int32_t requestGiftKind(int32_t objType, int32_t objCount) {
    const GiftKind* kind = giftKindOf(objType);
    // Returning the table's type, not the argument, turns code 10003 into OBJTYPE_BOOST5. For free
    // spins, counts 1 to 5 pass, while 0 and 6 give -1.
    return kind && objCount > 0 && objCount <= kind->objCount ? kind->objType : -1;
}

} // namespace slots_kelvo
