#include "state/Gift.h"
#include "state/SlotsController.h"

#include <cstdio>

namespace slots_kelvo {

namespace {

struct GiftKind {
    int objType;
    const char* descFormat; // one "%d": the count
    const char* typeName;
};

const GiftKind kGiftKinds[] = {
    {0, "Send you %d coins", "systemgift"},
    {10000, "Send you %d free spins", "freespin"},
    {10001, "Send you %d coins", "coin"},
    {10002, "Send you %d bomb(s)", "bomb"},
    {10004, "Send you %d boosts(x5)", "boost5"},
    {10009, "Send you %d wild", "wild"},
};

// The ids the social network assigned to the game's gift objects; the old
// boost code 10003 shares the boost id so returned gifts still match.
struct GiftObject {
    int objType;
    const char* objectId;
};

const GiftObject kGiftObjects[] = {
    {10000, "418207765530921"},
    {10001, "418207802197584"},
    {10002, "418207838864247"},
    {10003, "418207875530910"},
    {10004, "418207875530910"},
    {10009, "418207912197573"},
};

std::string formatCount(const char* format, int count) {
    char text[64];
    std::snprintf(text, sizeof text, format, count);
    return text;
}

} // namespace

void SlotsController::setGiftDesc(Gift* gift) {
    for (const GiftKind& kind : kGiftKinds) {
        if (kind.objType == gift->objType) {
            gift->desc = formatCount(kind.descFormat, gift->objCount);
            gift->typeName = kind.typeName;
            return;
        }
    }
    gift->desc.clear();
}

std::string SlotsController::getGiftObjectId(int objType) {
    for (const GiftObject& object : kGiftObjects) {
        if (object.objType == objType) {
            return object.objectId;
        }
    }
    return "-1";
}

} // namespace slots_kelvo
