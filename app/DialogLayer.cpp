/*
 * Builds and runs the frame shared by the modal dialogs: a dimming layer holding a background
 * picture and a spinner, with the menus inside the background. `init` builds the tree and the
 * touch listener, while the back key and the notifications are only hooked up in `onEnter`. The
 * close button and the back key take the same path, first `onCancel` and then the virtual `exit`,
 * which detaches the dialog. Dialogs cooperate through MSG_ON_DLG_DISMISS: when one leaves, those
 * still in a scene make sure their back key listener is registered.
 */
#include "app/DialogLayer.h"

#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/textures/TextureCache.h"

namespace slots_kelvo {

using engine::Director;
using engine::NotificationCenter;
using engine::Vec2;

namespace {

const char* const kLogTag = "dialog";
const char* const kCloseNormal = "bt_dlg_close_nor.png";
const char* const kClosePressed = "bt_dlg_close_hl.png";
const char* const kSpinnerPicture = "ic_dlg_loading.png";
const engine::Color4B kDimming(0, 0, 0, 196);
// The close button's centre, in from the background's top-right corner.
constexpr float kCloseInset = 10;
// This orders children of the background, whereas `kSpinnerZ` orders children of the dialog, so
// the two values do not compete with each other.
constexpr int kCloseMenuZ = 20;
constexpr int kSpinnerZ = 10;
constexpr float kPopInSeconds = 0.3f;
constexpr float kSpinnerTurnSeconds = 2.0f;
// Lets `showDlg` stop a running pop-in without touching other actions on the background.
constexpr int kPopInActionTag = 0x706f70;

} // namespace

DialogLayer::~DialogLayer() {
    // The notification centre must not keep calling a dialog that is gone.
    NotificationCenter::getInstance()->removeAllObservers(this);
    // The node's own teardown takes the listeners off the dispatcher.
    engine::safeRelease(touchListener);
    engine::safeRelease(keyListener);
    // A dialog's picture takes texture memory only while the dialog exists.
    if (!backgroundName.empty()) {
        Director::getInstance()->getTextureCache()->removeTextureForKey(backgroundName);
    }
}

bool DialogLayer::init(const std::string& pictureName, bool popIn) {
    Director* director = Director::getInstance();
    const engine::Size visibleSize = director->getVisibleSize();
    const Vec2 centre = director->getVisibleOrigin() + Vec2(visibleSize) / 2;
    // False from here on leaves the dialog partly built; the destructor copes because it checks
    // `backgroundName` and the listeners start as null.
    if (!initWithColor(kDimming, visibleSize.width, visibleSize.height)) {
        return false;
    }
    backgroundName = pictureName.empty() ? DEFAULT_BACKGROUND : pictureName;
    engine::Sprite* picture = engine::Sprite::create(backgroundName);
    if (!picture) {
        engine::log(kLogTag, "no picture '%s' for a dialog's background: the dialog is not made",
                    backgroundName.c_str());
        return false;
    }
    background = picture;
    background->setPosition(centre);
    animated = popIn;
    if (animated) {
        // It grows when the dialog enters the scene.
        background->setScale(0);
    }
    addChild(background);

    menu = engine::Menu::create();
    // At the origin, the positions of a subclass's menu items are simply positions on the
    // background.
    menu->setPosition(Vec2::ZERO);
    background->addChild(menu);
    addCloseItem();

    // Without its picture there is no spinner: a busy dialog only hides its background.
    spinner = engine::Sprite::create(kSpinnerPicture);
    if (spinner) {
        spinner->setPosition(centre);
        spinner->setVisible(false);
        // A child of the dialog rather than of the background, so it stays visible when
        // `showLoading` hides the background.
        addChild(spinner, kSpinnerZ);
    }

    // Its descendants' menus are drawn above it, so they still get their touches first.
    touchListener = engine::EventListenerTouchOneByOne::create();
    // The dialog's own hold on the listener, given back in the destructor.
    touchListener->retain();
    touchListener->setSwallowTouches(true);
    // Returning true claims the touch, and with swallowing switched on it goes no further to
    // listeners below.
    touchListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
    return true;
}

void DialogLayer::addCloseItem() {
    // Without its picture the dialog has no close button; the back key still closes a closable one.
    closeItem = engine::MenuItemImage::create(kCloseNormal, kClosePressed, kCloseNormal,
                                              [this](engine::Ref*) { onCloseItem(); });
    if (!closeItem) {
        return;
    }
    const engine::Size frame = background->getContentSize();
    // On a background of 800 by 600 the button's centre lands at (790, 590).
    closeItem->setPosition(frame.width - kCloseInset, frame.height - kCloseInset);
    closeItem->setTag(CLOSE_ITEM_TAG);
    // A menu of its own lets the button sit at a higher z than the subclass's content and keeps
    // `menu` empty for the subclass.
    engine::Menu* closeMenu = engine::Menu::create({closeItem});
    closeMenu->setPosition(Vec2::ZERO);
    background->addChild(closeMenu, kCloseMenuZ);
}

float DialogLayer::addPicture(const std::string& name, const Vec2& position, const Vec2& anchor) {
    engine::Sprite* picture = engine::Sprite::create(name);
    if (!picture) {
        return position.y;
    }
    picture->setAnchorPoint(anchor);
    picture->setPosition(position);
    background->addChild(picture);
    // With anchor y 0.5, position y 300 and a picture 100 high, the lower edge is 300 - 50 = 250,
    // from which the caller can place the next item.
    return position.y - anchor.y * picture->getContentSize().height;
}

void DialogLayer::setCloseItemVisible(bool visible) {
    if (closeItem) {
        closeItem->setVisible(visible);
    }
}

void DialogLayer::onEnter() {
    LayerColor::onEnter();
    // A background hidden by `showLoading` before the dialog entered stays at scale 0 here;
    // `showDlg` brings it to full size later.
    if (animated && background->isVisible()) {
        popIn();
    }
    NotificationCenter::getInstance()->postNotification(MSG_ON_DLG_SHOW);
    listenForBackKey();
    engine::SimpleAudioEngine::getInstance()->playEffect(SHOW_SOUND, false, 1.0f, 0.0f, 1.0f);
    NotificationCenter::getInstance()->addObserver(this, &DialogLayer::onDlgDismissed, MSG_ON_DLG_DISMISS);
}

void DialogLayer::onExit() {
    LayerColor::onExit();
    // Unsubscribing comes before the post, otherwise the dialog would receive its own dismissal
    // and register its back key listener again while leaving.
    NotificationCenter::getInstance()->removeObserver(this, MSG_ON_DLG_DISMISS);
    NotificationCenter::getInstance()->postNotification(MSG_ON_DLG_DISMISS);
}

void DialogLayer::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (closable && key == engine::KeyCode::KEY_BACK) {
        // The callback runs while the dialog is still in its parent; `exit` comes last.
        onCancel();
        exit(animated);
    }
}

void DialogLayer::exit(bool) {
    // Removal may drop the last reference while a handler of this dialog is still running. The
    // extra retain, paired with `autorelease`, puts the final release off until the pool is
    // drained.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
}

void DialogLayer::showLoading(bool hideBackground) {
    if (hideBackground) {
        background->setVisible(false);
    }
    if (!spinner) {
        return;
    }
    spinner->setVisible(true);
    // One turn at a time, however often it is asked for.
    spinner->stopAllActions();
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(kSpinnerTurnSeconds, 360)));
}

void DialogLayer::showDlg(bool pop) {
    background->setVisible(true);
    if (spinner) {
        spinner->setVisible(false);
        spinner->stopAllActions();
    }
    if (!animated) {
        return;
    }
    // A pop-in still running would go on changing the scale set below.
    background->stopActionByTag(kPopInActionTag);
    if (pop) {
        background->setScale(0);
        popIn();
    } else {
        // An animated dialog that was hidden when it entered never grew.
        background->setScale(1);
    }
}

void DialogLayer::onCancel() {
    if (cancelCallback) {
        cancelCallback();
    }
}

void DialogLayer::setCancelCallback(std::function<void()> callback) { cancelCallback = std::move(callback); }

// Every remaining dialog reacts, not only the one on top; `listenForBackKey` does nothing for
// those still registered.
void DialogLayer::onDlgDismissed(const engine::NotificationPayload&) { listenForBackKey(); }

void DialogLayer::onCloseItem() {
    onCancel();
    exit(animated);
}

// Grows from the current scale to 1, so callers that want the full effect set the scale to 0
// beforehand.
void DialogLayer::popIn() {
    engine::Action* grow = engine::ScaleTo::create(kPopInSeconds, 1);
    grow->setTag(kPopInActionTag);
    background->runAction(grow);
}

// The listener is created once and then reused, so the dialog can enter a scene again or recover
// its registration with the same object.
void DialogLayer::listenForBackKey() {
    if (!keyListener) {
        keyListener = engine::EventListenerKeyboard::create();
        // Keeps the listener alive while the dispatcher does not hold it, so that it can be
        // registered again.
        keyListener->retain();
        keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
            // Calls the virtual method, so a subclass's override decides what the key does;
            // propagation of the back key is stopped afterwards in either case.
            onKeyReleased(key, event);
            // Only the newest dialog answers, as only it takes touches.
            if (key == engine::KeyCode::KEY_BACK) {
                event->stopPropagation();
            }
        };
    }
    // Listening twice would close the dialog twice on one press.
    if (!keyListener->isRegistered()) {
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyListener, this);
    }
}

} // namespace slots_kelvo
