#pragma once

#include "app/PendingAction.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ListView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class EventCustom;
class Label;
class MenuItem;
class MenuItemImage;
class NotificationPayload;
class ProgressTimer;
class Ref;
class Sprite;
class Layout;
} // namespace engine

namespace slots_kelvo {

class Gift;
class LobbyScene;
class OnsaleBanner;
class SlotTheme;

// Everything the player touches in the lobby: the machine list, the top bar
// (settings, gifts, coin store, the experience bar with the level, the coin
// counter), the collect bar (collect button, leaderboard or social-connect
// button, tournament button), the gift and tournament badges and the
// on-sale banner of a house ad that counts down. It is the
// lobby scene's child with tag LobbyScene::MAIN_LAYER_TAG. Engine thread only.
//
// Its construction is here; its behaviours live beside it: the buttons and
// badges in LobbyMainLayerButtons.cpp, the machine list and entering a
// machine in MachineList.cpp, the collect bonus in CollectBonus.cpp, the
// coin counter in CoinCounter.cpp.
class LobbyMainLayer : public engine::Layer {
public:
    static constexpr int COIN_SHOP_TAG = 1000002;
    static constexpr int SETTINGS_TAG = 1000003;
    static constexpr int SOCIAL_TAG = 1000005;
    static constexpr int GIFTS_TAG = 1000006;
    static constexpr int COLLECT_TAG = 1000007;
    static constexpr int TOURNAMENT_TAG = 1000014;
    static constexpr int DIALOG_Z = 16;
    // The name of the machine list, a child of the layer; its items are in
    // catalogue order, each named after its machine's tag.
    static constexpr const char* MACHINE_LIST_NAME = "machine_list";
    // The collect count from which the collect button opens the collect wheel.
    static constexpr int WHEEL_COLLECT_COUNT = 4;

    // Stores `lobbyValue` in LobbyState::entryValue, then builds the lobby
    // scene for `action` with a new layer as its child. Autoreleased, or null.
    static LobbyScene* createScene(int lobbyValue, PendingAction action);
    // Autoreleased, or null when init fails.
    static LobbyMainLayer* create();

    ~LobbyMainLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The single handler of every button, by the item's tag.
    void btnCallback(engine::Ref* sender);

    // --- Badges and the social button (LobbyMainLayerButtons.cpp) ----------

    // "MSG_ON_GIFT_LOADED": builds the gift badge if needed, then its count.
    void onGiftLoaded(const engine::NotificationPayload& payload);
    // The gift badge shows the gifts and the system gift when available.
    void updateGiftCount();
    void onTournamentCount(engine::EventCustom* event);
    // The leaderboard pictures while a session is open, else the social-connect ones.
    void updateFbMenuItem();
    // "MSG_APP_RESUME" (object: the milliseconds away): the collect time
    // loses them; the on-sale banner takes them off its ad itself.
    void onAppResume(const engine::NotificationPayload& away);

    // --- The machine list (MachineList.cpp) ---------------------------------

    // One item of the list: the machine's picture with its lock or download mark.
    engine::Widget* createListItem(const std::string& tag, float width, float height, float scale);
    // The list's selection listener: a tap released on a machine opens it.
    void selectedItemEvent(engine::Ref* list, engine::ListView::EventType type);
    // With `checkPackage`, a machine whose package is missing or outdated
    // first offers the download; otherwise the machine is entered, once.
    void goToTheme(SlotTheme* theme, bool checkPackage);
    // Installs the machine's search paths and starts its loading screen.
    static void loadTheme(SlotTheme* theme);
    // The gift's free spins go with the next machine the player enters.
    void collectFreeSpin(Gift* gift);
    // Whether the machine opens on a tap, whatever its package.
    static bool isOpenToPlayer(const SlotTheme& theme);
    // The list item of the catalogue entry `index`, or null.
    engine::Widget* getMachineEntry(int index) const;
    engine::ListView* getMachineList() const { return machineList; }

    // --- The collect bonus (CollectBonus.cpp) -------------------------------

    // The button, the countdown and its schedule follow the player record.
    void updateCollectState();
    void updateCollectTime(float dt);
    void onCollectTapped();
    void onCollectCallback(engine::EventCustom* event);

    // --- The coin counter (CoinCounter.cpp) ---------------------------------

    // Adds `delta` to the counter's target and counts toward it.
    void updateShowingCoin(int64_t delta, bool playSound);
    void updateCoinLabelStep(float dt);
    // Counts toward the coins the server stored for the player.
    void countToPlayerCoins(bool playSound);
    // "MSG_UPDATE_SHOWING_COIN" (object: the coins, a 64-bit integer).
    void onUpdateShowingCoin(const engine::NotificationPayload& coins);
    // "MSG_COIN_PURCHASED_OK" (object: the coin increase).
    void onCoinPurchased(const engine::NotificationPayload& coins);
    // "MSG_ON_FREECOIN_APPLIED": the server credited a rewarded video.
    void onFreeCoinApplied(const engine::NotificationPayload& payload);
    // The three spell-count notifications: only the collect state.
    void onSpellPurchased(const engine::NotificationPayload& payload);
    // The coin flight of a social-binding bonus.
    void showFbCoinAnimation();
    // The amount added each frame while counting from `shown` to `target`:
    // a hundredth of the difference, truncated, at least one coin.
    static int64_t coinStepFor(int64_t shown, int64_t target);

    engine::Label* coinLabel = nullptr;
    engine::ProgressTimer* expBar = nullptr;
    int64_t shownCoins = 0;
    int64_t coinStep = 0;
    int64_t targetCoins = 0;
    engine::MenuItemImage* giftsItem = nullptr;
    engine::MenuItemImage* socialItem = nullptr;
    engine::MenuItemImage* collectItem = nullptr;
    engine::Label* collectLabel = nullptr;
    engine::Label* giftBadgeLabel = nullptr;
    bool enteringMachine = false;
    engine::Sprite* tournamentBadge = nullptr;
    engine::Label* tournamentBadgeLabel = nullptr;
    bool tournamentOpened = false;
    engine::Layout* freeSpinTopBand = nullptr;
    engine::Layout* freeSpinBottomBand = nullptr;
    // Takes its ads from "MSG_SHOW_ONSALE_ADS" and the time away from "MSG_APP_RESUME".
    OnsaleBanner* onsaleBanner = nullptr;

private:
    LobbyMainLayer();

    static int computeFocusIndex();
    engine::MenuItemImage* makeButton(const char* normal, const char* pressed, int tag, const char* disabled = "");
    void buildMachineList(const engine::Size& visible);
    // The buttons of the bars, in the order of the layer's menu; null where a
    // button could not be made.
    std::vector<engine::MenuItem*> buildTopBar(const engine::Size& visible);
    std::vector<engine::MenuItem*> buildCollectBar(const engine::Size& visible);
    void buildExpBar(float x, float rowY);
    void buildCoinCounter(float x, float rowY);
    void buildGiftBadge();
    void listenToEvents();
    engine::Layout* makeFreeSpinBand(const engine::Size& visible, bool top);

    engine::ListView* machineList = nullptr;
};

} // namespace slots_kelvo
