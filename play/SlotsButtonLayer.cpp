/*
 * Sets up the control bar and ties it to the rest of the play screen through notifications. The
 * constructor registers the handlers and the destructor removes them, while init builds the
 * decorations, toolbar, title bar and panels in between. A free-spin gift carried by the machine
 * passes through three stages: init switches to its bet, onEnter announces its spins, and onExit
 * takes it off the machine. Presses come in through the callback given to each button by makeItem,
 * and requests for a spin go out as a notification.
 */
#include "play/SlotsButtonLayer.h"

#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/MenuItemImage.h"
#include "play/PlayScreenState.h"
#include "state/CommonConfig.h"
#include "state/Gift.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

SlotsButtonLayer* SlotsButtonLayer::create() {
    auto* layer = new SlotsButtonLayer();
    return engine::autoreleasedOrNull(layer, layer->init());
}

SlotsButtonLayer::SlotsButtonLayer() : liveLifeline(std::make_shared<SlotsButtonLayer*>(this)) {
    // A new play screen never starts in auto-spin.
    PlayScreenState::autoSpin = false;
    // Registered at construction, before init builds a label or button, and matched by the removal
    // in the destructor.
    observe();
}

SlotsButtonLayer::~SlotsButtonLayer() {
    *liveLifeline = nullptr;
    // The centre was given this object as the target, so leaving the entries in place would let a
    // later post call into a destroyed bar.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

void SlotsButtonLayer::observe() {
    using Handler = void (SlotsButtonLayer::*)(const engine::NotificationPayload&);
    struct Observer {
        const char* name;
        // This type also picks the overload: updateBombCount, updateWildCount and
        // updateBoost5Count each have an (int, bool) form too, and the table needs the one taking
        // a payload.
        Handler handler;
    };
    const Observer observers[] = {
        {"MSG_UPDATE_COIN_LABEL", &SlotsButtonLayer::updateCoinLabel},
        {"MSG_UPDATE_PBAR", &SlotsButtonLayer::updatePbar},
        {"MSG_UPDATE_WIN_LABEL", &SlotsButtonLayer::updateWinLabel},
        {"MSG_DISABLE_ALL_BTN", &SlotsButtonLayer::disableAllBtns},
        {"MSG_ENABLE_ALL_BTN", &SlotsButtonLayer::enableAllBtns},
        {"MSG_ON_CARDGAME_END", &SlotsButtonLayer::onCardgameEnd},
        {"MSG_SPIN_SESSION_END", &SlotsButtonLayer::onSpinSessionEnd},
        {"MSG_ON_FREE_SPIN_START", &SlotsButtonLayer::onFreeSpinStart},
        {"MSG_UPDATE_FREE_SPIN", &SlotsButtonLayer::updateFreeSpin},
        {"MSG_UPDATE_BOMB_COUNT", &SlotsButtonLayer::updateBombCount},
        {"MSG_UPDATE_WILD_COUNT", &SlotsButtonLayer::updateWildCount},
        {"MSG_UPDATE_BOOST5_COUNT", &SlotsButtonLayer::updateBoost5Count},
        {"MSG_ON_SPIN_STARTED", &SlotsButtonLayer::onSpinStarted},
        {"MSG_ALLACTION_STOPPED", &SlotsButtonLayer::onAllActionStopped},
        {"MSG_MENU_LONG_PRESSED", &SlotsButtonLayer::onMenuLongPressed},
        {"MSG_START_NEW_SPIN_BY_TOUCH", &SlotsButtonLayer::startNewSpinByTouch},
        {"MSG_SHOW_SPIN_GUIDE", &SlotsButtonLayer::showSpinGuide},
        {"MSG_SHOW_SPELLGIFT_GUIDE", &SlotsButtonLayer::showSpellGiftGuide},
        {"MSG_APP_RESUME", &SlotsButtonLayer::onAppResume},
        {"MSG_DROP_WILDSPELL", &SlotsButtonLayer::dropWildSpell},
        {"MSG_SPIN_ABANDONED", &SlotsButtonLayer::onSpinRefused},
        {"MSG_SHOW_OUTOFCOIN", &SlotsButtonLayer::onSpinRefused},
        {"MSG_OWNED_SPELLS_CHANGED", &SlotsButtonLayer::onOwnedSpellsChanged},
        {"MSG_HIDE_LIVE_MORE", &SlotsButtonLayer::hideLiveMore},
        {"MSG_UPDATE_ROOM_INFO", &SlotsButtonLayer::updateLiveRoomInfo},
        {"MSG_ON_LIVE_ROOM_BALANCE", &SlotsButtonLayer::onLiveRoomBalance},
    };
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    for (const Observer& observer : observers) {
        centre->addObserver(this, observer.handler, observer.name);
    }
}

void SlotsButtonLayer::onEnter() {
    Layer::onEnter();
    SlotTheme* theme = PlayScreenState::theme;
    // The gift stays on the machine after the post, because init and this method both read it;
    // onExit is what ends it.
    if (theme && theme->getFreeSpinGift()) {
        engine::NotificationCenter::getInstance()->postNotification("MSG_START_GIFT_FREESPIN",
                                                                    theme->getFreeSpinGift()->objCount);
    }
}

void SlotsButtonLayer::onExit() {
    Layer::onExit();
    if (PlayScreenState::theme) {
        // Without this, entering the same machine again would announce the gift's spins a second
        // time.
        PlayScreenState::theme->setFreeSpinGift(nullptr);
    }
}

bool SlotsButtonLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    bombAimShown = false;
    SlotTheme* theme = PlayScreenState::theme;
    if (theme && theme->getFreeSpinGift()) {
        // The gift's spins are played at the bet it was given with.
        SlotsController* controller = SlotsController::getInstance();
        if (controller->getConfig()) {
            // Has to be read before setBetIndex below replaces the bet. Without a config,
            // betBeforeGift keeps its -1, which marks that there is no bet to restore.
            betBeforeGift = controller->getConfig()->betIndex;
        }
        controller->setBetIndex(theme->getFreeSpinGift()->freeSpinBetIndex);
    }
    addDecorations();
    addToolbar();
    addTitleBar();
    listenToLiveReplies();
    initLiveRoomAsync();
    initPropUI();
    // The labels are filled last: addToolbar has to create them first, and the gift's bet has to
    // be set already for them to show it.
    updateBetLabel();
    updateLineLabel();
    updateTbetLabel();
    return true;
}

// Clears the bomb's aim before the request goes out, so its overlay does not stay over the moving
// reels.
void SlotsButtonLayer::startNewSpin() {
    // An armed wild spell and boost stay armed; the bomb and a guide go.
    removeBombAnimation();
    post("MSG_SPIN");
}

engine::MenuItemSprite* SlotsButtonLayer::makeItem(int tag, const char* normal, const char* pressed,
                                                   const char* disabled) {
    engine::MenuItemImage* item =
        engine::MenuItemImage::create(normal, pressed, disabled, [this](engine::Ref* sender) { btnCallback(sender); });
    // A missing picture gives a null item, which is logged and returned as it is, so callers must
    // check the result before they place or use the button.
    if (item) {
        item->setTag(tag);
    } else {
        engine::log("bar", "the button \"%s\" has no picture and is left out", normal);
    }
    return item;
}

void SlotsButtonLayer::post(const char* name) {
    engine::NotificationCenter::getInstance()->postNotification(name);
}

} // namespace slots_kelvo
