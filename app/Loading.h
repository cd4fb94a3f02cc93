#pragma once

#include "app/PendingAction.h"
#include "app/ThemePackageObserver.h"
#include "engine/scene/Layer.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class WorkerToken;
class EventCustom;
class NotificationPayload;
class Label;
class ProgressTimer;
} // namespace engine

namespace slots_kelvo {

class DialogLayer;
class PreloadResources;
class SlotTheme;
class ThemePackageDownloader;
struct ThemeConfigDownload;

// The loading screen: a picture, a progress bar with a rotating tip, and
// the road from one screen to the next. Created without a machine it loads
// the lobby: the common resources of "preloadres.json", the social step,
// the login, the level table and the common configuration, then the lobby
// (or the machine it was given). Created with a machine it loads that
// machine: its configuration (fetched on a worker), its package when none or
// an older one is installed, its free-spin gift, its resources and its
// tournament room, then the play scene. Every screen change goes through
// goToLobby and goToTheme. Engine thread only, but for onError, which only posts.
class Loading : public engine::Layer, public ThemePackageObserver {
public:
    static constexpr int NETWORK_ERROR_DLG_TAG = 100000;
    static constexpr int NETWORK_ERROR_DLG_Z = 18;
    static constexpr int DIALOG_Z = 16;
    static constexpr const char* PRELOAD_RES_FILE = "preloadres.json";
    // Posted by the download-failed dialog's try-again button.
    static constexpr const char* MSG_RETRY_DOWNLOAD = "MSG_RETRY_DOWNLOAD";
    static constexpr unsigned int PACKAGE_CONNECTION_TIMEOUT = 30;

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
    // Starts the machine loading of `theme` (borrowed; the catalogue keeps it).
    void loadTheme(SlotTheme* theme, int lobbyValue);
    void initProgress();
    // The two answers of the social reconnect prompt.
    void retryFbConnect();
    void skipFbConnect();

    // From the package downloader or a failed reply; may run on a worker
    // thread, so it only posts the dialog.
    void onError(ThemePackageError error) override;
    // Package download percentage and success, from the downloader.
    void onProgress(int percent) override;
    // The package is in place: installed, or current already.
    void onSuccess() override;

    // What the bar shows now, 0 to 100, in lobby and in machine mode.
    int getLobbyProgress() const { return lobbyProgress; }
    int getThemeProgress() const { return themeProgress; }
    // The machine's download folder, "" until a machine loading starts.
    const std::string& getStoragePath() const { return storagePath; }

private:
    Loading() = default;
    explicit Loading(SlotTheme* machine);

    // A new base game scene holding a new layer replaces the running scene; returns the layer.
    static Loading* showInNewScene(SlotTheme* sceneTheme, int lobbyValue, SlotTheme* layerTheme);

    // The lists of "preloadres.json" a loading queues, in list order per kind.
    struct LocalResources {
        std::vector<std::string> images, armatures, sheets, textures, music, effects;
        // The loads that are counted: images, armatures and sheets.
        int counted() const { return static_cast<int>(images.size() + armatures.size() + sheets.size()); }
    };
    // Appends the entries of member `listName` + "_" + `kind`.
    static void getVectorStringFromJson(const PreloadResources& document, std::vector<std::string>& list,
                                        const std::string& listName, const std::string& kind);
    static LocalResources readLocalRes(const std::vector<std::string>& listNames);
    // Queues every load; each counted one completes in `onLoaded` unless the layer is gone.
    void queueLocalRes(const LocalResources& resources, void (Loading::*onLoaded)());
    void queueImages(const std::vector<std::string>& images, const std::vector<std::string>& armatures,
                     void (Loading::*onLoaded)());
    void queueSheets(const std::vector<std::string>& sheets, const std::vector<std::string>& textures,
                     void (Loading::*onLoaded)());
    // Preloaded, not counted.
    static void preloadAudio(const std::vector<std::string>& music, const std::vector<std::string>& effects);
    std::function<void()> countedLoad(void (Loading::*onLoaded)()) const;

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
    void onUserDetailFetched(engine::EventCustom* event);
    void onConnectionEnded(engine::EventCustom* event);
    // Adds to loginWeight, at most 30: true when the reply was a success.
    bool countLoginStep(const engine::EventCustom* event);

    // Machine mode.
    // False when the tag cannot name a folder of its own.
    bool initDownloadDir(const std::string& tag);
    void startThemeConfigDownload();
    // The worker: the transfer, its reports posted to the layer.
    static void loadThemeConfig(ThemeConfigDownload& download, engine::WorkerToken& token);
    // libcurl's write and progress callbacks, on the worker.
    static size_t onThemeConfigDataReceived(char* data, size_t size, size_t count, void* userData);
    static int onThemeConfigProgress(void* userData, double expected, double received, double uploadExpected,
                                     double uploadSent);
    // The configuration arrived whole.
    void onThemeConfigReceived(const std::string& text);
    void initAssetManager(SlotTheme* machine);
    void collectFreeSpinGift();
    // Sends the download time and hides the label, once per download.
    void endDownloadTiming();
    void loadThemeImage(const std::vector<std::string>& images, const std::vector<std::string>& armatures);
    void loadThemePlist(const std::vector<std::string>& sheets, const std::vector<std::string>& textures);
    void onThemeLocalResLoaded();
    void onThemeProgress();
    void showThemeProgress();
    void enterLiveRoom();
    void switchToPlayScene();
    // The machine cannot be entered: back to a lobby loading.
    void leaveForLobby();
    void listenToThemeEvents();
    void onCollectGift(engine::EventCustom* event);
    // The gift step counts as done, once.
    void onGiftStepDone();
    void onJoinRoom(engine::EventCustom* event);
    void onGetRoomInformation(engine::EventCustom* event);
    void onRetryDownload(const engine::NotificationPayload& payload);

    // A listener of `event`, with the layer's scene-graph priority.
    void listen(const char* event, void (Loading::*handler)(engine::EventCustom*));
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
    // Null when its picture is missing.
    engine::ProgressTimer* progressBar = nullptr;
    int lobbyProgress = 0;
    int commonConfigWeight = 0;
    int lobbyResWeight = 0;
    int lobbyResTotal = 0;
    int lobbyResLoaded = 0;
    // When the social step began waiting for the platform to settle the
    // session (running time, seconds); negative while it is not waiting.
    double sessionWaitStart = -1;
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
    // Set by the destructor; what a configuration worker reads to stop reporting.
    std::shared_ptr<std::atomic<bool>> ended = std::make_shared<std::atomic<bool>>(false);
};

} // namespace slots_kelvo
