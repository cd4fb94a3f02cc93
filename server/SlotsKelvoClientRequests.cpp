// One operation per server route; each reply is announced as "<operation>CB".
#include "server/SlotsKelvoClient.h"

#include "engine/base/Log.h"
#include "server/PomeloClient.h"
#include "server/PomeloRecords.h"
#include "server/SlotsKelvoResponse.h"

#include <jansson.h>

namespace slots_kelvo {

namespace {

// Turns each server operation into a JSON body sent on the connector connection, and its reply
// into a named event. An operation hands its body to sendRequest(), which gives up when there is
// no connection; requestOn() does the sending and also serves the login chain on the gate
// connection. The body's reference passes down this path, and the step that finds it cannot be
// sent releases it. The reply members meet in dispatchRequestCallback(), which stamps the response
// with the request's number and raises the event.
void setInt(json_t* body, const char* key, json_int_t value) {
    json_object_set_new(body, key, json_integer(value));
}

// A text that is not valid UTF-8 has no JSON string: its key is left out.
void setText(json_t* body, const char* key, const std::string& text) {
    // The length is passed, so a zero byte inside the text does not cut it short. For bad UTF-8
    // json_stringn() returns null, and json_object_set_new() then refuses it and leaves the body
    // as it was.
    json_object_set_new(body, key, json_stringn(text.data(), text.size()));
}

const Value& member(const Value& element, const char* key) {
    // A reference is returned, so the value for an absent key has to outlive the call; one shared
    // constant does. A found value belongs to the element and lasts only as long as it does.
    static const Value missing;
    const ValueMap& map = element.asValueMap();
    const auto found = map.find(key);
    return found == map.end() ? missing : found->second;
}

// The format letter must match the argument's type, as json_pack() reads varargs: "I" takes a
// json_int_t, hence the cast, and "i" an int. A coin change of 3000000000 goes through "I" whole
// but is beyond a 32-bit int.
json_t* spellChanges(long long coinChange, int wildSpellChange, int boost5Change, int bombChange) {
    return json_pack("{s:I,s:i,s:i,s:i}", "coinChange", static_cast<json_int_t>(coinChange), "wildSpellChange",
                     wildSpellChange, "boost5Change", boost5Change, "bombChange", bombChange);
}

json_t* coinChangeBody(long long coinChange) {
    return json_pack("{s:I}", "coinChange", static_cast<json_int_t>(coinChange));
}

} // namespace

// Takes over the body on both paths, so callers must not release it, not even after a 0. Without a
// connection nothing is sent and no reply event follows; the 0 is the only sign, and operations
// returning void do not pass it on.
std::uintptr_t SlotsKelvoClient::sendRequest(const char* route, json_t* body,
                                             void (SlotsKelvoClient::*reply)(engine::Node*, void*)) {
    if (!isConnected()) {
        json_decref(body);
        return 0;
    }
    return requestOn(connectorClient, route, body, reply);
}

std::uintptr_t SlotsKelvoClient::requestOn(PomeloClient* connection, const char* route, json_t* body,
                                           void (SlotsKelvoClient::*reply)(engine::Node*, void*)) {
    std::uintptr_t number = 0;
    // Only for NOT_SENT is the body still ours to release. After another result request() has
    // taken it, and a release here would drop a reference that is no longer held. The number stays
    // 0 unless request() writes one.
    if (connection->request(route, body, this, static_cast<SEL_PomeloCallback>(reply), &number) ==
        PomeloClient::NOT_SENT) {
        json_decref(body);
    }
    return number;
}

void SlotsKelvoClient::dispatchRequestCallback(const std::string& event, void* data) {
    const PomeloResponse_* reply = static_cast<PomeloResponse_*>(data);
    const std::uintptr_t number = PomeloClient::requestSerial(reply->req);
    if (reply->status != 0) {
        SlotsKelvoResponse* failure = errorResponse(500, "request failed, status error");
        if (failure) {
            failure->requestNumber = number;
        }
        // The operation's own event goes out before "onDisconnect", so its listener hears of the
        // failed request first.
        raise(event, failure);
        // The wrapper has closed the connector: the player must hear of it.
        if (_pushListenersBound) {
            // The flag is set only between binding and unbinding the push listeners. Once
            // disconnect() has unbound them, further failed replies raise just their own events
            // and the loss is not announced again.
            onConnectionLost();
        }
        return;
    }
    // The code inside the reply is not judged here, unlike in the login chain: a refusal by the
    // server, say code 500, arrives as an ordinary response and the listener must check it. If
    // replyFrom() yields nothing, no event is raised.
    if (SlotsKelvoResponse* response = replyFrom(reply->json)) {
        response->requestNumber = number;
        raise(event, response);
    }
}

std::uintptr_t SlotsKelvoClient::update(long long coinChange, int xpChange, int levelChange, int wildSpellChange,
                                        int boost5Change, int bombChange, const std::string& theme,
                                        int currentBet, int totalBet, long long winCoin) {
    // Letters and arguments pair up by position: nine keys, with "I" for the first and the last
    // only. A new field needs its letter in the format and its key and value at the same place in
    // the arguments.
    json_t* body = json_pack("{s:I,s:i,s:i,s:i,s:i,s:i,s:i,s:i,s:I}", "coinChange",
                             static_cast<json_int_t>(coinChange), "xpChange", xpChange, "levelChange", levelChange, "wildSpellChange", wildSpellChange,
                             "boost5Change", boost5Change, "bombChange", bombChange, "currentBet", currentBet,
                             "totalBet", totalBet, "winCoin", static_cast<json_int_t>(winCoin));
    // Set outside json_pack(), which would return no body at all for a theme that is not valid
    // UTF-8; here the report keeps its numbers and loses only the theme.
    setText(body, "theme", theme);
    const std::uintptr_t number = sendRequest("casino.userHandler.update", body, &SlotsKelvoClient::onUpdateCB);
    // One line a report that left: a soak counts them against what the server recorded.
    if (number != 0) {
        engine::log("server", "report %lu sent: coin change %lld", static_cast<unsigned long>(number), coinChange);
    }
    return number;
}

// Only tells the server: the facebookId field that entry() sends at login is not touched here.
void SlotsKelvoClient::bindFacebook(const std::string& id, const std::string& email, const std::string& name) {
    json_t* body = json_object();
    setText(body, "facebookId", id);
    setText(body, "facebookEmail", email);
    setText(body, "facebookName", name);
    sendRequest("casino.userHandler.bindFacebook", body, &SlotsKelvoClient::onBindFacebookCB);
}

// The returned number lets the caller find its own answer by the requestNumber of the "collectCB"
// response; 0 comes back when there is no connection.
std::uintptr_t SlotsKelvoClient::collect(long long coinChange, int wildSpellChange, int boost5Change,
                                         int bombChange) {
    return sendRequest("casino.userHandler.collect",
                       spellChanges(coinChange, wildSpellChange, boost5Change, bombChange),
                       &SlotsKelvoClient::onCollectCB);
}

void SlotsKelvoClient::collectDailyBonus(long long coinChange, int wildSpellChange, int boost5Change, int bombChange) {
    sendRequest("casino.userHandler.collectDailyBonus",
                spellChanges(coinChange, wildSpellChange, boost5Change, bombChange),
                &SlotsKelvoClient::onCollectDailyBonusCB);
}

void SlotsKelvoClient::collectSystemGift(long long coinChange) {
    sendRequest("casino.userHandler.collectSystemGift", coinChangeBody(coinChange),
                &SlotsKelvoClient::onCollectSystemGiftCB);
}

void SlotsKelvoClient::earnFreeCoin(long long coinChange) {
    sendRequest("casino.userHandler.earnFreeCoin", coinChangeBody(coinChange), &SlotsKelvoClient::onEarnFreeCoinCB);
}

// The enumerator travels as its number, so reordering OBJTYPE would change what the server is
// told.
void SlotsKelvoClient::earnFreeSpell(OBJTYPE type, int count) {
    sendRequest("casino.userHandler.earnFreeSpell", json_pack("{s:i,s:i}", "type", static_cast<int>(type), "count", count),
                &SlotsKelvoClient::onEarnFreeSpellCB);
}

void SlotsKelvoClient::getUserInformation() {
    sendRequest("casino.userHandler.getUserInformation", json_object(), &SlotsKelvoClient::onGetUserInformationCB);
}

// The list's order and repeats are kept: 3, 5, 5 becomes {"requestLevels":[3,5,5]}. An empty list
// is sent as an empty array, not left out.
void SlotsKelvoClient::getLevelInformation(ValueVector& levels) {
    json_t* requested = json_array();
    for (const Value& level : levels) {
        json_array_append_new(requested, json_integer(level.asInt()));
    }
    json_t* body = json_object();
    json_object_set_new(body, "requestLevels", requested);
    sendRequest("casino.userHandler.getLevelInformation", body, &SlotsKelvoClient::onGetLevelInformationCB);
}

void SlotsKelvoClient::getLeaderBoard() {
    sendRequest("casino.userHandler.getLeaderBoard", json_object(), &SlotsKelvoClient::onGetLeaderBoardCB);
}

void SlotsKelvoClient::getCommonConfigure() {
    sendRequest("casino.userHandler.getCommonConfigure", json_object(), &SlotsKelvoClient::onGetCommonConfigureCB);
}

void SlotsKelvoClient::updateRegistrationInfo(const std::string& platform, const std::string& registration) {
    json_t* body = json_object();
    setText(body, "platform", platform);
    setText(body, "registrationId", registration);
    sendRequest("casino.userHandler.updateRegistrationInfo", body, &SlotsKelvoClient::onUpdateRegistrationInfoCB);
}

void SlotsKelvoClient::appendGiftedFacebookIds(ValueVector& ids) {
    json_t* texts = json_array();
    for (const Value& id : ids) {
        const std::string text = id.asString();
        // An id that is not valid UTF-8 is skipped and the others keep their order, so three ids
        // with a bad second one make an array of two.
        if (json_t* string = json_stringn(text.data(), text.size())) {
            json_array_append_new(texts, string);
        }
    }
    json_t* body = json_object();
    json_object_set_new(body, "appendFacebookIds", texts);
    sendRequest("casino.giftHandler.appendGiftedFacebookIds", body, &SlotsKelvoClient::onAppendGiftedFacebookIdsCB);
}

void SlotsKelvoClient::getGiftedFacebookIds() {
    sendRequest("casino.giftHandler.getGiftedFacebookIds", json_object(), &SlotsKelvoClient::onGetGiftedFacebookIdsCB);
}

void SlotsKelvoClient::saveGifts(ValueVector& gifts) {
    json_t* list = json_array();
    for (const Value& gift : gifts) {
        json_t* entry = json_object();
        for (const char* key : {"requestId", "senderFacebookId", "senderFacebookName", "receiverFacebookId"}) {
            setText(entry, key, member(gift, key).asString());
        }
        // A key absent from the gift does not stop the loop: member() hands back its empty Value,
        // and what that converts to is sent.
        setInt(entry, "objType", member(gift, "objType").asInt());
        setInt(entry, "objCount", member(gift, "objCount").asInt());
        json_array_append_new(list, entry);
    }
    json_t* body = json_object();
    json_object_set_new(body, "gifts", list);
    sendRequest("casino.giftHandler.saveGifts", body, &SlotsKelvoClient::onSaveGiftsCB);
}

void SlotsKelvoClient::listGifts() {
    sendRequest("casino.giftHandler.listGifts", json_object(), &SlotsKelvoClient::onListGiftsCB);
}

void SlotsKelvoClient::collectGift(int64_t giftId) {
    json_t* body = json_object();
    setInt(body, "giftId", giftId);
    sendRequest("casino.giftHandler.collectGift", body, &SlotsKelvoClient::onCollectGiftCB);
}

// The shop lists differ by route alone: each sends an empty object and answers through its own
// event, which tells the listener which list it got.
void SlotsKelvoClient::listShopCoin() {
    sendRequest("casino.purchaseHandler.listShopCoin", json_object(), &SlotsKelvoClient::onListShopCoinCB);
}

void SlotsKelvoClient::listShopSpell() {
    sendRequest("casino.purchaseHandler.listShopSpell", json_object(), &SlotsKelvoClient::onListShopSpellCB);
}

void SlotsKelvoClient::listShopMegaBonusWheelRespin() {
    sendRequest("casino.purchaseHandler.listShopMegaBonusWheelRespin", json_object(),
                &SlotsKelvoClient::onListShopMegaBonusWheelRespinCB);
}

void SlotsKelvoClient::listShopSopWheelRespin() {
    sendRequest("casino.purchaseHandler.listShopSopWheelRespin", json_object(),
                &SlotsKelvoClient::onListShopSopWheelRespinCB);
}

// The spelling "Doulbe" runs through the route and the event; a listener has to use it, and
// changing the route string changes what the server is asked for.
void SlotsKelvoClient::listShopDoulbeXp() {
    sendRequest("casino.purchaseHandler.listShopDoulbeXp", json_object(), &SlotsKelvoClient::onListShopDoulbeXpCB);
}

void SlotsKelvoClient::listShopUnlockGoldenRich() {
    sendRequest("casino.purchaseHandler.listShopUnlockGoldenRich", json_object(),
                &SlotsKelvoClient::onListShopUnlockGoldenRichCB);
}

void SlotsKelvoClient::applyPurchase(const std::string& transactionId, const std::string& channel,
                                     const std::string& sku, const std::string& action, ValueVector& items,
                                     const std::string& signedData, const std::string& signature) {
    json_t* body = json_object();
    setText(body, "transactionId", transactionId);
    json_t* security = json_object();
    setText(security, "signedData", signedData);
    setText(security, "signature", signature);
    json_object_set_new(body, "security", security);
    setText(body, "channel", channel);
    setText(body, "sku", sku);
    setText(body, "action", action);
    // No items means no "items" key at all, unlike saveGifts(), which sends an empty array for an
    // empty list.
    if (!items.empty()) {
        json_t* list = json_array();
        for (const Value& item : items) {
            json_t* entry = json_object();
            setInt(entry, "objType", member(item, "objType").asInt());
            // Read as long long, where saveGifts() reads its objCount as an int: a count of
            // 3000000000 would not fit in 32 bits.
            setInt(entry, "objCount", member(item, "objCount").asLongLong());
            // Sent only when the item has it, so an absent percentage stays distinct from one of
            // 0. An item with objType 1 and objCount 5000 becomes {"objType":1,"objCount":5000}.
            if (item.asValueMap().count("extraPercentage")) {
                setInt(entry, "extraPercentage", member(item, "extraPercentage").asInt());
            }
            json_array_append_new(list, entry);
        }
        json_object_set_new(body, "items", list);
    }
    sendRequest("casino.purchaseHandler.applyPurchase", body, &SlotsKelvoClient::onApplyPurchaseCB);
}

// As in earnFreeSpell(), the enumerator's number is what is sent, so the values of _AdsDisplayTime
// are part of the protocol.
void SlotsKelvoClient::listAds(_AdsDisplayTime display) {
    sendRequest("casino.adsHandler.listAds", json_pack("{s:i}", "display", static_cast<int>(display)),
                &SlotsKelvoClient::onListAdsCB);
}

void SlotsKelvoClient::listAdsOutOfCoin() {
    sendRequest("casino.adsHandler.listAdsOutOfCoin", json_object(), &SlotsKelvoClient::onListAdsOutOfCoinCB);
}

void SlotsKelvoClient::listTVAds() {
    sendRequest("casino.adsHandler.listTVAds", json_object(), &SlotsKelvoClient::onListTVAdsCB);
}

void SlotsKelvoClient::joinRoom(const std::string& roomId) {
    json_t* body = json_object();
    setText(body, "roomId", roomId);
    sendRequest("casino.tournamentHandler.joinRoom", body, &SlotsKelvoClient::onJoinRoomCB);
}

void SlotsKelvoClient::quitRoom() {
    sendRequest("casino.tournamentHandler.quitRoom", json_object(), &SlotsKelvoClient::onQuitRoomCB);
}

// The reply event is "listRoomCB", without the "s" of the operation, so a listener that builds the
// name from the method would miss it.
void SlotsKelvoClient::listRooms() {
    sendRequest("casino.tournamentHandler.listRooms", json_object(), &SlotsKelvoClient::onListRoomsCB);
}

void SlotsKelvoClient::getRoomInformation() {
    sendRequest("casino.tournamentHandler.getRoomInformation", json_object(),
                &SlotsKelvoClient::onGetRoomInformationCB);
}

void SlotsKelvoClient::getRoomTop3() {
    sendRequest("casino.tournamentHandler.getRoomTop3", json_object(), &SlotsKelvoClient::onGetRoomTop3CB);
}

void SlotsKelvoClient::getRoomAllPrize() {
    sendRequest("casino.tournamentHandler.getRoomAllPrize", json_object(), &SlotsKelvoClient::onGetRoomAllPrizeCB);
}

void SlotsKelvoClient::getTournamentHistory() {
    sendRequest("casino.tournamentHandler.getTournamentHistory", json_object(),
                &SlotsKelvoClient::onTournamentHistoryCB);
}

void SlotsKelvoClient::claimTournamentPrize(int64_t recordId) {
    json_t* body = json_object();
    setInt(body, "recordId", recordId);
    sendRequest("casino.tournamentHandler.claimTournamentPrize", body, &SlotsKelvoClient::onClaimTournamentPrizeCB);
}

void SlotsKelvoClient::getUnclaimedTournamentHistoryCount() {
    sendRequest("casino.tournamentHandler.getUnclaimedTournamentHistoryCount", json_object(),
                &SlotsKelvoClient::onGetUnclaimedTournamentHistoryCountCB);
}

// Each reply member only names its event.
#define KELVO_REPLY_MEMBER(member, event)                          \
    void SlotsKelvoClient::member(engine::Node*, void* data) {     \
        dispatchRequestCallback(event, data);                      \
    }

// dispatchRequestCallback() reads no event name from the reply, so the operation is known only by
// which member was passed to sendRequest(). That is why each has a member of its own, and a new
// operation needs a line here.
KELVO_REPLY_MEMBER(onUpdateCB, "updateCB")
KELVO_REPLY_MEMBER(onBindFacebookCB, "bindFacebookCB")
KELVO_REPLY_MEMBER(onCollectCB, "collectCB")
KELVO_REPLY_MEMBER(onCollectDailyBonusCB, "collectDailyBonusCB")
KELVO_REPLY_MEMBER(onCollectSystemGiftCB, "collectSystemGiftCB")
KELVO_REPLY_MEMBER(onEarnFreeCoinCB, "earnFreeCoinCB")
KELVO_REPLY_MEMBER(onEarnFreeSpellCB, "earnFreeSpellCB")
KELVO_REPLY_MEMBER(onGetUserInformationCB, "getUserInformationCB")
KELVO_REPLY_MEMBER(onGetLevelInformationCB, "getLevelInformationCB")
KELVO_REPLY_MEMBER(onGetLeaderBoardCB, "getLeaderBoardCB")
KELVO_REPLY_MEMBER(onGetCommonConfigureCB, "getCommonConfigureCB")
KELVO_REPLY_MEMBER(onUpdateRegistrationInfoCB, "updateRegistrationInfoCB")
KELVO_REPLY_MEMBER(onAppendGiftedFacebookIdsCB, "appendGiftedFacebookIdsCB")
KELVO_REPLY_MEMBER(onGetGiftedFacebookIdsCB, "getGiftedFacebookIdsCB")
KELVO_REPLY_MEMBER(onSaveGiftsCB, "saveGiftsCB")
KELVO_REPLY_MEMBER(onListGiftsCB, "listGiftsCB")
KELVO_REPLY_MEMBER(onCollectGiftCB, "collectGiftCB")
KELVO_REPLY_MEMBER(onListShopCoinCB, "listShopCoinCB")
KELVO_REPLY_MEMBER(onListShopSpellCB, "listShopSpellCB")
KELVO_REPLY_MEMBER(onListShopMegaBonusWheelRespinCB, "listShopMegaBonusWheelRespinCB")
KELVO_REPLY_MEMBER(onListShopSopWheelRespinCB, "listShopSopWheelRespinCB")
KELVO_REPLY_MEMBER(onListShopDoulbeXpCB, "listShopDoulbeXpCB")
KELVO_REPLY_MEMBER(onListShopUnlockGoldenRichCB, "listShopUnlockGoldenRichCB")
KELVO_REPLY_MEMBER(onApplyPurchaseCB, "applyPurchaseCB")
KELVO_REPLY_MEMBER(onListAdsCB, "listAdsCB")
KELVO_REPLY_MEMBER(onListAdsOutOfCoinCB, "listAdsOutOfCoinCB")
KELVO_REPLY_MEMBER(onListTVAdsCB, "listTVAdsCB")
KELVO_REPLY_MEMBER(onJoinRoomCB, "joinRoomCB")
KELVO_REPLY_MEMBER(onQuitRoomCB, "quitRoomCB")
KELVO_REPLY_MEMBER(onListRoomsCB, "listRoomCB")
KELVO_REPLY_MEMBER(onGetRoomInformationCB, "getRoomInformationCB")
KELVO_REPLY_MEMBER(onGetRoomTop3CB, "getRoomTop3CB")
KELVO_REPLY_MEMBER(onGetRoomAllPrizeCB, "getRoomAllPrizeCB")
KELVO_REPLY_MEMBER(onTournamentHistoryCB, "getTournamentHistoryCB")
KELVO_REPLY_MEMBER(onClaimTournamentPrizeCB, "claimTournamentPrizeCB")
KELVO_REPLY_MEMBER(onGetUnclaimedTournamentHistoryCountCB, "getUnclaimedTournamentHistoryCountCB")

#undef KELVO_REPLY_MEMBER

} // namespace slots_kelvo
