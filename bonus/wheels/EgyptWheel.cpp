// The spell wheel's loading, intro and screen.

#include "bonus/wheels/EgyptWheel.h"

#include "app/GameScene.h"
#include "app/LoadingReplies.h"
#include "bonus/BonusGame.h"
#include "bonus/BonusNodes.h"
#include "bonus/wheels/EgyptWheelLayout.h"
#include "bonus/wheels/WheelNodes.h"
#include "bonus/wheels/WheelRespinDialog.h"
#include "core/SpinResult.h"
#include "dialogs/LoadingLayer.h"
#include "engine/actions/MoveBy.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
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
#include "engine/scene/LayerColor.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "server/SlotsKelvoClient.h"
#include "state/ShopItem.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

using namespace egypt_layout;

namespace {

const char* const kLogTag = "sopwheel";
const char* const kSheet = "games.plist";
const char* const kFont = "font_sop_game.fnt";
const char* const kOfferKey = "sopWheelRespin";
const char* const kOfferWaitKey = "offer_wait";
const char* const kIntroPicture = "sop_game_intro.png";
const char* const kExports[] = {"sopwheel.ExportJson", "sopwheelarrow.ExportJson", "sopwheelwinarea.ExportJson"};

// Layout index 1 is the tablet, the second entry of the layout's {phone, tablet} pairs.
float tabletScale() { return layoutIndex() == 1 ? TABLET_SCALE : 1.0f; }

// Plays the animation that has the same name as the armature, so the two names must match in the
// export. Gives null when there is no parent or the armature can't be added.
engine::Armature* addPlaying(engine::Node* parent, const char* name, const engine::Vec2& at, int z, int tag = -1) {
    engine::Armature* armature = parent ? addArmature(parent, name, at, z, tag) : nullptr;
    if (armature) {
        armature->getAnimation()->play(name);
    }
    return armature;
}

} // namespace

// The result must be set before the scene is entered, because onEnter reads its bonus count. The
// wheel stores the bare pointer and takes no reference here, so the result has to outlive its use.
engine::Scene* EgyptWheel::createScene(SlotTheme* theme, SpinResult* result) {
    EgyptWheel* wheel = create();
    GameScene* scene = wheel ? GameScene::create(theme, -1) : nullptr;
    if (!scene) {
        return nullptr;
    }
    wheel->spinResult = result;
    scene->addChild(wheel);
    return scene;
}

EgyptWheel* EgyptWheel::create() {
    auto* wheel = new EgyptWheel();
    return engine::autoreleasedOrNull(wheel, wheel->init());
}

// life is a shared handle to this wheel that the destructor sets to null, so a callback holding a
// copy can tell that the wheel is gone. The armature exports are loaded here because
// showWheelScene builds its armatures from them.
EgyptWheel::EgyptWheel() : life(std::make_shared<EgyptWheel*>(this)) {
    for (const char* file : kExports) {
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
    }
    // This observer stays through onExit and is removed only in the destructor, unlike the two
    // event listeners that onEnter adds.
    engine::NotificationCenter::getInstance()->addObserver(this, &EgyptWheel::startRespinReady,
                                                           WheelRespinDialog::MSG_RESPIN_PURCHASED_OK);
}

EgyptWheel::~EgyptWheel() {
    *life = nullptr;
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    dropArmatureFiles({kExports[0], kExports[1], kExports[2]});
    // The wheel holds its own reference to the offer taken in onRespinOfferReply and gives it up
    // here.
    engine::safeRelease(respinOffer);
}

bool EgyptWheel::init() { return engine::Layer::init(); }

void EgyptWheel::onEnter() {
    engine::Layer::onEnter();
    // The sheet and the listeners are dropped by each onExit, so they are set up again on every
    // entry, ahead of the check that lets the rest run once.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create("updateCB", [this](engine::EventCustom* e) { onUpdateReply(e); }), this);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create("listShopSopWheelRespinCB",
                                            [this](engine::EventCustom* e) { onRespinOfferReply(e); }),
        this);
    // A second entry must not ask for the offer again, add the backgrounds twice or restart the
    // intro.
    if (loadingStarted) {
        return;
    }
    loadingStarted = true;
    const VisibleArea area = VisibleArea::now();
    addPicture(this, "sopwheel_bg.jpg", area.centre(), BACKGROUND_Z);
    addPicture(this, "sopwheel_environment.png", area.centre(), BACKGROUND_Z, SURROUNDINGS_TAG);
    if (!getChildByTag(LOADING_TAG)) {
        if (LoadingLayer* loading = LoadingLayer::create(false)) {
            addChild(loading, LOADING_Z, LOADING_TAG);
        }
    }
    // The listener for the reply is already in place, so an answer can't slip past. The timer
    // below covers the case where none comes.
    SlotsKelvoClient::getInstance()->listShopSopWheelRespin();
    scheduleOnce([this](float) { onOfferWaitOver(); }, OFFER_WAIT_LIMIT, kOfferWaitKey);
    // Without a spin result the bonus count is taken as 0.
    tierFactor = SpellWheelRules::tierFactor(spinResult ? spinResult->bonusCount : 0);
}

// Takes the first usable offer and ignores later ones. One that comes after the wait has run out
// is still kept for respins, but offerStepDone stops it from starting the intro a second time.
void EgyptWheel::onRespinOfferReply(engine::EventCustom* event) {
    if (respinOffer || !(respinOffer = wheel_nodes::respinOfferIn(event, kOfferKey))) {
        return;
    }
    if (!offerStepDone) {
        offerStepDone = true;
        // The wait is cancelled once the offer is in; offerStepDone guards the same step, so only
        // one of the two paths ends the loading.
        unschedule(kOfferWaitKey);
        onLoadingEnd();
    }
}

void EgyptWheel::onOfferWaitOver() {
    if (!offerStepDone) {
        engine::log(kLogTag, "no respin offer came: the wheel goes on without respins");
        offerStepDone = true;
        onLoadingEnd();
    }
}

// Passes the life handle along with the next step, showIntro, rather than a bare pointer to the
// wheel.
void EgyptWheel::onLoadingEnd() { wheel_nodes::endLoading(life, LOADING_TAG, &EgyptWheel::showIntro); }

void EgyptWheel::showIntro() {
    const VisibleArea area = VisibleArea::now();
    introPanel = engine::LayerColor::create(engine::Color4B(0, 0, 0, INTRO_DIM_OPACITY), area.size.width,
                                            area.size.height);
    introPanel->setAnchorPoint(engine::Vec2::ZERO);
    introPanel->setPosition(area.origin);
    addChild(introPanel);
    // The picture starts INTRO_DROP above the centre and moves down by the same distance: in an
    // area 1000 high it goes from 700 to 500. Changing only one of the two would leave it off
    // centre.
    engine::Sprite* intro = addPicture(introPanel, kIntroPicture,
                                       engine::Vec2(area.size.width / 2, area.size.height / 2 + INTRO_DROP), 0);
    // If the picture is missing, the start button goes on the dimmed panel instead, so the intro
    // can still be left.
    engine::Node* startHolder = intro ? static_cast<engine::Node*>(intro) : introPanel;
    if (intro) {
        intro->runAction(engine::MoveBy::create(INTRO_DROP_SECONDS, engine::Vec2(0, -INTRO_DROP)));
    }
    startButton = engine::MenuItemImage::create("sop_game_start_nor.png", "sop_game_start_hl.png",
                                                [this](engine::Ref*) { onIntroStart(); });
    if (!startButton) {
        // Without its button the intro would hold the wheel for good.
        onIntroStart();
        return;
    }
    // The button's place is in its holder's coordinates: half the picture's width at a fixed
    // height, or the middle of the whole area when it sits on the panel.
    const float width = intro ? intro->getContentSize().width : area.size.width;
    startButton->setPosition(width / 2, intro ? INTRO_START_Y : area.size.height / 2);
    startButton->setTag(INTRO_START_TAG);
    addMenu(startHolder, 0)->addChild(startButton);
    playSound("show_dialog.mp3");
}

// Runs on a tap of the start button, or straight from showIntro when that button can't be made.
void EgyptWheel::onIntroStart() {
    if (introPanel) {
        introPanel->removeFromParentAndCleanup(true);
        introPanel = nullptr;
    }
    // The button was a descendant of the removed panel, so the pointer must not be used any more.
    startButton = nullptr;
    playSound("press_button.mp3");
    showWheelScene();
    // The arrow to slide in is created by showWheelScene, so this call has to come after it.
    startMovingArrowIn();
    // The intro picture is shown once, so its texture is dropped from the cache after the panel
    // that used it has gone.
    engine::Director::getInstance()->getTextureCache()->removeTextureForKey(kIntroPicture);
}

// Builds the screen once; a repeated call would add every piece again under the same tags.
void EgyptWheel::showWheelScene() {
    if (screenBuilt) {
        return;
    }
    screenBuilt = true;
    const VisibleArea area = VisibleArea::now();
    const float scale = tabletScale();
    // Lets a missing picture through as null, so the calls can be chained and the rest of the
    // screen still gets built.
    const auto scaled = [scale](engine::Sprite* sprite) {
        if (sprite) {
            sprite->setScale(scale);
        }
        return sprite;
    };
    engine::Sprite* lowerGlow = scaled(addPicture(this, "sopwheel_glowdown.png", area.centre(), GLOW_Z, LOWER_GLOW_TAG));
    scaled(addPicture(this, "sopwheel_glowout.png", area.centre(), GLOW_Z, OUTER_GLOW_TAG));
    board = scaled(addPicture(this, "sopwheel_board.png", area.centre(), BOARD_Z, BOARD_TAG));
    // The shine and the spells are children of the board, so they share its scale and need none of
    // their own. Their places are therefore measured from the board's corner, not the screen's.
    if (board) {
        const engine::Size size = board->getContentSize();
        const engine::Vec2 middle(size.width / 2, size.height / 2);
        addPicture(board, "sopwheel_shine.png", middle, SHINE_Z, SHINE_TAG);
        addPicture(board, "sopwheel_spell.png", middle, SPELL_Z, SPELL_TAG);
    }
    // The mask is created hidden, with its opacity already set.
    mask = scaled(addPicture(this, "sopwheel_darkmask.png", area.centre(), MASK_Z, MASK_TAG));
    if (mask) {
        mask->setVisible(false);
        mask->setOpacity(MASK_OPACITY);
    }
    // The pointer is not scaled on tablets; its height comes from the table instead, 385 above the
    // centre on phones and 555 on tablets.
    const engine::Vec2 pointerAt = area.centre() + POINTER_AT[layoutIndex()];
    addPicture(this, "sopwheel_arrownormal.png", pointerAt, POINTER_Z, POINTER_TAG);
    addPicture(this, "sopwheel_arrowlight.png", pointerAt, POINTER_LIGHT_Z, POINTER_LIGHT_TAG);
    scaled(addPicture(this, "sopwheel_glowunderspin.png", area.centre(), UNDER_SPIN_Z, UNDER_SPIN_TAG));
    spinButton = engine::MenuItemImage::create("sop_game_spin_nor.png", "sop_game_spin_hl.png",
                                               [this](engine::Ref* sender) { btnCallback(sender); });
    if (spinButton) {
        spinButton->setPosition(area.centre());
        spinButton->setScale(scale);
    }
    closeButton = engine::MenuItemImage::create("sop_game_close_nor.png", "sop_game_close_hl.png",
                                                [this](engine::Ref* sender) { btnCallback(sender); });
    if (closeButton) {
        closeButton->setPosition(engine::Vec2(area.right(), area.top()) + CLOSE_FROM_TOP_RIGHT);
        closeButton->setTag(CLOSE_TAG);
        wheel_nodes::showButton(closeButton, false);
    }
    if (lowerGlow) {
        const engine::Size size = lowerGlow->getContentSize();
        addPlaying(lowerGlow, "sopwheel", engine::Vec2(size.width / 2, size.height / 2), 0);
    }
    // The offset puts the arrow 20 right of and 15 above the visible area's top-right corner.
    arrow = addPlaying(this, "sopwheelarrow", engine::Vec2(area.right(), area.top()) + ARROW_FROM_TOP_RIGHT, ARROW_Z,
                       ARROW_TAG);
    engine::Menu* menu = addMenu(this, MENU_Z);
    // Either button may be null if its picture could not be loaded, and only those that exist join
    // the menu.
    for (engine::MenuItemImage* item : {spinButton, closeButton}) {
        if (item) {
            menu->addChild(item);
        }
    }
    startBlink();
    initPanel();
}

// Places the result panel and its contents below the visible area, ready to be raised once there
// is a prize.
void EgyptWheel::initPanel() {
    const VisibleArea area = VisibleArea::now();
    const float x = area.centre().x;
    collectPanel = addPicture(this, "sop_game_collect_panel.png", engine::Vec2(x, PANEL_HIDDEN_Y), PANEL_Z, PANEL_TAG);
    // The label and the icon are children of the wheel, not of the panel, so moving the panel does
    // not carry them along. Both exist even when the panel is missing.
    resultLabel = addLabel(this, kFont, "", engine::Vec2(x + COUNT_X, COUNT_HIDDEN_Y), PANEL_CONTENT_Z, COUNT_TAG);
    resultIcon = engine::Sprite::create();
    resultIcon->setPosition(x + ICON_X, PANEL_HIDDEN_Y);
    addChild(resultIcon, PANEL_CONTENT_Z, ICON_TAG);
    // Without the panel there is nothing to hold the buttons, so collectButton and shareToggle
    // stay null and later code has to allow for that.
    if (!collectPanel) {
        engine::log(kLogTag, "no collect panel: the wheel shows no prize");
        return;
    }
    // The unticked box is always drawn. The toggle covers it at the same place only while a social
    // session is open, so without one the box shows but can't be tapped.
    addPicture(collectPanel, "sop_share_unsel.png", SHARE_AT, 0);
    engine::Menu* panelMenu = addMenu(collectPanel, 0);
    shareChecked = false;
    if (BonusGame::socialSessionOpen()) {
        shareToggle = engine::MenuItemImage::create("sop_share_unsel.png", "",
                                                    [this](engine::Ref*) { onShareToggled(); });
        if (shareToggle) {
            shareToggle->setPosition(SHARE_AT);
            panelMenu->addChild(shareToggle);
        }
    }
    collectButton = engine::MenuItemImage::create("sop_game_collect_nor.png", "sop_game_collect_hl.png",
                                                  [this](engine::Ref* sender) { btnCallback(sender); });
    // As with the other buttons, a failed load leaves the pointer null and the panel without this
    // button.
    if (collectButton) {
        collectButton->setPosition(COLLECT_AT);
        panelMenu->addChild(collectButton);
    }
}

// Undoes what onEnter sets up on each entry. The offer, the armature exports and the purchase
// observer are kept until the destructor.
void EgyptWheel::onExit() {
    engine::Layer::onExit();
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
    getEventDispatcher()->removeEventListenersForTarget(this, false);
    // Deaf from now on: a late acceptance goes straight to the player record.
    report.handOver(0);
}

void EgyptWheel::startMovingArrowIn() { wheel_nodes::slideArrowIn(arrow); }

void EgyptWheel::startMovingArrowOut() { wheel_nodes::slideArrowOut(arrow); }

} // namespace slots_kelvo
