#pragma once

#include "app/GameScene.h"
#include "app/PendingAction.h"

#include <functional>
#include <memory>

namespace vorn {
namespace facebook {
class Session;
} // namespace facebook
} // namespace vorn

namespace engine {
class EventCustom;
class EventListenerKeyboard;
class NotificationPayload;
} // namespace engine

namespace slots_kelvo {

class DialogLayer;
class LobbyHouseAds;

// The lobby's scene: it hosts the lobby's dialogs and runs what happens to
// the player on each arrival (gifts from the social network's requests when
// a session is open, the upgrade prompt, the social-connect tip, the house
// ads, the daily bonus), answers the back key with the exit dialog, turns a
// rewarded video into coins and plays the lobby music. The main layer
// (LobbyMainLayer, its child with tag MAIN_LAYER_TAG) carries what the
// player touches. A new scene is built for every arrival. Engine thread only.
//
// Its behaviours live beside this file: the arrival sequence in
// LobbyArrival.cpp, the dialogs and the back key in LobbySceneDialogs.cpp,
// the rewarded videos in LobbyFreeCoins.cpp, the house ads in LobbyHouseAds, login and logout in
// LobbySocial.cpp, binding the social account in SocialBinding.cpp, the
// social requests turned into gifts in SocialRequests.cpp.
class LobbyScene : public GameScene {
public:
    static constexpr int MAIN_LAYER_TAG = 1000001;
    // The busy dialog's tag, the lobby's own: no other dialog carries it.
    static constexpr int BUSY_DIALOG_TAG = 1000015;
    // The gifts dialog's tag, apart from the busy dialog's, so that closing
    // the busy dialog never closes the gifts.
    static constexpr int GIFTS_DIALOG_TAG = 1000016;
    static constexpr int DIALOG_Z = 16;
    static constexpr int OFFER_Z = 17;
    // The revision of this app; a newer one on the server asks for an upgrade.
    static constexpr int APP_REVISION = 1235;
    // The schedule key of the delayed logout of PENDING_ACTION_LOGOUT.
    static constexpr const char* LOGOUT_KEY = "disconnect";
    static constexpr float LOGOUT_DELAY = 1.0f;

    // An autoreleased scene that starts the arrival for `action`, or null.
    // Its mode value is LobbyState::entryValue, which must be set before.
    static LobbyScene* create(PendingAction action);

    ~LobbyScene() override;
    using GameScene::init;
    virtual bool init(PendingAction action);
    void onEnter() override;
    void onExit() override;

    // Runs `step` with this scene, later, only while this very scene lives:
    // a reply that comes for a lobby that is gone reaches nothing, even
    // once another lobby has been built. `Args` are the arguments of the
    // later call, after the scene: whileAlive<HttpClient*, HttpResponse*>(
    // [](LobbyScene* scene, HttpClient*, HttpResponse*) {...}).
    template <typename... Args, typename Step> std::function<void(Args...)> whileAlive(Step step) const {
        return [alive = std::weak_ptr<LobbyScene*>(lifeline), step = std::move(step)](Args... args) {
            const std::shared_ptr<LobbyScene*> held = alive.lock();
            if (held && *held) {
                step(*held, args...);
            }
        };
    }

    // --- The arrival sequence (LobbyArrival.cpp) ---------------------------

    // Step 5 on ("MSG_LOAD_LOBBY" and the end of the gift listing): the
    // upgrade prompt when the server has a newer revision, else the tip
    // (first lobby only) or the house ads.
    void startLobbyLoading(const engine::NotificationPayload& payload);
    // "MSG_SHOW_FB_DLG": the social-connect tip when due; object 1 when the
    // gifts dialog closed (then nothing more follows the tip).
    void showFacebookTipDlgIfNeed(const engine::NotificationPayload& afterGifts);
    // "MSG_LOAD_ADS": asks for the house ads with the display time of the
    // object, else 0 for the first lobby and 1 back from a machine.
    void loadAds(const engine::NotificationPayload& displayTime);
    // The house ads are in: closes the busy dialog, refreshes the gift badge
    // and shows the ads on a later frame. Every way out of loadAds ends here.
    void onLobbyLoadingEnd();
    // "MSG_SHOW_NEXT_ADS": the next house ad, or, the queue done, the daily
    // bonus when one is waiting, at most once per arrival.
    void showAdIfNeed(const engine::NotificationPayload& payload);
    // "MSG_SHOW_ADS" (object: the Ads record): that ad's offer dialog.
    void showAd(const engine::NotificationPayload& ad);
    void onListGiftCallback(engine::EventCustom* event);
    void onListAdsCallback(engine::EventCustom* event);

    // --- Dialogs and the back key (LobbySceneDialogs.cpp) ------------------

    void onDialogShown(const engine::NotificationPayload& payload);
    void onDialogDismissed(const engine::NotificationPayload& payload);
    // "MSG_SHOW_LOADING": the busy dialog, closable when the object is an
    // integer above 0; nothing while one is shown.
    void showLoading(const engine::NotificationPayload& closable);
    // "MSG_DISMISS_LOADING": closes the busy dialog, if any.
    void dismissLoading(const engine::NotificationPayload& payload);
    void showLoading(bool closable);
    void dismissLoading();
    void showSpellShop(const engine::NotificationPayload& payload);
    // Object: the source text.
    void showCoinShop(const engine::NotificationPayload& source);
    // Object: the rewarded video's outcome.
    void showFreeCoinFailedDlg(const engine::NotificationPayload& outcome);
    void showSopInfoDlg(const engine::NotificationPayload& payload);
    void showRateUs(const engine::NotificationPayload& payload);
    void showBuySingleItem(const engine::NotificationPayload& item);
    void showUpgradeDlg(const engine::NotificationPayload& payload);
    void showExitDlg();
    // Adds `dialog` at `z` (nothing when null); false when there was none.
    bool addDialog(DialogLayer* dialog, int z = DIALOG_Z, int tag = engine::Node::INVALID_TAG);

    // --- Rewarded videos (LobbyFreeCoins.cpp) ------------------------------

    // A video of "freecoin_lobby" or "coinshop" paid out: the server credits it.
    void onFreeCoinRewarded(engine::EventCustom* event);
    void onEarnFreeCoin(engine::EventCustom* event);
    // A video ended without paying out: the reward-rejected picture.
    void onFreeCoinRefused(engine::EventCustom* event);

    // --- Social login and logout (LobbySocial.cpp) -------------------------

    // "MSG_LOGIN": opens the social session with the platform's login.
    void login(const engine::NotificationPayload& payload);
    // "MSG_LOGOUT": closes the open session, forgets the social account and
    // its gifts, disconnects and loads a new lobby.
    void logout(const engine::NotificationPayload& payload);
    // The delayed step of PENDING_ACTION_LOGOUT: the logout, or, when no
    // session is open any more, the arrival of a lobby without one.
    void logoutOnArrival();
    // The social network's invitation to friends who do not play yet; the
    // gifts dialog and the leaderboard invite through the same dialog.
    static void inviteFriends();

    // --- Binding the social account (SocialBinding.cpp) --------------------

    // "FacebookLoginStatusChangedNotification": a session that opened
    // without a known user fetches it, behind the busy dialog; a permission
    // answer posts the score, or remembers that the player declined.
    void onSessionStateChanged(engine::EventCustom* event);
    // "FacebookUserDetailDidFetchNotification": a new social account is
    // bound to the game account, a bound one fetches its requests; a
    // failure closes the session and lets the arrival go on without it.
    void onUserDetailFetched(engine::EventCustom* event);
    // "bindFacebookCB": the social id is kept; then either a new login (the
    // account belongs to another game account) or the bonus, the score or
    // the permission, and the requests.
    void onFacebookBinded(engine::EventCustom* event);

    // --- Requests as gifts (SocialRequests.cpp) -----------------------------

    // "FacebookRequestsDidFetchNotification": the requests become gifts, or
    // the gifts are listed at once when fetching failed.
    void onRequestsDidFetch(engine::EventCustom* event);
    // The requests were fetched: the stored gifts this game made for the
    // player go to the server ("saveGifts"); without one the gifts are listed.
    void onRequestsFetched();
    // "saveGiftsCB": the requests the server stored are deleted on the
    // social network and on the device; then the gifts are listed.
    void onGiftSaved(engine::EventCustom* event);

    // Clock reading (Utils::nowInMilli) when the scene last left the stage; 0 none.
    long long leaveTime = 0;
    bool entryVideoShown = false;

    // This arrival's house ads: the queue, its pictures and the daily bonus after it.
    const LobbyHouseAds& getHouseAds() const { return *houseAds; }

protected:
    LobbyScene();

private:
    void observeNotifications();
    void listenToEvents();
    void listen(const char* event, void (LobbyScene::*handler)(engine::EventCustom*));
    void addBackKeyListener();
    // Step 1 of an arrival without a pending action.
    void startArrival();
    // The player's level as the social score when the session may publish,
    // else the publish permission asked for unless the player declined it.
    static void postScoreOrAskToPublish(vorn::facebook::Session* session);
    // The machines' open-to-all countdowns, every second while the scene runs.
    void countingDown(float dt);

    std::unique_ptr<LobbyHouseAds> houseAds;
    // Shared with the steps and replies that may come after the scene is
    // gone: null once it is (see whileAlive).
    std::shared_ptr<LobbyScene*> lifeline = std::make_shared<LobbyScene*>(this);
};

} // namespace slots_kelvo
