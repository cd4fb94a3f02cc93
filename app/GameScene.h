#pragma once

#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace engine {
class EventCustom;
} // namespace engine

namespace slots_kelvo {

class PaymentResponse;
class SlotTheme;

// The scene every screen runs in; the lobby and play scenes derive from it,
// the loading layer and the bonus games sit in a plain one. While it is the
// running scene it opens the connection-lost and kicked dialogs, stores a
// tournament settlement in the played machine's room and replays the
// purchases the store still holds: whenever billing is ready and the server
// connection comes up (either order) it asks the store for them, and has
// each verified by the server ("APPLY_ACTION_QUERY"), credited once and
// consumed, one at a time (GameScenePurchaseReplay.cpp). Engine thread only.
class GameScene : public engine::Scene {
public:
    static constexpr const char* APPLY_ACTION_QUERY = "APPLY_ACTION_QUERY";
    static constexpr int NETWORK_ERROR_DLG_TAG = 100000;
    static constexpr int NETWORK_ERROR_DLG_Z = 18;
    static constexpr int KICKED_DLG_TAG = 100001;
    static constexpr int KICKED_DLG_Z = 19;

    // An autoreleased scene of `theme` (borrowed, may be null), or null
    // when init fails.
    static GameScene* create(SlotTheme* theme, int lobbyValue);

    ~GameScene() override;
    using engine::Scene::init;
    virtual bool init(SlotTheme* theme, int lobbyValue);

    // Takes the store's owned purchases when no replay is under way.
    void onQueryInventoryFinished(engine::EventCustom* event);
    // Sends the next pending purchase for verification, unless one is under
    // way or the server is not connected (it goes out once it is).
    void consumeIfAny();
    void onApplyPurchaseFinished(engine::EventCustom* event);
    // The consume of the purchase under way ends it, consumed or not (the
    // server has credited it); the replay goes on with the next one.
    void onConsumeFinished(PaymentResponse* response);
    // "connectCB": with the connection up, a verification lost with the old
    // connection goes out again, and a replay not under way asks the store.
    void onConnected(engine::EventCustom* event);
    // "onPaymentReady": billing came up after the connection.
    void onPaymentReady(engine::EventCustom* event);
    void onDisconnect(engine::EventCustom* event);
    void onKick(engine::EventCustom* event);
    // "onBalanceRoom": the settlement of the played room, taken while the
    // room plays or waits for it (live state 1 or 2) and only when its
    // "roomLivingId" is the room's id; stored, then "MSG_ON_LIVE_ROOM_BALANCE".
    void onBalanceRoom(engine::EventCustom* event);

    // Borrowed; null for the lobby and holder scenes without a machine.
    SlotTheme* theme = nullptr;
    // Handed to the connection-lost and kicked dialogs; -1 for the first lobby.
    int lobbyValue = -1;

    // Where the purchase at the cursor stands.
    enum class ReplayStep { WAITING, VERIFYING, CONSUMING };

    // The replay, one for the process: four parallel lists of the owned
    // purchases of the last inventory taken, the index of the purchase under
    // way (or next), and its step. A new inventory is taken only once every
    // purchase of the last one is done (cursor at the end).
    static std::vector<std::string> pendingProductIds;
    static std::vector<std::string> pendingOrderIds;
    static std::vector<std::string> pendingPurchaseData;
    static std::vector<std::string> pendingSignatures;
    static int pendingCursor;
    static ReplayStep replayStep;

protected:
    GameScene();

private:
    void listen(const char* event, void (GameScene::*handler)(engine::EventCustom*));
    static bool isReplaying();
    // Asks the store for its owned purchases when it and the server are both
    // up and no replay is under way.
    static void queryInventoryWhenReady();
    // The purchase at the cursor is done: on to the next.
    void nextPurchase();
    // Clears the played room's joined flag, then adds the dialog unless one
    // with that tag is there.
    void showConnectionDialog(bool kicked);
};

} // namespace slots_kelvo
