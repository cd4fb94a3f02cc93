/*
 * Assembles the scene of one machine and looks after it on and off the stage. createScene puts the
 * theme and lobby value into PlayScreenState before construction, because the constructor and init
 * read them there; the reel, button and line layers follow once init has succeeded. onExit notes
 * the time and pauses the music; the next onEnter takes the time away off the live room's
 * countdown and resumes the music. The destructor clears the shared state, so one scene must be
 * gone before the next is constructed.
 */
#include "play/PlayScene.h"

#include "app/platform/UmengClient.h"
#include "core/SpinResult.h"
#include "core/Utils.h"
#include "dialogs/ThemeGiftDlg.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/NotificationCenter.h"
#include "engine/runtime/Director.h"
#include "engine/storage/UserDefault.h"
#include "engine/textures/SpriteFrameCache.h"
#include "play/CollectCountdown.h"
#include "play/PlayScreenState.h"
#include "play/SlotsButtonLayer.h"
#include "play/SlotsSymbolLayer.h"
#include "play/SymbolLineLayer.h"
#include "play/SymbolSprite.h"
#include "state/Ads.h"
#include "state/CommonConfig.h"
#include "state/LiveRoomInfo.h"
#include "state/Me.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace slots_kelvo {

namespace {

const char* const kLogTag = "play";
const char* const kMusic = "spin.mp3";
const char* const kLastPlayedKey = "last_played_kelvo";
const char* const kShowGiftKey = "show_gift_dlg";
const char* const kMascotArmature = "selves";
const char* const kMascotIdle = "edle";
const char* const kSpellGiftMachine = "oz";
// The reel frame's bottom edge lies this far above the centre line less half its height.
constexpr float kMascotAboveFrameBottom = 24;
// A tournament being played: the bonus buttons make way for the live panel.
constexpr int kLiveStatePlaying = 1;
// A tournament whose room was already over when it was joined.
constexpr int kLiveStateExpired = 3;

// Effects that the scene's spells and wilds load while it is on the stage.
const char* const kStageArmatures[] = {"boost5.ExportJson", "wildspell.ExportJson", "wildinline.ExportJson",
                                       "winspell5x.ExportJson", "bigwild.ExportJson"};
// What the level-up panel and the live panel leave loaded for the scene's life.
const char* const kSceneArmatures[] = {"levelup.ExportJson", "bg_live_me_ani.ExportJson"};
const char* const kSceneSheet = "liveplay.plist";

// The low 32 bits of the millisecond clock wrap about every 49.7 days, so two such times may only
// be compared by their difference.
uint32_t nowLow32() { return static_cast<uint32_t>(Utils::nowInMilli()); }

void removeArmatureFiles(const char* const* first, const char* const* last) {
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    std::for_each(first, last, [armatures](const char* file) { armatures->removeArmatureFileInfo(file); });
}

} // namespace

// Without a configuration the built-in default period applies.
int PlayScene::collectPeriodMs() {
    const CommonConfig* config = SlotsController::getInstance()->getConfig();
    return config ? config->collectDurationMs : CommonConfig::kDefaultCollectDurationMs;
}

PlayScene* PlayScene::createScene(SlotTheme* theme, int lobbyValue) {
    // Seeds the drand48 family of generators afresh for each scene.
    srand48(static_cast<long>(nowLow32()));
    // The controller's own object for the tag is preferred, so changes made to the theme during
    // play reach the one the controller holds; the given theme serves only when the tag is
    // unknown.
    SlotTheme* known = theme ? SlotsController::getInstance()->getThemeByTag(theme->tag) : nullptr;
    PlayScreenState::theme = known ? known : theme;
    PlayScreenState::lobbyValue = lobbyValue;
    PlayScene* scene = create();
    if (!scene) {
        return nullptr;
    }
    // The layers are made after create(), when the shared state has been reset and the layout
    // chosen. If one fails, the early return leaves the autoreleased scene to the pool.
    SlotsSymbolLayer* reels = SlotsSymbolLayer::create();
    if (!reels) {
        return nullptr;
    }
    scene->addChild(reels);
    SlotsButtonLayer* bar = SlotsButtonLayer::create();
    if (!bar) {
        return nullptr;
    }
    scene->addChild(bar);
    SymbolLineLayer* lines = SymbolLineLayer::create();
    if (!lines) {
        return nullptr;
    }
    // At z 5 the lines lie above the mascot (3) and the bonus buttons (4) and below the dialogs
    // (16).
    scene->addChild(lines, LINE_LAYER_Z, LINE_LAYER_TAG);
    return scene;
}

PlayScene* PlayScene::create() {
    auto* scene = new PlayScene();
    return engine::autoreleasedOrNull(scene, scene->init());
}

PlayScene::PlayScene() {
    PlayScreenState::sessionWin = 0;
    PlayScreenState::shownCoins = 0;
    PlayScreenState::targetCoins = 0;
    PlayScreenState::shownLevel = 0;
    PlayScreenState::shownExp = 0;
    PlayScreenState::bombCount = 0;
    PlayScreenState::wildCount = 0;
    PlayScreenState::boost5Count = 0;
    PlayScreenState::multiplier = 1;
    PlayScreenState::wildSpellArmed = false;
    PlayScreenState::quitting = false;

    theme = PlayScreenState::theme;
    if (theme) {
        // The lobby scrolls to the machine played last.
        engine::UserDefault::getInstance()->setStringForKey(kLastPlayedKey, theme->tag);
    }
    lobbyValue = PlayScreenState::lobbyValue;

    const std::string lastCollect =
        engine::UserDefault::getInstance()->getStringForKey(LAST_PLAY_COLLECT_TIME_KEY, "0");
    // With no collect stored yet, the time text is "0".
    collectCountdown = collectCountdownFrom(lastCollect, nowLow32(), collectPeriodMs());

    engine::SimpleAudioEngine::getInstance()->playBackgroundMusic(kMusic, true);
    if (theme) {
        UmengClient::startLevel(theme->tag.c_str());
    }
    listenToServer();
    observeOpeners();
}

// Undoes what the constructor and init set up.
PlayScene::~PlayScene() {
    engine::safeRelease(outOfCoinOffer);
    removeArmatureFiles(std::begin(kSceneArmatures), std::end(kSceneArmatures));
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSceneSheet);

    PlayScreenState::spinState = 0;
    PlayScreenState::keepSpinResult(nullptr);
    PlayScreenState::sessionWin = 0;
    // The level is finished while the theme can still be reached; the pointer is cleared only
    // afterwards.
    if (PlayScreenState::theme) {
        UmengClient::finishLevel(PlayScreenState::theme->tag.c_str());
        PlayScreenState::theme->setFreeSpinGift(nullptr);
    }
    PlayScreenState::theme = nullptr;
    PlayScreenState::lobbyValue = -1;
    PlayScreenState::reelSprites.clear();
    PlayScreenState::reelWindowOrigin = engine::Vec2();
    PlayScreenState::multiplier = 1;
    PlayScreenState::wildSpellArmed = false;

    engine::SimpleAudioEngine::getInstance()->stopBackgroundMusic(true);
    // The listeners and observers were registered with this scene as their target, and a callback
    // after this point would reach a destroyed object.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this, false);
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool PlayScene::init() {
    if (!GameScene::init(PlayScreenState::theme, PlayScreenState::lobbyValue)) {
        return false;
    }
    // The layout is chosen before addMascot, which places the figure by the reel frame's size.
    PlayScreenState::useLayout(SlotsController::isIpad());
    if (PlayScreenState::isMachine("fruit") || PlayScreenState::isMachine("forest")) {
        addMascot();
    }
    const LiveRoomInfo* room = theme ? theme->getLiveRoom() : nullptr;
    // Only a tournament being played hides the buttons: a machine without a room, or with a room
    // in another state such as expired, gets them.
    if (!room || room->liveState != kLiveStatePlaying) {
        addBonusButtons();
    }
    listenForRewards();
    return true;
}

// A missing armature is logged and leaves `mascot` null; init goes on without it.
void PlayScene::addMascot() {
    mascot = engine::Armature::create(kMascotArmature);
    if (!mascot) {
        engine::log(kLogTag, "no mascot armature \"%s\": the machine shows none", kMascotArmature);
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size& frame = PlayScreenState::reelFrameSize;
    // The middle of the free strip left of the reel frame, unless the mascot is wider.
    const float margin = visible.width / 2 - frame.width / 2;
    // With a visible width of 1000 and a frame of 800 the strip is 100 wide and its middle is at
    // 50. A mascot 160 wide goes to 80 instead, so its left edge meets the screen's edge and is
    // not cut off.
    const float x = std::max(margin / 2, mascot->getContentSize().width / 2);
    mascot->setAnchorPoint(engine::Vec2(0.5f, 0));
    // The anchor is at the feet, so y is where the mascot stands: for a visible height of 600 and
    // a frame of 400, 300 - 200 + 24 = 124.
    mascot->setPosition(x, visible.height / 2 - frame.height / 2 + kMascotAboveFrameBottom);
    addChild(mascot, MASCOT_Z);
    mascot->getAnimation()->play(kMascotIdle);
}

void PlayScene::listenToServer() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create("listAdsOutOfCoinCB",
                                            [this](engine::EventCustom* event) { onListAdsCallback(event); }),
        this);
    // The base scene shows the kicked dialog; what is still pending must stop.
    dispatcher->addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create("onKick", [](engine::EventCustom*) { PlayScreenState::quitting = true; }),
        this);
}

void PlayScene::onEnter() {
    // An exitTime of 0 means the scene has not left the stage yet, so the first entry charges
    // nothing.
    if (exitTime != 0) {
        chargeRoomTimeAway();
    }
    GameScene::onEnter();
    engine::SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
    showSpellGiftOnce();
    const LiveRoomInfo* room = theme ? theme->getLiveRoom() : nullptr;
    // This is checked on each entry, so coming back from a scene on top posts the message again
    // while the room is expired.
    if (room && room->liveState == kLiveStateExpired) {
        engine::NotificationCenter::getInstance()->postNotification("MSG_SHOW_LIVE_EXPIRED_DLG");
    }
}

// The unsigned difference survives the wrap: leaving at 4294967290 and returning at 10 gives 16
// ms. Read as signed, it holds for absences up to about 24.8 days.
void PlayScene::chargeRoomTimeAway() {
    LiveRoomInfo* room = theme ? theme->getLiveRoom() : nullptr;
    if (!room) {
        return;
    }
    // Read across the clock's 32-bit wrap; a clock that went back charges nothing.
    const int64_t away = std::max<int64_t>(static_cast<int32_t>(nowLow32() - exitTime), 0);
    // The subtraction is done in 64 bits and held at the smallest int32, so it cannot overflow.
    // The result may fall below zero: 5000 left and 8000 away give -3000.
    room->leftTimeToEnd = static_cast<int32_t>(std::max<int64_t>(
        static_cast<int64_t>(room->leftTimeToEnd) - away, std::numeric_limits<int32_t>::min()));
}

// The gift is for a player with no experience yet, on one machine, and only while the stored flag
// is true, which it is until first written.
void PlayScene::showSpellGiftOnce() {
    const Me* me = SlotsController::getInstance()->getMe();
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    if (!me || me->xp != 0 || !PlayScreenState::isMachine(kSpellGiftMachine) ||
        !settings->getBoolForKey(kShowGiftKey, true)) {
        return;
    }
    // The flag is cleared before the dialog is built, so a dialog that fails to build is not tried
    // again on a later entry.
    settings->setBoolForKey(kShowGiftKey, false);
    if (!addDialog(ThemeGiftDlg::create())) {
        engine::log(kLogTag, "the spell-gift dialog could not be built");
    }
}

void PlayScene::onExit() {
    GameScene::onExit();
    // Taken on each exit, so chargeRoomTimeAway measures only the latest absence.
    exitTime = nowLow32();
    engine::SimpleAudioEngine::getInstance()->pauseBackgroundMusic();
    // These go whenever the scene leaves the stage, even if it will return; those in
    // kSceneArmatures stay until the destructor.
    removeArmatureFiles(std::begin(kStageArmatures), std::end(kStageArmatures));
}

} // namespace slots_kelvo
