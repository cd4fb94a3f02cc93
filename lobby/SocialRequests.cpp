// The app requests friends sent, turned into gifts on the server and then
// deleted on the social network.
#include "lobby/LobbyScene.h"

#include "app/LoadingReplies.h"
#include "engine/base/Log.h"
#include "server/SlotsKelvoClient.h"
#include "social/AppRequests.h"
#include "social/Facebook.h"
#include "social/FetchEvent.h"
#include "social/GraphRequest.h"
#include "social/GraphUser.h"
#include "social/Request.h"
#include "state/GiftKinds.h"
#include "state/ValueMapLookup.h"

namespace slots_kelvo {

namespace {

const char* const kTag = "lobby";

// The server's record of `request` when it is a gift this game made for
// `playerId`: one of the gift kinds with no more than the send page puts in
// one, from a sender to the player. Anyone can send a request with any
// data, so every other one is left alone; the server decides for real what
// a gift is worth.
bool giftRecord(vorn::facebook::GraphRequest* request, const std::string& playerId, ValueMap& record) {
    vorn::facebook::GraphUser* from = request->getFrom();
    vorn::facebook::GraphUser* to = request->getTo();
    vorn::facebook::GraphObject* data = request->getDataObject();
    if (!from || !to || !data) {
        engine::log(kTag, "a social request without a sender, a receiver or data is not a gift");
        return false;
    }
    if (playerId.empty() || to->getId() != playerId) {
        engine::log(kTag, "a social request for someone else than the player is not a gift");
        return false;
    }
    const int objType = data->getInt(AppRequestsDataTypeKey);
    const int objCount = data->getInt("count");
    const int kind = requestGiftKind(objType, objCount);
    if (kind < 0) {
        engine::log(kTag, "a social request of kind %d with %d is not a gift the game sends", objType, objCount);
        return false;
    }
    record = ValueMap{{"requestId", Value(request->getId())},
                      {"senderFacebookId", Value(from->getId())},
                      {"senderFacebookName", Value(from->getName())},
                      {"receiverFacebookId", Value(to->getId())},
                      {"objType", Value(kind)},
                      {"objCount", Value(objCount)}};
    return true;
}

} // namespace

void LobbyScene::onRequestsDidFetch(engine::EventCustom* event) {
    if (vorn::facebook::FetchEvent::errorCode(event) == 0) {
        onRequestsFetched();
    } else {
        SlotsKelvoClient::getInstance()->listGifts();
    }
}

void LobbyScene::onRequestsFetched() {
    vorn::facebook::GraphUser* player = vorn::facebook::Facebook::getInstance()->getUser();
    const std::string playerId = player ? player->getId() : std::string();
    ValueVector gifts;
    for (vorn::facebook::GraphRequest* request : vorn::facebook::AppRequests::getInstance()->getRequests()) {
        ValueMap record;
        if (giftRecord(request, playerId, record)) {
            gifts.push_back(Value(std::move(record)));
        }
    }
    SlotsKelvoClient* client = SlotsKelvoClient::getInstance();
    if (gifts.empty()) {
        client->listGifts();
    } else {
        client->saveGifts(gifts);
    }
}

void LobbyScene::onGiftSaved(engine::EventCustom* event) {
    if (replyCode(event) == 200) {
        for (const Value& saved : valueForKey(replyMap(event), "savedGifts").asValueVector()) {
            const std::string requestId = valueForKey(saved.asValueMap(), "requestId").asString();
            vorn::facebook::Request::requestForDelete(requestId, nullptr)->execute();
            vorn::facebook::AppRequests::getInstance()->clearRequest(requestId);
        }
    }
    SlotsKelvoClient::getInstance()->listGifts();
}

} // namespace slots_kelvo
