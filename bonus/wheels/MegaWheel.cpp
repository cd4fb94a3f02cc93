// The collect wheel's loading and its screen.

#include "bonus/wheels/MegaWheel.h"

#include "app/GameScene.h"
#include "bonus/BonusGame.h"
#include "bonus/BonusNodes.h"
#include "bonus/wheels/MegaWheelLayout.h"
#include "bonus/wheels/WheelNodes.h"
#include "core/Utils.h"
#include "dialogs/LoadingLayer.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "bonus/wheels/WheelRespinDialog.h"
#include "server/SlotsKelvoClient.h"
#include "social/Facebook.h"
#include "state/LevelInfo.h"
#include "state/Me.h"
#include "state/ShopItem.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

using namespace mega_layout;

namespace {

// Loads the collect wheel behind a busy layer, then builds its screen. onEnter starts two tracks
// side by side: the armature exports, and the respin offer followed by the friends. Each export
// and the friends report to onloadingProgress, and the last step leads to showWheelScene, which
// puts up the wheel, buttons, clouds and lowered panel. The offer is not counted itself but holds
// back the friends step, so the screen waits for it or for OFFER_WAIT_LIMIT. onExit takes down the
// listeners but leaves the loading flags, so a second entry does not load again.
const char* const kLogTag = "megawheel";
const char* const kMusic = "megabonus_background.mp3";
const char* const kFont = "font_megawheel.fnt";
const char* const kOfferKey = "megaBonusWheelRespin";
const char* const kOfferWaitKey = "offer_wait";
const char* const kExports[] = {"megawheelboard.ExportJson", "megawheelarrow.ExportJson", "megawheelspin.ExportJson"};

// The level's collect coins, 0 without a row for the player's level.
int levelCollectCoins() {
    SlotsController* controller = SlotsController::getInstance();
    const Me* me = controller->getMe();
    // A missing player and a missing level row end alike: the pointer is null, the lack is logged
    // and the segment values are computed from 0.
    const LevelInfo* row = me ? controller->getLevelInfo(static_cast<unsigned int>(me->xpLevel)) : nullptr;
    if (!row) {
        engine::log(kLogTag, "no level-table row for the player's level: the segments are worth nothing");
    }
    return row ? row->specialBonus : 0;
}

// Gives 0 without a player; addSegments uses it to choose the size of the labels, not their
// values.
int playerLevel() {
    const Me* me = SlotsController::getInstance()->getMe();
    return me ? me->xpLevel : 0;
}

} // namespace

// Null if either the wheel or the scene cannot be made. The wheel is autoreleased, so it needs no
// cleaning up when the scene fails; otherwise the scene keeps it as a child.
engine::Scene* MegaWheel::createScene() {
    MegaWheel* wheel = create();
    GameScene* scene = wheel ? GameScene::create(nullptr, -1) : nullptr;
    if (!scene) {
        return nullptr;
    }
    scene->addChild(wheel);
    return scene;
}

MegaWheel* MegaWheel::create() {
    auto* wheel = new MegaWheel();
    return engine::autoreleasedOrNull(wheel, wheel->init());
}

MegaWheel::MegaWheel() : life(std::make_shared<MegaWheel*>(this)) {
    // Registered for the wheel's whole life, not per entry like the listeners in onEnter, so a
    // purchase is heard even while the wheel is off stage.
    engine::NotificationCenter::getInstance()->addObserver(this, &MegaWheel::startRespinReady,
                                                           WheelRespinDialog::MSG_RESPIN_PURCHASED_OK);
}

MegaWheel::~MegaWheel() {
    *life = nullptr;
    // The centre must forget the wheel before it is gone, or the next purchase message would reach
    // a destroyed object.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    // Undoes the loads started in onEnter, name for name from the same list.
    for (const char* file : kExports) {
        engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(file);
    }
    engine::safeRelease(respinOffer);
}

bool MegaWheel::init() { return engine::Layer::init(); }

// Listeners and music start on each entry because onExit ends them; everything after the
// loadingStarted test happens on the first entry alone.
void MegaWheel::onEnter() {
    engine::Layer::onEnter();
    engine::SimpleAudioEngine::getInstance()->playBackgroundMusic(kMusic, true);
    const auto listen = [this](const char* event, void (MegaWheel::*handler)(engine::EventCustom*)) {
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            engine::EventListenerCustom::create(event, [this, handler](engine::EventCustom* e) { (this->*handler)(e); }),
            this);
    };
    // Two reply events share one handler, since the first paid-out spin is reported as the collect
    // and later ones as updates.
    listen("collectCB", &MegaWheel::onReply);
    listen("updateCB", &MegaWheel::onReply);
    listen("listShopMegaBonusWheelRespinCB", &MegaWheel::onRespinOfferReply);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create(vorn::facebook::FacebookFriendsDidFetchNotification,
                                            [this](engine::EventCustom*) { onFriendsFetched(); }),
        this);
    if (loadingStarted) {
        return;
    }
    loadingStarted = true;
    // Worked out before the screen exists, because addSegments writes these values on the labels.
    segmentValues = CollectWheelRules::segmentValues(levelCollectCoins());
    addPicture(this, "megawheel_bg.jpg", VisibleArea::now().centre(), BACKGROUND_Z, 0);
    showLoading();
    SlotsKelvoClient::getInstance()->listShopMegaBonusWheelRespin();
    // The key lets onRespinOfferReply cancel the wait once an offer is there.
    scheduleOnce([this](float) { onOfferWaitOver(); }, OFFER_WAIT_LIMIT, kOfferWaitKey);
    for (const char* file : kExports) {
        // Each file reports its own end, which makes three of the four steps. The callback copies
        // the life pointer and does nothing if it reads null.
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfoAsync(
            file, [life = life](float) {
                if (MegaWheel* wheel = *life) {
                    wheel->onloadingProgress();
                }
            });
    }
}

// The tag keeps a second busy layer from being stacked on the first; onLoadingEnd passes the same
// tag on when loading is over.
void MegaWheel::showLoading() {
    if (getChildByTag(LOADING_TAG)) {
        return;
    }
    if (LoadingLayer* loading = LoadingLayer::create(false)) {
        addChild(loading, LOADING_Z, LOADING_TAG);
    }
}

// The steps may come in any order; the fourth opens the wheel. Testing for equality means a
// further step could not start the screen again.
void MegaWheel::onloadingProgress() {
    ++loadingSteps;
    if (loadingSteps == LOADING_STEPS) {
        onLoadingEnd();
    }
}

// The first offer wins and is held until the destructor releases it; a reply without one leaves
// the wait running. An offer that comes after OFFER_WAIT_LIMIT is still stored, so respins become
// possible, but it does not start the friends step again.
void MegaWheel::onRespinOfferReply(engine::EventCustom* event) {
    if (respinOffer || !(respinOffer = wheel_nodes::respinOfferIn(event, kOfferKey))) {
        return;
    }
    // Without this test a late offer would count the friends twice: two exports and two friends
    // steps would make 4 and open the screen with one export still loading.
    if (!offerStepDone) {
        offerStepDone = true;
        unschedule(kOfferWaitKey);
        loadingFriends();
    }
}

void MegaWheel::onOfferWaitOver() {
    // Both ends of the offer step set this flag, so exactly one of them goes on to loadingFriends.
    if (offerStepDone) {
        return;
    }
    engine::log(kLogTag, "no respin offer came: the wheel goes on without respins");
    offerStepDone = true;
    loadingFriends();
}

// Without an open social session there is nothing to wait for: the count is 0 and the step is done
// at once.
void MegaWheel::loadingFriends() {
    if (BonusGame::socialSessionOpen()) {
        // Set before the fetch starts, so that a notification raised straight away is counted too.
        friendsFetchAwaited = true;
        vorn::facebook::Facebook::getInstance()->fetchFriends(nullptr);
        return;
    }
    friendCount = 0;
    onloadingProgress();
}

// Takes the size of the whole list, so a repeated notification replaces the count instead of
// adding to it.
void MegaWheel::onFriendsFetched() {
    // Only the fetch this wheel asked for is a loading step; another's end
    // still brings the count up to date.
    friendCount = static_cast<int>(vorn::facebook::Facebook::getInstance()->getFriends().size());
    if (friendsFetchAwaited) {
        friendsFetchAwaited = false;
        onloadingProgress();
    }
}

// Hands over the life pointer rather than this, so the helper can tell whether the wheel still
// exists.
void MegaWheel::onLoadingEnd() { wheel_nodes::endLoading(life, LOADING_TAG, &MegaWheel::showWheelScene); }

// Builds the screen once, however often it is called. What lies in front is decided by the z
// values, not by the order of these calls.
void MegaWheel::showWheelScene() {
    if (screenBuilt) {
        return;
    }
    screenBuilt = true;
    const VisibleArea area = VisibleArea::now();
    addPicture(this, "megawheel_glow.png", area.centre(), GLOW_Z, GLOW_TAG);
    frame = addPicture(this, "megawheel_frame.png", area.centre(), FRAME_Z, FRAME_TAG);
    // The index picks the phone or the tablet offset, 420 or 520 points above the centre.
    addPicture(this, "megawheel_title.png", area.centre() + TITLE_AT[layoutIndex()], TITLE_Z, TITLE_TAG);
    wheelSprite = addPicture(this, "megawheel_wheel.png", area.centre(), WHEEL_Z, WHEEL_TAG);
    addPicture(this, "megawheel_arrow.png", area.centre() + POINTER_AT, POINTER_Z, POINTER_TAG);
    // A button whose pictures fail is null, and the loop that fills the menu skips it. The
    // callback carries the tag, which is how btnCallback tells the buttons apart.
    const auto button = [this](const char* normal, const char* selected, int tag, const engine::Vec2& at) {
        engine::MenuItemImage* item =
            engine::MenuItemImage::create(normal, selected, [this, tag](engine::Ref*) { btnCallback(tag); });
        if (item) {
            item->setTag(tag);
            item->setPosition(at);
        }
        return item;
    };
    closeButton = button("but_close_up.png", "but_close_down.png", CLOSE_TAG,
                         engine::Vec2(area.right(), area.top()) + CLOSE_FROM_TOP_RIGHT);
    // Stays hidden until showCloseButton is called; the visit opens with the spin button alone.
    wheel_nodes::showButton(closeButton, false);
    spinButton = button("megawheel_spin_nor.png", "megawheel_spin_nor.png", SPIN_TAG, area.centre());
    menu = addMenu(this, MENU_Z, MENU_TAG);
    for (engine::MenuItemImage* item : {closeButton, spinButton}) {
        if (item) {
            menu->addChild(item);
        }
    }
    // Without the arrow's animation data no arrow is made and the pointer stays null; the rest of
    // the screen is built all the same.
    if (engine::ArmatureDataManager::getInstance()->getAnimationData("megawheelarrow")) {
        arrow = addArmature(this, "megawheelarrow", engine::Vec2(area.right(), area.top()) + ARROW_FROM_TOP_RIGHT,
                            ARROW_Z, ARROW_TAG);
        if (auto* armature = dynamic_cast<engine::Armature*>(arrow)) {
            armature->getAnimation()->play("megawheelarrow");
        }
        startMovingArrowIn();
    }
    // The segments, clouds and panel do not hang on the arrow's export: a
    // spin is never made without the panel that shows its prize.
    if (wheelSprite) {
        addSegments(wheelSprite);
    }
    initCloud();
    // From here on update runs each frame, with the clouds already in place.
    scheduleUpdate();
    initPanel();
}

// Hangs one invisible carrier per segment on the wheel, so the labels turn with it.
void MegaWheel::addSegments(engine::Sprite* wheel) {
    const engine::Size size = wheel->getContentSize();
    // Chosen by the player's level, not by the length of each number, so all labels share one
    // size.
    const float scale = CollectWheelRules::labelScale(playerLevel());
    for (int i = 0; i < CollectWheelRules::SEGMENTS; ++i) {
        engine::Sprite* segment = engine::Sprite::create();
        // Without a picture the sprite has no size of its own. It needs one because the label's
        // offset counts from its bottom-left corner while the rotation goes round its centre.
        segment->setContentSize(engine::Size(SEGMENT_NODE_SIZE, SEGMENT_NODE_SIZE));
        segment->setPosition(size.width / 2, size.height / 2);
        // Multiplying before dividing keeps the loss from whole-number division below one degree
        // for each segment; dividing first would let it add up round the wheel. Segment 0 is not
        // turned.
        segment->setRotation(static_cast<float>(i * 360 / CollectWheelRules::SEGMENTS));
        wheel->addChild(segment);
        if (engine::Label* label = addLabel(segment, kFont, Utils::toStringWithComma(segmentValues[static_cast<size_t>(i)]),
                                            SEGMENT_LABEL_AT, 0)) {
            // The label's x of -245 in a node 100 wide lies 295 points left of the wheel's centre,
            // and its y of 50 is level with it. Anchored at its left middle, the text starts there
            // and runs inwards, so longer numbers grow towards the centre.
            label->setAnchorPoint(engine::Vec2(0, 0.5f));
            label->setScale(scale);
        }
    }
}

void MegaWheel::initCloud() {
    const VisibleArea area = VisibleArea::now();
    // Sprite and table row share the index, and update relies on that to find each cloud's speed.
    // A cloud without a picture stays null and is skipped there.
    for (size_t i = 0; i < clouds.size(); ++i) {
        clouds[i] = addPicture(this, CLOUDS[i].picture, area.centre() + CLOUDS[i].at, CLOUDS[i].z);
        if (clouds[i]) {
            clouds[i]->setScale(CLOUDS[i].scale);
        }
    }
}

void MegaWheel::update(float dt) {
    const float width = VisibleArea::now().size.width;
    for (size_t i = 0; i < clouds.size(); ++i) {
        if (engine::Sprite* cloud = clouds[i]) {
            const float scaledWidth = cloud->getScaleX() * cloud->getContentSize().width;
            // Speed times dt keeps the drift the same at any frame rate. In an area 1000 wide, a
            // cloud 200 wide at x 1195 with a step of 10 reaches 1205, which is past 1200, so it
            // starts again at -100.
            cloud->setPositionX(cloudX(cloud->getPositionX(), CLOUDS[i].speed * dt, width, scaledWidth));
        }
    }
}

// Builds the panel out of sight at PANEL_HIDDEN_Y. The labels are children of the wheel, not of
// the panel, so moving the panel does not move them.
void MegaWheel::initPanel() {
    const VisibleArea area = VisibleArea::now();
    collectPanel = addPicture(this, "collect_panel.png", engine::Vec2(area.centre().x, PANEL_HIDDEN_Y), PANEL_Z,
                              PANEL_TAG);
    for (size_t i = 0; i < panelLabels.size(); ++i) {
        // With the centre at x 640 the three stand at 205, 598 and 1150, under the tags 104, 105
        // and 106.
        panelLabels[i] = addLabel(this, kFont, "0", engine::Vec2(area.centre().x + LABEL_X[i], PANEL_HIDDEN_Y),
                                  PANEL_LABEL_Z, FIRST_LABEL_TAG + static_cast<int>(i));
    }
    if (!collectPanel) {
        // Leaving here means that neither the share toggle nor the collect button is made; both
        // pointers stay null.
        engine::log(kLogTag, "no collect panel: the wheel shows no prize");
        return;
    }
    // The unselected picture stays under the toggle for good and is seen alone when no session is
    // open, as no toggle is made then.
    addPicture(collectPanel, "megawheel_share_unsel.png", SHARE_PICTURE_AT, 0);
    engine::Menu* panelMenu = addMenu(collectPanel, PANEL_MENU_Z);
    // Replaces the initial true: without a session nothing can be shared, and there is no toggle
    // to change the flag.
    shareChecked = BonusGame::socialSessionOpen();
    if (shareChecked) {
        shareToggle = engine::MenuItemImage::create("megawheel_share_sel.png", "",
                                                    [this](engine::Ref*) { onShareToggled(); });
        if (shareToggle) {
            shareToggle->setPosition(SHARE_TOGGLE_AT);
            panelMenu->addChild(shareToggle);
        }
    }
    const engine::Size size = collectPanel->getContentSize();
    collectButton = engine::MenuItemImage::create("but_collect_up.png", "but_collect_down.png",
                                                  [this](engine::Ref*) { btnCallback(COLLECT_TAG); });
    if (collectButton) {
        collectButton->setTag(COLLECT_TAG);
        collectButton->setPosition(engine::Vec2(size.width / 2, size.height / 2) + COLLECT_FROM_CENTRE);
        panelMenu->addChild(collectButton);
    }
}

void MegaWheel::onExit() {
    engine::Layer::onExit();
    dropTextures({"megawheel_bg.jpg", "megawheel_frame.png", "megawheel_wheel.png", "megawheel_glow.png",
                  "megawheel_arrow.png", "collect_panel.png"});
    engine::SimpleAudioEngine::getInstance()->stopBackgroundMusic(true);
    // The listeners must go before the hand-over below, so that one late acceptance cannot be
    // counted both here and by the lobby. onEnter adds them again if the wheel comes back.
    getEventDispatcher()->removeEventListenersForTarget(this, false);
    // Deaf from now on: a late acceptance is shown by the lobby instead.
    report.handOver(givenUpCoins);
}

} // namespace slots_kelvo
