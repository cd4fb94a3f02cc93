/*
 * Builds the loading layer, adds up the lobby's progress and changes the scene when the sum
 * reaches 100. goToLobby and goToTheme unload resources, have showInNewScene put a fresh layer
 * into a fresh scene, and then start the load on that layer. Bar updates, error dialogs and the
 * final scene change are posted to the engine thread and find the layer through the shared
 * lifeline pointer, which is null once the layer is destroyed. The static stop flag, set when the
 * connection ends and cleared by create, halts the lobby's progress.
 */
#include "app/Loading.h"

#include "app/DialogLayer.h"
#include "app/GameScene.h"
#include "app/ShellScreens.h"
#include "app/ThemePackageDownloader.h"
#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"

#include <initializer_list>

namespace slots_kelvo {

bool Loading::loadingStopped = false;

namespace {

constexpr const char* kFont = "arial.ttf";
constexpr float kBarY = 100;
constexpr float kTipInterval = 3.0f;
constexpr const char* kTipKey = "tip";

} // namespace

Loading::Loading(SlotTheme* machine) : isLobby(machine == nullptr), theme(machine) {}

Loading* Loading::create(SlotTheme* theme) {
    auto* layer = new Loading(theme);
    loadingStopped = false;
    return engine::autoreleasedOrNull(layer, layer->init());
}

Loading::~Loading() {
    if (downloader) {
        // release gives up just this layer's reference, so the downloader may live on; without a
        // delegate it cannot call back into a destroyed layer.
        downloader->setDelegate(nullptr);
        downloader->release();
        downloader = nullptr;
    }
    theme = nullptr;
    // Below, the pointer inside the lifeline is cleared, not the shared_ptr itself: closures hold
    // their own copies of the shared_ptr and see the null through them.
    exiting = true;
    *lifeline = nullptr;
    *ended = true;
}

bool Loading::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    // Comes before updateTip at the end of init, which asks the same controller for a tip.
    SlotsController::getInstance()->parseTips();

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float barX = origin.x + visible.width / 2;

    // Each picture is left out when it is missing; the loading works without any of them.
    if (auto* background = engine::Sprite::create("bg_theme_loading.jpg")) {
        background->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        addChild(background);
    }
    if (auto* barBackground = engine::Sprite::create("bg_loading_prg.png")) {
        barBackground->setPosition(barX, kBarY);
        addChild(barBackground);
    }
    if (engine::Sprite* bar = engine::Sprite::create("loading_prg.png")) {
        progressBar = engine::ProgressTimer::create(bar);
        progressBar->setType(engine::ProgressTimer::Type::BAR);
        // Midpoint x 0 with a change rate of (1, 0) makes the bar grow from its left edge at full
        // height.
        progressBar->setMidpoint(engine::Vec2(0, 0));
        progressBar->setBarChangeRate(engine::Vec2(1, 0));
        progressBar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        progressBar->setPosition(barX, kBarY);
        progressBar->setPercentage(0);
        addChild(progressBar);
    }

    downloadingLabel = engine::Label::createWithTTF("Downloading...", kFont, 30);
    downloadingLabel->setPosition(barX, kBarY - 50);
    downloadingLabel->setVisible(false);
    tipLabel = engine::Label::createWithTTF("", kFont, 35);
    tipLabel->setPosition(barX, kBarY + 60);
    percentLabel = engine::Label::createWithTTF("", kFont, 80);
    percentLabel->setPosition(100, kBarY + 80);
    // Hidden for now, though updateProgress writes its text regardless, so it is up to date
    // whenever it is shown.
    percentLabel->setVisible(false);

    for (engine::Node* child : std::initializer_list<engine::Node*>{downloadingLabel, tipLabel, percentLabel}) {
        addChild(child);
    }
    // Needs tipLabel, and fills it at once so the first tip does not wait for the timer.
    updateTip();
    return true;
}

void Loading::onEnter() {
    engine::Layer::onEnter();
    // Listeners are registered on entering rather than in init, to match onExit, which removes
    // them all.
    if (isLobby) {
        listenToLobbyEvents();
    } else {
        listenToThemeEvents();
    }
    engine::NotificationCenter::getInstance()->addObserver(this, &Loading::onRetryDownload, MSG_RETRY_DOWNLOAD);
    for (const char* name : {"onKick", "onDisconnect"}) {
        listen(name, &Loading::onConnectionEnded);
    }
    // The key lets onExit stop this timer by name.
    schedule([this](float) { updateTip(); }, kTipInterval, kTipKey);
}

void Loading::onExit() {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    engine::NotificationCenter::getInstance()->removeObserver(this, MSG_RETRY_DOWNLOAD);
    // Only its own listeners go (other screens listen to the same events);
    // onEnter registers them again should the layer come back.
    dispatcher->removeEventListenersForTarget(this, false);
    unschedule(kTipKey);
    engine::Layer::onExit();
}

void Loading::listen(const char* event, void (Loading::*handler)(engine::EventCustom*)) {
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create(event, [this, handler](engine::EventCustom* e) { (this->*handler)(e); }),
        this);
}

void Loading::updateTip() {
    // isLobby is tested as well as the machine because a lobby loading may carry one to load
    // afterwards; it still shows the common tips.
    const std::string key = isLobby || !theme ? "common" : theme->tag;
    tipLabel->setString(SlotsController::getInstance()->getTip(key));
}

void Loading::initProgress() {
    lobbyProgress = commonConfigWeight = lobbyResWeight = lobbyResTotal = lobbyResLoaded = 0;
    lobbyStartWeight = loginWeight = lobbyQueuedWeight = 0;
    themeProgress = themeConfigWeight = themeResWeight = themeResTotal = themeResLoaded = 0;
    packageWeight = giftWeight = liveRoomWeight = 0;
}

void Loading::goToLobby(int lobbyValue, SlotTheme* theme, PendingAction action) {
    // A machine handed over here means its own resources and the shared "playcom" list are dropped
    // too; "common" is dropped in either case.
    if (theme) {
        unloadResource(theme->tag);
        unloadResource("playcom");
    }
    unloadResource("common");
    // The scene gets the machine but the layer gets null, which puts the layer in lobby mode. The
    // machine reaches it through loadLobby instead.
    showInNewScene(theme, lobbyValue, nullptr)->loadLobby(lobbyValue, theme, action);
}

void Loading::goToTheme(SlotTheme* theme, int lobbyValue) {
    unloadResource("common");
    showInNewScene(theme, lobbyValue, theme)->loadTheme(theme, lobbyValue);
}

Loading* Loading::showInNewScene(SlotTheme* sceneTheme, int lobbyValue, SlotTheme* layerTheme) {
    GameScene* scene = GameScene::create(sceneTheme, lobbyValue);
    Loading* layer = create(layerTheme);
    layer->initProgress();
    // The scene's reference keeps the autoreleased layer alive, so callers can start the load on
    // the returned pointer.
    scene->addChild(layer);
    engine::Director::getInstance()->replaceScene(scene);
    return layer;
}

void Loading::post(void (Loading::*step)()) {
    // Captures a copy of the lifeline and not `this`, since the layer may be destroyed before the
    // function runs.
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread([lifeline = lifeline, step] {
        if (Loading* layer = *lifeline) {
            (layer->*step)();
        }
    });
}

void Loading::onLobbyProgress() {
    if (loadingStopped || exiting) {
        return;
    }
    const int sum = lobbyStartWeight + lobbyQueuedWeight + lobbyResWeight + loginWeight + commonConfigWeight;
    // An unchanged total posts nothing, which also keeps the scene change single: going from 70 to
    // 100 posts the bar update and switchScene, and a further call that still sums to 100 stops
    // here.
    if (sum == lobbyProgress) {
        return;
    }
    // Stored before the post, because showLobbyProgress reads this field when it runs.
    lobbyProgress = sum;
    post(&Loading::showLobbyProgress);
    if (sum == 100) {
        post(&Loading::switchScene);
    }
}

void Loading::showLobbyProgress() {
    updateProgress(lobbyProgress);
}

void Loading::updateProgress(int percent) {
    if (exiting || percent < 0) {
        return;
    }
    percentLabel->setString(std::to_string(percent));
    // Without its picture there is no bar, and the number alone is updated.
    if (progressBar) {
        progressBar->setPercentage(static_cast<float>(percent));
    }
}

void Loading::switchScene() {
    // A lobby loading that was given a machine goes straight on to that machine's loading, and no
    // lobby scene is built.
    if (theme) {
        goToTheme(theme, lobbyValue);
        return;
    }
    const auto& lobbyScene = shellScreens().lobbyScene;
    engine::Scene* lobby = lobbyScene ? lobbyScene(lobbyValue, pendingAction) : nullptr;
    if (!lobby) {
        engine::log("Loading", "the lobby could not be built");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    // replaceScene needs a running scene to replace; with none yet, the lobby has to be started
    // with runWithScene.
    if (director->getRunningScene()) {
        director->replaceScene(lobby);
    } else {
        director->runWithScene(lobby);
    }
}

void Loading::onError(ThemePackageError error) {
    switch (error) {
    case THEME_PACKAGE_ERROR_NETWORK:
        post(&Loading::showNetworkError);
        break;
    case THEME_PACKAGE_ERROR_CREATE_FILE:
    case THEME_PACKAGE_ERROR_UNCOMPRESS: {
        // The two failures share one dialog: this is false when a file could not be created and
        // true when unpacking failed.
        const bool unzipFailed = error != THEME_PACKAGE_ERROR_CREATE_FILE;
        // post takes a step without arguments, so this closure is written out to carry unzipFailed
        // along. The lifeline is read inside it, on the engine thread, not here where a worker may
        // be calling.
        engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread([lifeline = lifeline,
                                                                                        unzipFailed] {
            Loading* layer = *lifeline;
            const auto& factory = shellScreens().downloadErrDlg;
            if (layer && factory) {
                layer->showDialogOnParent(factory(layer->theme, layer->lobbyValue, unzipFailed), DIALOG_Z, -1);
            }
        });
        break;
    }
    default:
        break;
    }
}

void Loading::showNetworkError() {
    const auto& factory = shellScreens().networkErrorDlg;
    DialogLayer* dialog = factory ? factory(lobbyValue, theme) : nullptr;
    // GameScene uses the same tag 100000 for its connection-lost dialog, and the parent is
    // normally such a scene, so a dialog opened by either one keeps the other from adding a
    // second.
    if (getParent() && getParent()->getChildByTag(NETWORK_ERROR_DLG_TAG)) {
        return;
    }
    showDialogOnParent(dialog, NETWORK_ERROR_DLG_Z, NETWORK_ERROR_DLG_TAG);
}

// Dialogs go on the parent, beside the layer, so their z values are compared with those of the
// scene's own dialogs.
void Loading::showDialogOnParent(DialogLayer* dialog, int z, int tag) {
    if (!dialog) {
        engine::log("Loading", "a dialog of the loading screen could not be opened");
        return;
    }
    // A posted step can run while the layer is outside any scene; there is then nowhere to show
    // the dialog.
    if (!getParent()) {
        return;
    }
    if (tag >= 0) {
        getParent()->addChild(dialog, z, tag);
    } else {
        getParent()->addChild(dialog, z);
    }
}

void Loading::onConnectionEnded(engine::EventCustom*) {
    // Set before the cancel, so that progress reported while the download is being stopped can no
    // longer lead to a scene change through onLobbyProgress.
    loadingStopped = true;
    if (downloader) {
        downloader->cancelDownloadIfAny();
    }
}

} // namespace slots_kelvo
