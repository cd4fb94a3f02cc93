/*
 * Runs a respin purchase on top of a prize wheel, either after the player presses spin now or at
 * once as a loading dialog. The payment result arrives in onPayResult, is shown on the dialog, and
 * on confirmation either announces the respins or gives the wheel its close button back. The wheel
 * is reached as the parent node, so calls to it must come before the dialog is removed. Leaving
 * from the offer pops the scene and has the wheel post its totals.
 */
#include "bonus/wheels/WheelRespinDialog.h"

#include "bonus/wheels/RespinWheel.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "state/ShopItem.h"

namespace slots_kelvo {

namespace {

const char* const kPressSound = "press_button.mp3";
constexpr int kSpinNowZ = 2;

void playEffect(const char* name) {
    engine::SimpleAudioEngine::getInstance()->playEffect(name, false, 1.0f, 0.0f, 1.0f);
}

} // namespace

// Only the offer's first object is counted; no offer or an empty one gives 0.
int WheelRespinDialog::respinsOf(const ShopItem* offer) {
    if (!offer || offer->objects.empty()) {
        return 0;
    }
    return static_cast<int>(static_cast<uint32_t>(offer->objects.at(0)->objCount));
}

bool WheelRespinDialog::initOffer(ShopItem* item) {
    if (!DialogLayer::init("", true)) {
        return false;
    }
    offer = item;
    // Stays false while the offer is up; onSpinNow sets it for the kind that may close while
    // paying.
    closable = false;
    if (closeItem) {
        closeItem->setVisible(true);
        closeItem->setCallback([this](engine::Ref*) { onLeave(); });
    }
    const engine::Size size = background->getContentSize();
    if (engine::Sprite* picture = engine::Sprite::create(RESPIN_PICTURE)) {
        picture->setPosition(size.width / 2, size.height / 2);
        background->addChild(picture, 0, kind.pictureTag);
    }
    // Without an offer the dialog only lets the player leave.
    spinNowButton = !offer ? nullptr : engine::MenuItemImage::create("bt_spin_now_nor.png", "bt_spin_now_hl.png",
                                                  [this](engine::Ref*) { onSpinNow(); });
    if (spinNowButton) {
        spinNowButton->setPosition(size.width / 2, SPIN_NOW_Y);
        menu->addChild(spinNowButton, kSpinNowZ);
    }
    return true;
}

bool WheelRespinDialog::initLoading(ShopItem* item) {
    if (!item || !DialogLayer::init("", false)) {
        return false;
    }
    offer = item;
    closable = kind.closableWhilePaying;
    // Nothing of the frame shows while the purchase runs: only the spinner.
    menu->setVisible(false);
    setCloseItemVisible(false);
    showLoading(true);
    // Comes last, once the offer and the spinner are in place for the result.
    purchase(offer);
    return true;
}

void WheelRespinDialog::onSpinNow() {
    // The picture makes room for the spinner; its tag differs by wheel, hence the lookup through
    // kind.
    background->removeChildByTag(kind.pictureTag, true);
    if (kind.closableWhilePaying) {
        closable = true;
    }
    showLoading(true);
    playEffect(SHOW_SOUND);
    purchase(offer);
}

void WheelRespinDialog::onLeave() {
    // The dialog takes touches until the pop: a second tap must not pop the
    // scene below or post the visit again.
    if (leaving) {
        return;
    }
    leaving = true;
    playEffect(kPressSound);
    // Taken before the pop, while the dialog's parent is certain to be there.
    RespinWheel* parentWheel = wheel();
    // The pop takes effect after this handler: the wheel is still there to post.
    engine::Director::getInstance()->popScene();
    if (parentWheel) {
        parentWheel->postVisitTotals();
    }
}

void WheelRespinDialog::onPayResult(PAYCODE code) {
    later([this, code] { showPayResult(code); });
}

// A cancelled payment closes the dialog without a message. Every other code shows its result first
// and finishes in onResultConfirmed.
void WheelRespinDialog::showPayResult(PAYCODE code) {
    if (code == PAY_CANCELLED) {
        // Before exit, since the wheel is found through the dialog's parent.
        showWheelCloseButton();
        exit(true);
        return;
    }
    holdShopSheet();
    if (spinNowButton) {
        spinNowButton->setEnabled(false);
        spinNowButton->setVisible(false);
    }
    showResultOnBackground(code, false, [this, code] { onResultConfirmed(code); }, RESULT_MASCOT_Y);
}

void WheelRespinDialog::onResultConfirmed(PAYCODE code) {
    if (code == PAY_COMPLETED) {
        // Sent only for a completed payment, with the number of respins bought. The close button
        // is not restored here, as the player is expected to spin.
        engine::NotificationCenter::getInstance()->postNotification(MSG_RESPIN_PURCHASED_OK, respinsOf(offer));
    } else {
        showWheelCloseButton();
    }
    playEffect(kPressSound);
    exit(true);
}

void WheelRespinDialog::onExit() {
    PayDialogLayer::onExit();
    // Covers a dialog closed while paying: the wheel hid its close button when the dialog opened
    // and would otherwise stay without it. The other kind never sets closable here.
    if (kind.closableWhilePaying && closable) {
        showWheelCloseButton();
    }
}

engine::Node* WheelRespinDialog::getLeaveButton() const {
    // True for an offer dialog, with its spin button or without any offer. A loading dialog has an
    // offer but no such button, so it reports no leave button.
    const bool leaves = spinNowButton || !offer;
    return leaves && closeItem && closeItem->isVisible() && background->isVisible() ? closeItem : nullptr;
}

RespinWheel* WheelRespinDialog::wheel() const { return dynamic_cast<RespinWheel*>(getParent()); }

void WheelRespinDialog::showWheelCloseButton() const {
    if (RespinWheel* parentWheel = wheel()) {
        parentWheel->showCloseButton();
    } else {
        engine::log("wheel", "a respin dialog outside its wheel");
    }
}

} // namespace slots_kelvo
