#pragma once

#include "app/GameScene.h"
#include "app/OfferPictures.h"
#include "engine/math/Vec2.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Armature;
class EventCustom;
class Label;
class Node;
class NotificationPayload;
} // namespace engine

namespace slots_kelvo {

class Ads;
class DialogLayer;
class SlotTheme;
class SpinResult;

// The scene of one machine: the reel layer, the control bar and the line
// layer, with the play screen's dialogs, offers and bonus buttons. At most
// one exists at a time; it sets up PlayScreenState on construction and
// leaves it for the next machine on destruction. Every dialog of the play
// screen is opened here, on a notification (PlaySceneDialogs.cpp), and is
// added to the scene itself. Engine thread only.
class PlayScene : public GameScene {
public:
    static constexpr int LINE_LAYER_TAG = 104;
    static constexpr int LINE_LAYER_Z = 5;
    static constexpr int MASCOT_Z = 3;
    static constexpr int BONUS_BUTTON_Z = 4;
    static constexpr int DIALOG_Z = 16;
    static constexpr int OFFER_Z = 17;
    static constexpr int BUSY_DIALOG_TAG = 103;
    static constexpr int LIVE_END_DLG_TAG = 114;

    // The autoreleased scene of `theme` (the controller's machine of the
    // same tag when there is one), ready to run; `lobbyValue` goes back to
    // the lobby when the player leaves. Null when it cannot be built.
    static PlayScene* createScene(SlotTheme* theme, int lobbyValue);
    // Autoreleased, or null when init fails.
    static PlayScene* create();

    ~PlayScene() override;
    void onEnter() override;
    void onExit() override;
    using GameScene::init;
    bool init() override;

    // Leaves the machine's state behind (quitting set, room left, resources
    // unloaded, pushed scenes popped); the caller then replaces the scene.
    static void prepareToQuit();
    // "MSG_LOGIN" and "MSG_LOGOUT": leave for the lobby, which logs in, or
    // shows the busy dialog and logs out.
    void login(const engine::NotificationPayload& payload);
    void logout(const engine::NotificationPayload& payload);

    // The openers, one per notification, in the order they are observed.
    // Dialogs go to DIALOG_Z; a dialog that cannot be opened yet logs it.
    void showSpellShop(const engine::NotificationPayload& tab);
    void showCoinShop(const engine::NotificationPayload& source);
    void showOutofCoinAd(const engine::NotificationPayload& payload);
    void showPayTable(const engine::NotificationPayload& payload);
    // The free-spin summary of the session's last result (the object).
    void showFreeEndDlg(const engine::NotificationPayload& result);
    // The machine the new level unlocked (the object).
    void showGameUnlockedDlg(const engine::NotificationPayload& unlocked);
    void showSettingsDlg(const engine::NotificationPayload& payload);
    void showSpellInfo(const engine::NotificationPayload& payload);
    // The mascot casts and sends a light to each cell turned wild; each
    // light bursts on its cell. The reel layer hears "MSG_ON_MAGICLIGHT_BOMB"
    // when to show the wilds and "MSG_ON_WILD_ANIMATION_END" when it is over,
    // once each. With no cell to change (the armed wild spell covers them
    // all) only the end is posted, at once; on a machine without a mascot
    // both are, at once (WildMagic.cpp).
    void showWildMagic(const engine::NotificationPayload& result);
    // The lights of the casting, 1.0 s after it began.
    void showMagicLight(SpinResult* result);
    // The clockwise rotation, in degrees, that turns a light drawn along +x
    // from `from` toward `to`.
    static float calculateMagicLightAngle(const engine::Vec2& from, const engine::Vec2& to);
    void showRateUs(const engine::NotificationPayload& payload);
    void showLoading(const engine::NotificationPayload& payload);
    void hideLoading(const engine::NotificationPayload& payload);
    // Removes the busy dialog, then opens the tournament result unless one is open.
    void showLiveEndDlg(const engine::NotificationPayload& payload);
    void showLiveExpiredDlg(const engine::NotificationPayload& payload);
    // The picture of the rewarded-video outcome (the object).
    void showFreeCoinFailedDlg(const engine::NotificationPayload& outcome);

    // The non-closable busy dialog, tag BUSY_DIALOG_TAG; each removal
    // (hideBusyDialog) takes one away, whoever added it.
    void addBusyDialog();
    void hideBusyDialog();
    // "listAdsOutOfCoinCB": the server's out-of-coins offer.
    void onListAdsCallback(engine::EventCustom* event);

    // Fades the free-spell button in (`shown`) or out; the spell panel hides
    // it while the panel is open. Nothing without the button.
    void toggleFreeSpell(bool shown);


    // --- The out-of-coins offer (PlaySceneOutOfCoins.cpp) ----------------------
    //
    // The server is asked for an offer each time the coins run out until it
    // gives one; the scene keeps that offer for its life, its picture in the
    // offer-picture folder (OfferPictures), and shows it each time again.
    // Whatever fails ends in the plain out-of-coins dialog, and the next
    // refusal of a spin tries again what failed.

    // Shows the offer at once when its picture is stored, else fetches it
    // behind the busy dialog.
    void downloadAd(Ads* offer);
    void onAdDownloaded(OfferPictures::Result result, const std::string& path);
    // The picture of `offer` is at `path`: the busy dialog goes, the offer shows.
    void onAdDownloadSuccess(Ads* offer, const std::string& path);
    // The busy dialog goes and the plain out-of-coins dialog shows.
    void showOutofCoinDlg(const engine::NotificationPayload& payload);

    // --- Bonus buttons and video rewards (PlaySceneBonusButtons.cpp,
    // PlaySceneVideoRewards.cpp) ---------------------------------------------

    // The collect countdown's one-second step; the label never shows less than 0.
    void updateCollectCountdown(float elapsed);

    // Milliseconds until the play screen's collect bonus is ready; 0 ready.
    int collectCountdown = 0;
    engine::Armature* mascot = nullptr;
    // One reference, held for the scene's life once the server gave an offer.
    Ads* outOfCoinOffer = nullptr;
    unsigned int exitTime = 0;
    engine::Armature* collectButton = nullptr;
    engine::Label* collectCountdownLabel = nullptr;
    unsigned int freeCoinsPressTime = 0;
    engine::Armature* freeCoinsButton = nullptr;
    unsigned int freeSpellPressTime = 0;
    engine::Armature* freeSpellButton = nullptr;
    int pendingSpellType = -1;
    // The coins asked for by the last free-coin or collect request.
    long long pendingFreeCoins = 0;
    engine::Node* coinFlySource = nullptr;

protected:
    PlayScene();

private:
    void observeOpeners();
    void listenToServer();
    void addMascot();
    // Adds `dialog` at DIALOG_Z (nothing when null); false when there was none.
    bool addDialog(DialogLayer* dialog, int tag = engine::Node::INVALID_TAG);
    // The time the live room's countdown stood still while the scene was off the stage.
    void chargeRoomTimeAway();
    void showSpellGiftOnce();
    // The one line a dialog or effect of a later build leaves in its place.
    static void cannotOpenYet(const char* what);
    // The configured collect period of the play screen, in milliseconds.
    static int collectPeriodMs();

    // Adds the offer's dialog at OFFER_Z; the plain dialog when it cannot be built.
    void showOffer(Ads* offer);

    // The three buttons beside the reels, on machines not played in a tournament.
    void addBonusButtons();
    void addCollectButton(float scale);
    void collect();
    void playFreeCoins();
    void playFreeSpell();

    // The rewards of the videos and the server's replies, on every machine.
    void listenForRewards();
    // Asks the server for `baseCoins` at the level's multiple, behind the busy dialog.
    void askForFreeCoins(long long baseCoins, engine::Node* flySource);
    void onFreeSpellReward();
    void onEarnFreeCoinCB(engine::EventCustom* event);
    void onEarnFreeSpellCB(engine::EventCustom* event);
    // A refused collect: the countdown and the stored collect time go back.
    void giveCollectBack();
    void flyCoinsFrom(engine::Node* source);

    // While a collect's reply is awaited: the stored collect time before it.
    std::optional<std::string> refundableCollect;
    // Callbacks of downloads check it: the scene may be gone when they come.
    std::shared_ptr<const int> liveness = std::make_shared<const int>(0);
};

} // namespace slots_kelvo
