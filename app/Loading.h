#pragma once

#include "app/PendingAction.h"
#include "app/ThemePackageObserver.h"
#include "engine/scene/Layer.h"

#include <memory>
#include <string>

namespace engine {
class EventCustom;
class Label;
class ProgressTimer;
} // namespace engine

namespace slots_kelvo {

class DialogLayer;
class SlotTheme;
class ThemePackageDownloader;

// The loading screen: a picture, a progress bar with a rotating tip, and
// the road from one screen to the next. Created without a machine it loads
// the lobby: the common resources of "preloadres.json", the social step,
// the login, the level table and the common configuration, then the lobby
// (or the machine it was given). Every screen change goes through goToLobby
// and goToTheme. Engine thread only, but for onError, which only posts.
class Loading : public engine::Layer, public ThemePackageObserver {
public:
    static constexpr int NETWORK_ERROR_DLG_TAG = 100000;
    static constexpr int NETWORK_ERROR_DLG_Z = 18;
    static constexpr int DIALOG_Z = 16;
    static constexpr const char* PRELOAD_RES_FILE = "preloadres.json";

    // An autoreleased layer: lobby mode without a machine (borrowed), machine
    // mode with one. Null when init fails.
    static Loading* create(SlotTheme* theme);

    // Leave the running screen for a lobby loading; with a machine, that
    // machine is loaded again after the login.
    static void goToLobby(int lobbyValue, SlotTheme* theme, PendingAction action);
    // Leave the running screen for the loading of `theme`.
    static void goToTheme(SlotTheme* theme, int lobbyValue);
    // Drops the resources "preloadres.json" lists under `listName`.
    static void unloadResource(const std::string& listName);

    // Frozen for good once "onKick" or "onDisconnect" came; every new layer clears it.
    static bool isLoadingStopped() { return loadingStopped; }

    ~Loading() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void loadLobby(int lobbyValue, SlotTheme* theme, PendingAction action);
    void loadTheme(SlotTheme* theme, int lobbyValue);
    void initProgress();
    // The two answers of the social reconnect prompt.
    void retryFbConnect();
    void skipFbConnect();

    // From the package downloader or a failed reply; may run on a worker
    // thread, so it only posts the dialog.
    void onError(ThemePackageError error) override;

    // What the bar shows now, 0 to 100.
    int getLobbyProgress() const { return lobbyProgress; }

private:
    Loading() = default;
    explicit Loading(SlotTheme* machine);

    // A new base game scene holding a new layer replaces the running scene; returns the layer.
    static Loading* showInNewScene(SlotTheme* sceneTheme, int lobbyValue, SlotTheme* layerTheme);

    // Lobby mode.
    void loadLobbyLocalRes();
    void onLobbyLocalResLoaded();
    void onLobbyProgress();
    void tryFbConnect();
    void tryConnect(const std::string& facebookId);
    void listenToLobbyEvents();
    void onLoginStep(engine::EventCustom* event);
    void onConnect(engine::EventCustom* event);
    void onGetUserInformation(engine::EventCustom* event);
    void onGetLevelInformation(engine::EventCustom* event);
    void onGetCommonConfigure(engine::EventCustom* event);
    void onPaymentReady(engine::EventCustom* event);
    void onUserDetailFetched(engine::EventCustom* event);
    void onConnectionEnded(engine::EventCustom* event);
    // Adds to loginWeight, at most 30: true when the reply was a success.
    bool countLoginStep(const engine::EventCustom* event);

    void updateProgress(int percent);
    // The bar update posted on a change: shows what the total is when it runs.
    void showLobbyProgress();
    void updateTip();
    // Runs `step` at the start of a later frame, unless the layer is gone by then.
    void post(void (Loading::*step)());
    void switchScene();
    void showNetworkError();
    // A tag below 0 leaves the dialog's own.
    void showDialogOnParent(DialogLayer* dialog, int z, int tag);

    static bool loadingStopped;

    bool exiting = false;
    bool isLobby = true;
    int lobbyValue = -1;
    PendingAction pendingAction = PENDING_ACTION_NONE;
    std::string storagePath;
    engine::Label* percentLabel = nullptr;
    engine::Label* downloadingLabel = nullptr;
    engine::Label* tipLabel = nullptr;
    engine::ProgressTimer* progressBar = nullptr;
    int lobbyProgress = 0;
    int commonConfigWeight = 0;
    int lobbyResWeight = 0;
    int lobbyResTotal = 0;
    int lobbyResLoaded = 0;
    int lobbyStartWeight = 0;
    int loginWeight = 0;
    int lobbyQueuedWeight = 0;
    // Borrowed.
    SlotTheme* theme = nullptr;
    int themeProgress = 0;
    int themeConfigWeight = 0;
    int themeResWeight = 0;
    int themeResTotal = 0;
    int themeResLoaded = 0;
    int packageWeight = 0;
    int giftWeight = 0;
    int liveRoomWeight = 0;
    // Owns one reference once a machine package download starts.
    ThemePackageDownloader* downloader = nullptr;
    int downloadStartTime = 0;
    // Shared with posted steps and resource loads: null once the layer is
    // gone, so that late ones do nothing. Nothing else keeps the layer alive.
    std::shared_ptr<Loading*> lifeline = std::make_shared<Loading*>(this);
};

} // namespace slots_kelvo
