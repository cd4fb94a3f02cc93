#pragma once

#include "core/ObjType.h"
#include "core/Value.h"
#include "engine/base/Ref.h"
#include "server/AdsDisplayTime.h"
#include "server/ReplyConversion.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
class Node;
} // namespace engine

namespace slots_kelvo {

class GateLookupWorker;
class PomeloClient;
struct GateDocument;
struct PomeloEvent_;
struct ServerAddress;

// The one road between the game and its server. It never returns results:
// every outcome is a custom event on the engine thread whose user data is an
// autoreleased SlotsKelvoResponse (a listener that keeps one retains it).
//
// Login ("connect"): the gate document over HTTP (its URL is the setting
// KELVO_GATE_URL), the gate connection and its query, the connector
// connection, the entry and the enter-game requests, raising "resolveGateCB",
// "gateSuccessCB", "queryEntrySuccessCB", "connectorSuccessCB",
// "entrySuccessCB" and at the end, in every outcome, one "connectCB".
// Requests: one operation per server route, answered by "<operation>CB"
// ("listRoomCB" for listRooms); while not connected they send nothing and
// raise nothing. Pushes: "onDisconnect", "onKick", "onBalanceRoom", held
// while the application is in the background and announced on return.
//
// Engine thread only.
class SlotsKelvoClient : public engine::Ref, public ReplyConversion {
public:
    // Created on first use, holding its own reference; never autoreleased.
    static SlotsKelvoClient* getInstance();
    // Ends a login under way without its events: the gate lookup is
    // cancelled and the connections closed. Before the director goes, whose
    // scheduler the client's threads post to.
    static void destroyInstance();

    // The account of the next login. A null facebookId or registrationId is
    // stored as empty text.
    void setAccount(const char* deviceId, const char* facebookId, const char* registrationId);
    // Starts a login; refused without an event while one is under way or the
    // connector is connecting, working or disconnecting.
    void connect();
    // Closes both connections; pending requests are answered with
    // {"code": 500, "errMsg": "disconnect"}.
    void disconnect();

    bool isConnected() const;
    bool isConnecting() const;
    bool isConnectedToDebugServer() const { return debugServer; }

    // Background hold: pushes are held from onAppPause to onAppResume, then
    // announced in arrival order. Replies are never held.
    void onAppPause();
    void onAppResume();
    // Discards every held push without announcing it.
    void clearPendingSlotsKelvoResponse();

    // Push listeners on the connector connection.
    void bindEventListeners();
    void unbindEventListeners();
    // "onBalanceRoom" while a tournament machine is played; ignored unless connected.
    void registerBalanceRoomListener();
    void unregisterBalanceRoomListener();

    // Request operations.
    // The report of a spin or prize. Returns its number, which its
    // "updateCB" reply carries as SlotsKelvoResponse::requestNumber (so a
    // late reply is told from the answer to a newer report); 0 when nothing
    // was sent and no reply will come. The coin change and the win are
    // 64-bit: a bonus prize may pass the int range.
    std::uintptr_t update(long long coinChange, int xpChange, int levelChange, int wildSpellChange,
                          int boost5Change, int bombChange, const std::string& theme, int currentBet, int totalBet,
                          long long winCoin);
    void bindFacebook(const std::string& facebookId, const std::string& facebookEmail,
                      const std::string& facebookName);
    // The collect bonus; returns its number, which its "collectCB" reply
    // carries as SlotsKelvoResponse::requestNumber; 0 when nothing was sent.
    std::uintptr_t collect(long long coinChange, int wildSpellChange, int boost5Change, int bombChange);
    void collectDailyBonus(long long coinChange, int wildSpellChange, int boost5Change, int bombChange);
    void collectSystemGift(long long coinChange);
    void earnFreeCoin(long long coinChange);
    void earnFreeSpell(OBJTYPE type, int count);
    void getUserInformation();
    void getLevelInformation(ValueVector& levels);
    void getLeaderBoard();
    void getCommonConfigure();
    void updateRegistrationInfo(const std::string& platform, const std::string& registrationId);
    void appendGiftedFacebookIds(ValueVector& ids);
    void getGiftedFacebookIds();
    // Each element a map of "requestId", "senderFacebookId",
    // "senderFacebookName", "receiverFacebookId", "objType", "objCount".
    void saveGifts(ValueVector& gifts);
    void listGifts();
    // The gift's server id, whole.
    void collectGift(int64_t giftId);
    void listShopCoin();
    void listShopSpell();
    void listShopMegaBonusWheelRespin();
    void listShopSopWheelRespin();
    void listShopDoulbeXp();
    void listShopUnlockGoldenRich();
    // Items: maps of "objType", "objCount" and optionally "extraPercentage".
    void applyPurchase(const std::string& transactionId, const std::string& channel, const std::string& sku,
                       const std::string& action, ValueVector& items, const std::string& signedData,
                       const std::string& signature);
    void listAds(_AdsDisplayTime display);
    void listAdsOutOfCoin();
    void listTVAds();
    void joinRoom(const std::string& roomId);
    void quitRoom();
    void listRooms();
    void getRoomInformation();
    void getRoomTop3();
    void getRoomAllPrize();
    void getTournamentHistory();
    // The tournament record's server id, whole.
    void claimTournamentPrize(int64_t recordId);
    void getUnclaimedTournamentHistoryCount();

    // The wrapper's callback form: a node (unused) and a PomeloConnect_,
    // PomeloResponse_ or PomeloEvent_.
    void onGateCB(engine::Node*, void* data);
    void onQueryEntryCB(engine::Node*, void* data);
    void onConnectorCB(engine::Node*, void* data);
    void onEntryCB(engine::Node*, void* data);
    void onEnterGameCB(engine::Node*, void* data);
    void onDisconnectCB(engine::Node*, void* data);
    void onKickCB(engine::Node*, void* data);
    void onBalanceRoomCB(engine::Node*, void* data);
    void onUpdateCB(engine::Node*, void* data);
    void onBindFacebookCB(engine::Node*, void* data);
    void onCollectCB(engine::Node*, void* data);
    void onCollectDailyBonusCB(engine::Node*, void* data);
    void onCollectSystemGiftCB(engine::Node*, void* data);
    void onEarnFreeCoinCB(engine::Node*, void* data);
    void onEarnFreeSpellCB(engine::Node*, void* data);
    void onGetUserInformationCB(engine::Node*, void* data);
    void onGetLevelInformationCB(engine::Node*, void* data);
    void onGetLeaderBoardCB(engine::Node*, void* data);
    void onGetCommonConfigureCB(engine::Node*, void* data);
    void onUpdateRegistrationInfoCB(engine::Node*, void* data);
    void onAppendGiftedFacebookIdsCB(engine::Node*, void* data);
    void onGetGiftedFacebookIdsCB(engine::Node*, void* data);
    void onSaveGiftsCB(engine::Node*, void* data);
    void onListGiftsCB(engine::Node*, void* data);
    void onCollectGiftCB(engine::Node*, void* data);
    void onListShopCoinCB(engine::Node*, void* data);
    void onListShopSpellCB(engine::Node*, void* data);
    void onListShopMegaBonusWheelRespinCB(engine::Node*, void* data);
    void onListShopSopWheelRespinCB(engine::Node*, void* data);
    void onListShopDoulbeXpCB(engine::Node*, void* data);
    void onListShopUnlockGoldenRichCB(engine::Node*, void* data);
    void onApplyPurchaseCB(engine::Node*, void* data);
    void onListAdsCB(engine::Node*, void* data);
    void onListAdsOutOfCoinCB(engine::Node*, void* data);
    void onListTVAdsCB(engine::Node*, void* data);
    void onJoinRoomCB(engine::Node*, void* data);
    void onQuitRoomCB(engine::Node*, void* data);
    void onListRoomsCB(engine::Node*, void* data);
    void onGetRoomInformationCB(engine::Node*, void* data);
    void onGetRoomTop3CB(engine::Node*, void* data);
    void onGetRoomAllPrizeCB(engine::Node*, void* data);
    void onTournamentHistoryCB(engine::Node*, void* data);
    void onClaimTournamentPrizeCB(engine::Node*, void* data);
    void onGetUnclaimedTournamentHistoryCountCB(engine::Node*, void* data);

    // Announces a reply as `event`: 500 "request failed, status error" for a
    // failed status, else the converted reply (nothing for a reply without
    // JSON).
    void dispatchRequestCallback(const std::string& event, void* data);
    // Announces or holds one push.
    void dispatchEventCallback(const std::string& event, PomeloEvent_* push);

private:
    SlotsKelvoClient();
    ~SlotsKelvoClient() override;

    // Login steps.
    void onResolveGateCB(const GateDocument& document);
    void gate(const char* host, int port);
    void queryEntry();
    void connector(const char* host, int port);
    void entry();
    void enterGame();
    // Raises "connectCB" with a server failure after closing `connection`.
    void failLogin(PomeloClient* connection, const json_t* reply, const char* fallbackMessage);

    // Sends one request on the connector while the client is connected; the
    // body is released either way. The request's number (see update); 0 when
    // nothing was sent.
    std::uintptr_t sendRequest(const char* route, json_t* body,
                               void (SlotsKelvoClient::*reply)(engine::Node*, void*));
    // Hands `body` to `connection`, releasing it when nothing was sent; the
    // request's number, 0 when nothing was sent.
    std::uintptr_t requestOn(PomeloClient* connection, const char* route, json_t* body,
                             void (SlotsKelvoClient::*reply)(engine::Node*, void*));
    static constexpr const char* kTooDeepMessage = "server reply refused: nested deeper than 64 levels";
    // The converted reply, or a 500 reply when it nests too deeply; null for null JSON.
    static SlotsKelvoResponse* replyFrom(const json_t* json);
    static void raise(const std::string& event, SlotsKelvoResponse* response);
    void announceOrHold(const std::string& event, SlotsKelvoResponse* response);
    // The connector closed under a logged-in game: what a lost connection announces.
    void onConnectionLost();

    static SlotsKelvoClient* s_instance;

    PomeloClient* gateClient = nullptr;
    PomeloClient* connectorClient = nullptr;
    // The gate lookup under way, if any.
    std::unique_ptr<GateLookupWorker> gateLookup;
    std::string deviceId;
    std::string facebookId;
    std::string registrationId;
    bool debugServer = false;
    bool appActive = true;
    std::mutex pendingMutex;
    std::vector<std::string> pendingEventNames;
    std::vector<SlotsKelvoResponse*> pendingResponses;

    // "disconnect" and "onKick" are listened to: the game is logged in.
    bool _pushListenersBound = false;};

} // namespace slots_kelvo
