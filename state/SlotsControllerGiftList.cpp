/*
 * Keeps the list of gifts waiting for the player, filled from two sources: parseGifts replaces it
 * with the server's list, and addGift appends one taken from a social request. Both create the
 * gift through newListedGift, fill in its fields and finish with describeGift. The system gift is
 * separate from that list; it lives in commonConfig and has its amount refreshed when it is read.
 */
#include "state/SlotsController.h"

#include "core/ObjType.h"
#include "engine/base/Log.h"
#include "social/AppRequests.h"
#include "social/GraphRequest.h"
#include "social/GraphUser.h"
#include "state/CommonConfig.h"
#include "state/Gift.h"
#include "state/GiftKinds.h"
#include "state/LevelInfo.h"
#include "state/Me.h"
#include "state/ValueMapLookup.h"

namespace slots_kelvo {

namespace {

const char* const kTag = "SlotsController";

// The server's old boost code is read as the boost it stands for.
int storedGiftKind(int objType) {
    // setGiftDesc has no entry for 10003, so without this mapping such a gift would end up with an
    // empty description.
    return objType == 10003 ? OBJTYPE_BOOST5 : objType;
}

std::string userId(vorn::facebook::GraphUser* user) {
    return user ? user->getId() : std::string();
}

} // namespace

engine::Vector<Gift*>& SlotsController::getGifts() {
    return gifts;
}

// The gift goes into two lists. parseGifts and removeGift take it out of gifts only, so the
// reference in keptGifts keeps pointers held elsewhere valid.
Gift* SlotsController::newListedGift(int objType) {
    Gift* gift = Gift::create();
    gift->objType = objType;
    keptGifts.pushBack(gift);
    gifts.pushBack(gift);
    return gift;
}

// objType and objCount must be set before this call, as the text is built from both: kind 10001
// with a count of 500 reads "Send you 500 coins".
void SlotsController::describeGift(Gift* gift) {
    gift->objectId = getGiftObjectId(gift->objType);
    setGiftDesc(gift);
}

void SlotsController::parseGifts(const ValueVector& list) {
    // This also drops gifts that addGift had appended.
    gifts.clear();
    for (const Value& element : list) {
        if (element.getType() != Value::Type::MAP) {
            engine::log(kTag, "a gift that is not a map is ignored");
            continue;
        }
        const ValueMap& map = element.asValueMap();
        Gift* gift = newListedGift(storedGiftKind(valueForKey(map, "objType").asInt()));
        gift->senderFacebookId = valueForKey(map, "senderFacebookId").asString();
        gift->senderFacebookName = valueForKey(map, "senderFacebookName").asString();
        gift->receiverFacebookId = valueForKey(map, "receiverFacebookId").asString();
        gift->id = valueForKey(map, "id").asLongLong();
        gift->objCount = valueForKey(map, "objCount").asInt();
        describeGift(gift);
    }
}

void SlotsController::addGift(long long id, const std::string& requestId) {
    // The first request with the given id decides the outcome; if none matches, the list stays
    // unchanged.
    for (vorn::facebook::GraphRequest* request : vorn::facebook::AppRequests::getInstance()->getRequests()) {
        if (request->getId() != requestId) {
            continue;
        }
        vorn::facebook::GraphObject* data = request->getDataObject();
        const int objType = data ? data->getInt(AppRequestsDataTypeKey) : 0;
        // Another player's request data must not inject arbitrary kinds. The
        // server's own list is not filtered: what it holds is what it counts.
        const GiftKind* kind = giftKindOf(objType);
        if (!kind) {
            engine::log(kTag, "a request gift of the unknown kind %d is ignored", objType);
            return;
        }
        Gift* gift = newListedGift(kind->objType);
        gift->id = id;
        gift->objCount = data->getInt("count");
        vorn::facebook::GraphUser* sender = request->getFrom();
        // A missing sender or receiver gives empty strings, and the gift is still listed.
        gift->senderFacebookId = userId(sender);
        gift->senderFacebookName = sender ? sender->getName() : std::string();
        gift->receiverFacebookId = userId(request->getTo());
        describeGift(gift);
        return;
    }
}

void SlotsController::removeGift(Gift* gift) {
    gifts.eraseObject(gift, true);
}

Gift* SlotsController::getSystemGift() {
    if (!commonConfig) {
        return nullptr;
    }
    // The same object is handed out on each call and rewritten in place, so a pointer from an
    // earlier call shows the new count and text too.
    Gift* gift = commonConfig->systemGift;
    // Without a player or a row for the level the last known count stays.
    if (LevelInfo* row = playerRecord ? getLevelInfo(static_cast<unsigned int>(playerRecord->xpLevel)) : nullptr) {
        gift->objCount = row->systemGiftCoin;
    }
    setGiftDesc(gift);
    return gift;
}

bool SlotsController::hasSystemGift() {
    // The gift is due once the remaining time is zero or below; without a player there is none.
    return playerRecord && playerRecord->presentGiftLeftTime <= 0;
}

} // namespace slots_kelvo
