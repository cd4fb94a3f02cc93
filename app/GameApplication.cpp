/*
 * Carries the app from launch to its first scene and across each stay in the background. Launch
 * sets up the view, sound, design resolution, archive key and search paths before the first scene
 * is built, because the pictures made there depend on them. Going to the background records the
 * time and the connection state in two fields. Coming back compares both with the present, tells
 * observers how long the app was away, and leaves the rest of the resume work to timers one second
 * later.
 */
#include "app/GameApplication.h"

#include "app/GameScene.h"
#include "app/Loading.h"
#include "app/PictureNameRule.h"
#include "app/platform/FreeCoinClient.h"
#include "app/platform/UmengClient.h"
#include "core/Utils.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/DrawingView.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "engine/textures/TextureCache.h"
#include "server/SlotsKelvoClient.h"
#include "social/Facebook.h"
#include "social/Session.h"
#include "social/android/AndroidPlatform.h"
#include "state/SlotsController.h"

#include <cstdlib>
#include <memory>

namespace slots_kelvo {

namespace {

constexpr const char* kSearchPaths[] = {"common", "common/fonts", "common/effect", "common/music", "common/image"};
constexpr float kContinuationDelay = 1.0f;
// The view a launch without one makes: its title and frame size.
constexpr const char* kViewTitle = "My Game";
constexpr float kViewSize[2] = {1280, 720};
constexpr float kTabletViewSize[2] = {1024, 768};
// The build setting KELVO_TEXTURE_ARCHIVE_KEY; it must match the archives shipped with the app.
constexpr uint32_t kTextureArchiveKey[4] = {KELVO_TEXTURE_ARCHIVE_KEY};

// A connection attempt counts as a connection, so a pause in the middle of connecting is later
// treated like a lost connection if nothing is left of it.
bool serverConnectedOrConnecting() {
    SlotsKelvoClient* client = SlotsKelvoClient::getInstance();
    return client->isConnected() || client->isConnecting();
}

} // namespace

GameApplication::GameApplication() {
    vorn::jni::installAndroidPlatform();
}

bool GameApplication::applicationDidFinishLaunching() {
    // Before the session starts: its Java side answers through the engine
    // thread's queue, which drops what comes while no director exists.
    engine::Director* director = engine::Director::getInstance();
    vorn::facebook::Session::start();
    const bool ipad = SlotsController::getInstance()->isIpad();
    // A phone's start-up has made the view from its surface already.
    if (!director->getDrawingView()) {
        director->setDrawingView(std::make_unique<engine::DrawingView>(kViewTitle));
        // The frame has the same proportions as the design size set below: 1024 by 768 and 2048 by
        // 1536 are both 4:3, 1280 by 720 and 1920 by 1080 both 16:9.
        const float* size = ipad ? kTabletViewSize : kViewSize;
        director->getDrawingView()->setFrameSize(size[0], size[1]);
    }

    std::srand(static_cast<unsigned int>(Utils::nowInMilli()));

    engine::UserDefault* settings = engine::UserDefault::getInstance();
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    // A setting never stored reads as on. Switched off, the music is muted through its volume, so
    // code that starts music needs no check of its own.
    if (!settings->getBoolForKey("music", true)) {
        audio->setBackgroundMusicVolume(0);
    }
    if (!settings->getBoolForKey("sound", true)) {
        audio->setEffectsVolume(0);
    }

    vorn::facebook::Facebook::getInstance()->start();

    director->setDesignResolutionSize(ipad ? 2048 : 1920, ipad ? 1536 : 1080, engine::ResolutionPolicy::FIXED_HEIGHT);
    director->setAnimationInterval(1.0 / 60);
    director->getTextureCache()->setArchiveKey(kTextureArchiveKey[0], kTextureArchiveKey[1], kTextureArchiveKey[2],
                                               kTextureArchiveKey[3]);
    for (const char* path : kSearchPaths) {
        engine::FileUtils::getInstance()->addSearchPath(path, true);
    }
    // Before the first sprite is made by name.
    installPictureNameRule();

    GameScene* scene = GameScene::create(nullptr, -1);
    Loading* loading = Loading::create(nullptr);
    // The loading layer is in the scene before the scene runs, and the lobby load starts only once
    // it is running.
    scene->addChild(loading);
    director->runWithScene(scene);
    loading->loadLobby(-1, nullptr, PENDING_ACTION_NONE);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    backgroundTime = Utils::nowInMilli();
    // Read before the clients are told of the pause, so the field holds the state the pause found
    // and not one that `onAppPause` may bring about.
    connectedAtPause = serverConnectedOrConnecting();
    FreeCoinClient::getInstance()->onAppPause();
    SlotsKelvoClient::getInstance()->onAppPause();
    UmengClient::applicationDidEnterBackground();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director* director = engine::Director::getInstance();
    director->startAnimation();
    // Unsigned subtraction: the clock's 32-bit wrap between the readings is harmless.
    int32_t elapsed = static_cast<int32_t>(static_cast<uint32_t>(Utils::nowInMilli()) -
                                           static_cast<uint32_t>(backgroundTime));
    // A clock that was set back gives a negative difference, such as -5000; observers then get 0.
    if (elapsed < 0) {
        elapsed = 0;
    }
    // Sampled before the notification goes out, since an observer could start a new connection and
    // hide that the old one was lost.
    const bool connectedNow = serverConnectedOrConnecting();
    engine::NotificationCenter::getInstance()->postNotification("MSG_APP_RESUME", elapsed);
    UmengClient::applicationWillEnterForeground();

    engine::Scheduler* scheduler = director->getScheduler();
    // Only a connection that existed at the pause and is gone now is announced; a player who was
    // already offline gets no "onDisconnect".
    if (connectedAtPause && !connectedNow) {
        scheduler->scheduleOnce(
            [](float) { engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("onDisconnect"); },
            this, kContinuationDelay, "disconnect");
    }
    // The free-coin client is resumed at once, but its callback and the server client's resume
    // wait for the timer below.
    FreeCoinClient::getInstance()->onAppResume();
    scheduler->scheduleOnce(
        [](float) {
            FreeCoinClient::getInstance()->onFreeCoinCallback();
            SlotsKelvoClient::getInstance()->onAppResume();
        },
        this, kContinuationDelay, "freecoin");
}

} // namespace slots_kelvo
