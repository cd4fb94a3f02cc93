/*
 * Shows one offer picture as a dialog in which the whole layer is the button. init takes the
 * offer, replaces the touch listener and starts the countdown. A tap then either closes the dialog
 * from the top-right corner or carries out the offer's action: opening a shop or starting a
 * purchase. Taps are ignored while offerShown is false, as during a purchase. Closing by the
 * corner, pressing back while closable, and finishing a payment that was not cancelled all ask for
 * the next offer, at most once per dialog.
 */
#include "dialogs/AdLayer.h"

#include "app/platform/UmengClient.h"
#include "core/Utils.h"
#include "engine/base/CreateHelper.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/NotificationPayload.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Scheduler.h"
#include "state/Ads.h"

#include <algorithm>

namespace slots_kelvo {

namespace {

const char* const kCountdownFont = "ft_ads_white.fnt";
const char* const kCountdownStep = "ad_countdown";
constexpr float kStepSeconds = 1.0f;
constexpr long long kStepMs = 1000;
// The countdown's bottom-right corner, from the picture's right edge less its margin.
constexpr float kCountdownRightOfMargin = 65;
// Offers with this right margin carry a larger countdown, lifted a little.
constexpr float kLargeCountdownMargin = 160;
constexpr float kLargeCountdownLift = 4;
constexpr float kLargeCountdownScale = 0.9f;
constexpr float kCountdownScale = 0.7f;

// The click's analytics label by the offer's display time; null for none.
const char* displayLabel(int displayTime) {
    switch (displayTime) {
    case 0:
        return "display_when_launch";
    case 1:
        return "display_when_back_from_spin";
    case 2:
        return "display_when_back_from_shop";
    case 3:
        return "display_when_outofcoin";
    default:
        return nullptr;
    }
}

// The first three are values of the offer's action; kOutOfCoins is a display time, the 3 that
// displayLabel maps to "display_when_outofcoin".
constexpr int kOpenSpellShop = -1;
constexpr int kOpenCoinShop = 0;
constexpr int kBuy = 1;
constexpr int kOutOfCoins = 3;

} // namespace

AdLayer* AdLayer::create(Ads* ads) {
    auto* dialog = new AdLayer();
    return engine::autoreleasedOrNull(dialog, dialog->init(ads));
}

AdLayer::AdLayer() {
    // Registered before init has taken the offer, which is why onAppResume checks for a null one.
    engine::NotificationCenter::getInstance()->addObserver(this, &AdLayer::onAppResume, "MSG_APP_RESUME");
}

AdLayer::~AdLayer() {
    engine::safeRelease(offer);
}

bool AdLayer::init(Ads* ads) {
    if (!ads || !DialogLayer::init(ads->fileName, true)) {
        return false;
    }
    // The dialog holds its own reference, since the countdown, the purchase and onExit use the
    // offer long after init.
    ads->retain();
    offer = ads;
    offer->inOfferDialog = true;
    if (closeItem) {
        closeItem->setVisible(false);
    }
    // The whole offer is one button.
    getEventDispatcher()->removeEventListener(touchListener);
    engine::safeRelease(touchListener);
    touchListener = engine::EventListenerTouchOneByOne::create();
    // This reference is what a later safeRelease gives back, as for the listener just replaced.
    touchListener->retain();
    touchListener->setSwallowTouches(true);
    // The touch must be claimed here for onTouchEnded to follow; with swallowing on, a claimed
    // touch goes no further to listeners behind the dialog.
    touchListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);

    if (offer->countdown) {
        countdownLabel = engine::Label::createWithBMFont(kCountdownFont, "");
        if (countdownLabel) {
            const bool large = offer->paddingRight == kLargeCountdownMargin;
            // Anchored at its bottom-right corner, the text keeps its right edge when its width
            // changes. On a picture 800 wide with a right margin of 160, that edge is at 800 - 160
            // + 65 = 705.
            countdownLabel->setAnchorPoint(engine::Vec2(1, 0));
            countdownLabel->setPosition(background->getContentSize().width - offer->paddingRight +
                                            kCountdownRightOfMargin,
                                        offer->paddingBottom + (large ? kLargeCountdownLift : 0));
            countdownLabel->setScale(large ? kLargeCountdownScale : kCountdownScale);
            background->addChild(countdownLabel);
        }
        // Called directly to show a text at once and start the timer: with 5000 ms left it
        // schedules the step, stores 4000 and shows that.
        updateCountTime(0);
    }
    return true;
}

void AdLayer::updateCountTime(float) {
    // The tick that reaches 0 leaves the timer running; the next one lands here, shows zero and
    // stops it.
    if (offer->countdownLeftTime <= 0) {
        if (countdownLabel) {
            countdownLabel->setString(Utils::toCountdownString(0, true));
        }
        unschedule(kCountdownStep);
        return;
    }
    // The first call sets up the timer; the check keeps later ticks from scheduling it again.
    if (!getScheduler()->isScheduled(kCountdownStep, this)) {
        schedule([this](float dt) { updateCountTime(dt); }, kStepSeconds, kCountdownStep);
    }
    // A remainder shorter than a step ends at 0: 400 becomes 0, not -600.
    offer->countdownLeftTime = static_cast<int>(std::max(0LL, offer->countdownLeftTime - kStepMs));
    if (countdownLabel) {
        countdownLabel->setString(Utils::toCountdownString(offer->countdownLeftTime, true));
    }
}

void AdLayer::onAppResume(const engine::NotificationPayload& away) {
    if (!offer || !offer->countdown) {
        return;
    }
    // Never below 0: the offer is over, and the text never turns negative.
    const long long left = static_cast<long long>(offer->countdownLeftTime) - std::max(0LL, away.asLongLong());
    offer->countdownLeftTime = static_cast<int>(std::max(0LL, left));
}

engine::Vec2 AdLayer::closeCornerPoint() const {
    const engine::Size picture = background->getContentSize();
    return background->convertToWorldSpace(
        engine::Vec2(picture.width - CLOSE_CORNER / 2, picture.height - CLOSE_CORNER / 2));
}

void AdLayer::onTouchEnded(engine::Touch* touch) {
    const engine::Vec2 at = convertToNodeSpace(touch->getLocation());
    const engine::Size layer = getContentSize();
    if (!offerShown || !engine::Rect(0, 0, layer.width, layer.height).containsPoint(at)) {
        return;
    }
    const engine::Size picture = background->getContentSize();
    // Tested before the analytics event, so closing is not counted as a click on the offer.
    if (at.x > picture.width - CLOSE_CORNER && at.y > picture.height - CLOSE_CORNER) {
        closeWithNextAds();
        return;
    }
    // An unknown display time only skips the event; the click is still carried out.
    if (const char* label = displayLabel(offer->displayTime)) {
        UmengClient::event("ad_clicked", label);
    }
    carryOutClick();
}

void AdLayer::carryOutClick() {
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    switch (offer->action) {
    case kOpenSpellShop:
        centre->postNotification("MSG_SHOW_SPELLSHOP");
        // Leaving for a shop exits directly, without going through closeWithNextAds.
        exit(true);
        break;
    case kBuy:
        // An offer whose click named no product has nothing to sell.
        if (offer->shopItem) {
            // Cleared before the purchase starts, so a second tap cannot start another;
            // onPayResult sets it again only after a cancel.
            offerShown = false;
            showLoading(true);
            purchase(offer->shopItem);
        }
        break;
    case kOpenCoinShop:
        centre->postNotification("MSG_SHOW_COINSHOP",
                                 std::string(offer->displayTime == kOutOfCoins ? "outofcoin_ads" : "ads"));
        exit(true);
        break;
    default:
        break;
    }
}

void AdLayer::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    if (closable && key == engine::KeyCode::KEY_BACK) {
        postNextAdsOnce();
    }
    DialogLayer::onKeyReleased(key, event);
}

void AdLayer::closeWithNextAds() {
    postNextAdsOnce();
    exit(true);
}

void AdLayer::postNextAdsOnce() {
    // The back key and closeWithNextAds can both come through here for one dialog, and a second
    // request would ask for another offer.
    if (!nextAdsPosted) {
        nextAdsPosted = true;
        engine::NotificationCenter::getInstance()->postNotification(MSG_SHOW_NEXT_ADS);
    }
}

void AdLayer::onPayResult(PAYCODE code) {
    later([this, code] {
        // A cancelled payment keeps the offer and accepts taps again, so the player can retry.
        if (code == PAY_CANCELLED) {
            offerShown = true;
            showDlg(false);
            return;
        }
        holdShopSheet();
        // Success and failure alike end here, and the callback closes the dialog and asks for the
        // next offer.
        showResultOnBackground(code, true, [this] { closeWithNextAds(); });
    });
}

void AdLayer::onExit() {
    PayDialogLayer::onExit();
    if (offer) {
        // Undoes the mark set in init; the offer itself stays retained until the destructor.
        offer->inOfferDialog = false;
    }
}

} // namespace slots_kelvo
