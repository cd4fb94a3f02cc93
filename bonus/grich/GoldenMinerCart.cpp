// The gold-mining game's mine cart: it drives in with the start panel, and
// with the collect panel once the server has accepted the prize.

#include "bonus/grich/GoldenMiner.h"

#include "bonus/BonusNodes.h"
#include "bonus/grich/GoldLayout.h"
#include "core/SpinResult.h"
#include "core/Utils.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"

namespace slots_kelvo {

using namespace gold_layout;

namespace {

const char* const kWheel = "ic_gm_car_wheel.png";

// The button of a cart: it grows in from twice its size once the cart is in.
engine::MenuItemImage* cartButtonFor(bool start, const std::function<void()>& tapped) {
    auto* button = start ? engine::MenuItemImage::create("bt_gm_start_nor.png", "bt_gm_start_hl.png",
                                                         [tapped](engine::Ref*) { tapped(); })
                         : engine::MenuItemImage::create("bt_gm_collect_nor.png", "bt_gm_collect_hl.png",
                                                         [tapped](engine::Ref*) { tapped(); });
    if (button) {
        // The anchor matches the place showCar gives the button: the start button is set by its
        // bottom-right corner, the collect button by its bottom centre.
        button->setAnchorPoint(start ? engine::Vec2::ANCHOR_BOTTOM_RIGHT : engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        button->setScale(BUTTON_SCALE_FROM);
        // Invisible while the cart drives in; onCarArrived makes it opaque just before it shrinks.
        button->setOpacity(0);
    }
    return button;
}

} // namespace

// Serves both ends of the game with one timeline: the cart drives in, the panel fades in, and the
// button appears and shrinks to its size. The start cart leads on to showGame, the collect cart to
// endGame. If the cart or button picture is missing, a timer takes that step instead, so the
// player is never left waiting for a button that isn't there.
void GoldenMiner::showCar(bool start) {
    const VisibleArea area = VisibleArea::now();
    cart = engine::Sprite::create("game_car.png");
    if (!cart) {
        // Without its cart the game still starts, and still ends.
        runAfter(this, 0, [this, start] { start ? showGame() : endGame(); });
        return;
    }
    const engine::Size car = cart->getContentSize();
    cart->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    // The anchor is the bottom centre, so half a width left of the edge is just out of sight: a
    // cart 800 wide starts at x = -400 and covers -800 to 0.
    cart->setPosition(-car.width / 2, CART_Y);
    addChild(cart, CART_Z);
    cart->runAction(engine::MoveTo::create(CART_SECONDS, engine::Vec2(area.size.width / 2, CART_Y)));
    // The wheels are children of the cart, so they travel with it and need only their own turning.
    for (const float x : {WHEEL_INSET, car.width - WHEEL_INSET}) {
        if (engine::Sprite* wheel = addPicture(cart, kWheel, engine::Vec2(x, 0), 0)) {
            wheel->runAction(
                engine::Repeat::create(engine::RotateBy::create(WHEEL_TURN_SECONDS, 360), WHEEL_TURNS));
        }
    }
    engine::Sprite* panel = addPicture(cart, start ? "game_start_panel.png" : "game_collect_panel.png",
                                       engine::Vec2(car.width / 2, car.height - PANEL_BELOW_TOP), 0);
    // Without its panel picture the cart itself carries the menu, and the button is placed by the
    // cart's size. The cart is not faded in, as it has to be visible while it drives.
    if (!panel) {
        panel = cart;
    } else {
        panel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
        panel->setOpacity(0);
        panel->runAction(engine::Sequence::create(engine::DelayTime::create(PANEL_WAIT_SECONDS),
                                                  engine::FadeIn::create(PANEL_FADE_SECONDS)));
    }
    const engine::Size board = panel->getContentSize();
    engine::Menu* menu = addMenu(panel, 0);
    auto* button = cartButtonFor(start, [this, start] { start ? onStartClicked() : endGame(); });
    if (!button) {
        // Waits as long as the button would have. On the collect side cartButton is null here, so
        // endGame goes straight on to collecting.
        runAfter(this, BUTTON_WAIT_SECONDS, [this, start] { start ? showGame() : endGame(); });
        return;
    }
    // Counted from the panel's bottom-right corner for start, so on a panel 600 wide the button's
    // corner is at (560, 40).
    button->setPosition(start ? engine::Vec2(board.width - START_INSET, START_INSET)
                              : engine::Vec2(board.width / 2, COLLECT_ABOVE));
    menu->addChild(button);
    cartButton = button;
    // Sharing is offered only with the collect panel. The box is created hidden, as the panel is
    // still transparent, and onCarArrived shows it. The tick is a child of the box and takes its
    // first state from shareChecked.
    if (!start) {
        shareBox = engine::MenuItemImage::create("bg_gm_share.png", "", [this](engine::Ref*) { onShareToggled(); });
        if (shareBox) {
            shareBox->setPosition(SHARE_AT);
            shareBox->setVisible(false);
            menu->addChild(shareBox, SHARE_BOX_Z);
            const engine::Size box = shareBox->getContentSize();
            shareTick = addPicture(shareBox, "ic_share_sel.png", engine::Vec2(box.width / 2, box.height / 2), 0);
            if (shareTick) {
                shareTick->setVisible(shareChecked);
            }
        }
    }
    // The order matters: onCarArrived makes the button opaque before the shrink starts, so the
    // shrink is seen. Taps are refused until it ends, because liveCartButton checks the scale.
    button->runAction(engine::Sequence::create(engine::DelayTime::create(BUTTON_WAIT_SECONDS),
                                               engine::CallFunc::create([this, start] { onCarArrived(start); }),
                                               engine::ScaleTo::create(BUTTON_SHRINK_SECONDS, 1)));
}

// Runs when the button's wait is over, about a second after the cart has stopped. The start cart
// uses the moment to load the armatures for the holes before the first round; the collect cart
// reveals the share box, the score and the sleeping miner.
void GoldenMiner::onCarArrived(bool start) {
    if (start) {
        for (const char* file : {"goldenhole.ExportJson", "grichjewelshine.ExportJson"}) {
            engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
        }
    } else {
        if (shareBox) {
            shareBox->setVisible(true);
        }
        // The label that showed the running score is reused for the prize: moved over the cart,
        // given the spin's bonusWin and made visible again after showResult hid it. It then swells
        // to 1.3 and back within 0.3 s.
        if (scoreLabel) {
            scoreLabel->setPosition(VisibleArea::now().size.width / 2, SCORE_ON_CART_Y);
            scoreLabel->setString(Utils::to_string(spinResult->bonusWin));
            scoreLabel->setVisible(true);
            scoreLabel->runAction(engine::Sequence::create(engine::ScaleTo::create(POP_SECONDS, POP),
                                                           engine::ScaleTo::create(POP_SECONDS, 1)));
        }
        if (sleepingMiner) {
            sleepingMiner->setVisible(true);
        }
    }
    if (cartButton) {
        cartButton->setOpacity(255);
    }
}

// Ignores taps until the button has finished shrinking, then clears the cart away and starts the
// rounds.
void GoldenMiner::onStartClicked() {
    if (!liveCartButton()) {
        return;
    }
    playSound("press_button.mp3");
    // The button belongs to the cart, so the pointer is cleared before the cart is removed and
    // would leave it dangling. From then on liveCartButton returns null.
    cartButton = nullptr;
    cart->removeFromParent();
    cart = nullptr;
    // The cart's own texture goes too, although showCar needs that picture again for the collect
    // panel and creates its sprite afresh.
    dropTextures({"game_car.png", "game_start_panel.png"});
    showGame();
}

// Reached by a tap on collect or by a timer when the cart or button could not be made. With a
// button it must be live, and it is disabled at once so that a second tap does nothing; without
// one the collecting goes ahead directly.
void GoldenMiner::endGame() {
    if (cartButton) {
        if (!liveCartButton()) {
            return;
        }
        cartButton->setEnabled(false);
        playSound("press_button.mp3");
    }
    onCollectClicked();
}

// Clears the field for the collect cart by hiding the holes, coin and score and fading the miner
// out. The nodes are hidden and not removed, since the score label is needed again in
// onCarArrived.
void GoldenMiner::showResult() {
    for (engine::MenuItemImage* hole : holes) {
        hole->setVisible(false);
    }
    // The casts give both list entries one type, which the braced list needs.
    for (engine::Node* node : {static_cast<engine::Node*>(coinIcon), static_cast<engine::Node*>(scoreLabel)}) {
        if (node) {
            node->setVisible(false);
        }
    }
    if (workingMiner) {
        workingMiner->runAction(engine::FadeOut::create(MINER_FADE_SECONDS));
    }
    // Keeps touchTargets from offering holes while the cart is on its way and its button is not
    // live yet.
    holesLive = false;
    showCar(false);
}

// The tick exists only once the collect cart has been built, so a call before that changes nothing
// here.
void GoldenMiner::showShareChecked(bool checked) {
    if (shareTick) {
        shareTick->setVisible(checked);
    }
}

// Only textures are dropped here. The armature exports and the picture sheet stay until the
// destructor runs.
void GoldenMiner::hideResult() {
    dropTextures({"game_bg.jpg", "game_bg_left.png", "game_bg_right.png", "game_car.png", "game_collect_panel.png"});
}

} // namespace slots_kelvo
