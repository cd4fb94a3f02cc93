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
// tournament settlement in the played machine's room and replays the first
// non-empty store inventory of the process: owned purchases are verified
// by the server one at a time ("APPLY_ACTION_QUERY"), credited, consumed
// and reported. Engine thread only.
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

    void onQueryInventoryFinished(engine::EventCustom* event);
    // Sends the next pending purchase for verification, if any.
    void consumeIfAny();
    void onApplyPurchaseFinished(engine::EventCustom* event);
    // Whatever was consumed, the replay goes on with the next purchase.
    void onConsumeFinished(PaymentResponse* response);
    void onDisconnect(engine::EventCustom* event);
    void onKick(engine::EventCustom* event);
    void onBalanceRoom(engine::EventCustom* event);

    // Borrowed; null for the lobby and holder scenes without a machine.
    SlotTheme* theme = nullptr;
    // Handed to the connection-lost and kicked dialogs; -1 for the first lobby.
    int lobbyValue = -1;

    // The replay, one for the process: four parallel lists of the owned
    // purchases and the index of the next one to send. Filled once, never
    // emptied; the cursor only grows.
    static std::vector<std::string> pendingProductIds;
    static std::vector<std::string> pendingOrderIds;
    static std::vector<std::string> pendingPurchaseData;
    static std::vector<std::string> pendingSignatures;
    static int pendingCursor;

protected:
    GameScene();

private:
    void listen(const char* event, void (GameScene::*handler)(engine::EventCustom*));
    // Clears the played room's joined flag, then adds the dialog unless one
    // with that tag is there.
    void showConnectionDialog(bool kicked);
};

} // namespace slots_kelvo
