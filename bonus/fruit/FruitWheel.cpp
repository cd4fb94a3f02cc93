// The fruit-basket game's wheel: it zooms in, turns on the spin button to
// the segment of the drawn picks, and leaves.

#include "bonus/fruit/FruitBasket.h"

#include "bonus/BonusNodes.h"
#include "bonus/fruit/FruitLayout.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSine.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "state/SlotsController.h"

#include <iterator>

namespace slots_kelvo {

using namespace fruit_layout;

namespace {

const char* const kBackground = "magic_basket_bg_no_shadow.jpg";
const char* const kBeginEffect = "crazyfruitswheelparticlebegin";
const char* const kCycleEffect = "crazyfruitswheelparticlecycle";
const char* const kWheelPictures[] = {"magic_basket_wheel.png", "magic_basket_wheel_edge.png",
                                      "magic_basket_wheel_highlight.png", "magic_basket_wheel_dot.png"};
// Tags and depths are matched to kWheelPictures by index, so a picture added or moved there needs
// the same change in both lists. The dot's depth of 6 puts it above the cover, which lies at 5.
const int kWheelTags[] = {WHEEL, WHEEL_EDGE, WHEEL_HIGHLIGHT, WHEEL_DOT};
const int kWheelDepths[] = {4, 4, 4, 6};

constexpr float kZoomDelay = 0.1f;
constexpr float kZoomSeconds = 0.2f;
constexpr float kEffectDelay = 0.35f;
constexpr float kArrowDelay = 0.3f;
constexpr float kSpinDelay = 0.6f;
constexpr float kWheelReadySeconds = 1.0f;
constexpr float kCoverSeconds = 0.5f;
constexpr float kLeaveSeconds = 0.2f;
// Slightly longer than kLeaveSeconds, so the parts have finished leaving before
// onHideWheelFinished removes them.
constexpr float kLeftSeconds = 0.25f;

// A wheel effect armature at its place above the bottom, playing once.
void addWheelEffect(engine::Node* layer, const char* name, int tag) {
    const VisibleArea area = VisibleArea::now();
    engine::Armature* effect =
        addArmature(layer, name, engine::Vec2(area.size.width / 2, EFFECT_Y), 3, tag);
    if (effect) {
        // Uses the wheel's starting scale for the current layout, not the scale the wheel grows
        // to.
        effect->setScale(WHEEL_SCALE_FROM[layoutIndex()]);
        effect->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        effect->getAnimation()->play(name);
    }
}

} // namespace

// Puts every part in its starting state and lets timed actions bring it in. The flag busy is held
// from here until onShowWheelFinished, so a tap on the spin button during the entrance does
// nothing.
void FruitBasket::showWheel() {
    busy = true;
    const VisibleArea area = VisibleArea::now();
    const int d = layoutIndex();
    if (engine::Sprite* background = addPicture(this, kBackground, area.centre(), 0, BACKGROUND)) {
        background->setColor(engine::Color3B(BACKGROUND_GREY, BACKGROUND_GREY, BACKGROUND_GREY));
    }
    for (size_t i = 0; i < std::size(kWheelPictures); ++i) {
        engine::Sprite* part = addPicture(this, kWheelPictures[i], area.fromCentre(0, WHEEL_ABOVE_CENTRE),
                                          kWheelDepths[i], kWheelTags[i]);
        // The four wheel parts share one place and the same delay, zoom and fade, which keeps them
        // together as a single wheel while they grow in.
        if (part) {
            part->setOpacity(0);
            part->setScale(WHEEL_SCALE_FROM[d]);
            part->runAction(engine::Sequence::create(
                engine::DelayTime::create(kZoomDelay),
                engine::Spawn::create(engine::ScaleTo::create(kZoomSeconds, WHEEL_SCALE[d]),
                                      engine::FadeIn::create(kZoomSeconds))));
        }
    }
    // The cover is added now but stays fully transparent until onWheelStopped fades it in. At
    // depth 5 it lies over the wheel, edge and highlight, and under the dot and arrow.
    if (engine::Sprite* cover =
            addPicture(this, "magic_basket_wheel_cover.png", area.fromCentre(0, COVER_ABOVE_CENTRE), 5, WHEEL_COVER)) {
        cover->setScale(WHEEL_SCALE[d]);
        cover->setOpacity(0);
    }
    runAfter(this, kEffectDelay, [this] { onWheelShown(); });
    // Starts ARROW_DROP away from its resting place and moves back by the same amount, so a change
    // to that constant alters the entrance and not where the arrow ends up.
    if (engine::Sprite* arrow = addPicture(this, "magic_basket_arrow.png",
                                           engine::Vec2(area.centre().x, area.top() - ARROW_BELOW_TOP[d] + ARROW_DROP),
                                           7, ARROW)) {
        arrow->setScale(WHEEL_SCALE[d]);
        moveAfter(arrow, kArrowDelay, kZoomSeconds, engine::Vec2(0, -ARROW_DROP), false);
    }
    moveAfter(addPicture(this, "magic_basket_spin_intro.png",
                         engine::Vec2(area.centre().x, area.bottom() + SPIN_TEXT_ABOVE_BOTTOM - SPIN_RISE), 8,
                         SPIN_TEXT),
              kSpinDelay, kZoomSeconds, engine::Vec2(0, SPIN_RISE), false);
    // The button, like the text above, starts SPIN_RISE below its place and rises with it.
    // hideWheel moves the whole menu, not the button, back down.
    engine::Menu* menu = addMenu(this, 9, SPIN_MENU);
    auto* spin = engine::MenuItemImage::create("magic_basket_btn_spin_nor.png", "magic_basket_btn_spin_hl.png",
                                               [this](engine::Ref*) { onSpinClicked(); });
    if (menu && spin) {
        spin->setPosition(area.centre().x + SPIN_BUTTON_RIGHT_OF_CENTRE,
                          area.bottom() + SPIN_BUTTON_ABOVE_BOTTOM - SPIN_RISE);
        menu->addChild(spin);
        moveAfter(spin, kSpinDelay, kZoomSeconds, engine::Vec2(0, SPIN_RISE), false);
    }
    runAfter(this, kWheelReadySeconds, [this] { onShowWheelFinished(); });
}

void FruitBasket::onWheelShown() {
    addWheelEffect(this, kBeginEffect, BEGIN_EFFECT);
}

// Opens the wheel to taps and takes away the entrance effect that onWheelShown added.
void FruitBasket::onShowWheelFinished() {
    busy = false;
    removeChildByTag(BEGIN_EFFECT);
}

void FruitBasket::onSpinClicked() {
    // The wheel turns once a game. A turn is at least 1800 degrees, so a wheelDegrees other than 0
    // means it has been spun, and later taps are ignored even at moments when busy is false.
    if (busy || wheelDegrees != 0) {
        return;
    }
    playSound("magic_basket_press_spin.mp3");
    spinWheel();
}

// The result is already fixed by lives; the random draw here only picks which of the two matching
// segments the wheel stops on. Two chains start together: one ends in onWheelStopped when the turn
// is done, the other in onSpinWheelFinished.
void FruitBasket::spinWheel() {
    busy = true;
    wheelDegrees = FruitRules::wheelTurn(lives, randomInRangeA(random(), 0, 1));
    // Only the wheel picture turns; the edge, highlight, dot and cover stay still. Without that
    // picture a timer of the same length calls onWheelStopped, so the game goes on.
    if (engine::Node* wheel = getChildByTag(WHEEL)) {
        wheel->runAction(engine::Sequence::create(
            engine::EaseSineInOut::create(engine::RotateBy::create(WHEEL_TURN_SECONDS, wheelDegrees)),
            engine::CallFunc::create([this] { onWheelStopped(); })));
    } else {
        runAfter(this, WHEEL_TURN_SECONDS, [this] { onWheelStopped(); });
    }
    addWheelEffect(this, kCycleEffect, CYCLE_EFFECT);
    playSound("magic_basket_wheel_rotate.mp3");
    // Counted from the start of the turn, not from its end. SPIN_SECONDS therefore has to outlast
    // WHEEL_TURN_SECONDS and the cover's 0.5 s fade for the player to see where the wheel stopped.
    runAfter(this, SPIN_SECONDS, [this] { onSpinWheelFinished(); });
}

// Ends the cycling effect and fades the cover from transparent to COVER_OPACITY.
void FruitBasket::onWheelStopped() {
    removeChildByTag(CYCLE_EFFECT);
    if (engine::Node* cover = getChildByTag(WHEEL_COVER)) {
        cover->runAction(engine::FadeTo::create(kCoverSeconds, static_cast<uint8_t>(COVER_OPACITY)));
    }
}

void FruitBasket::onSpinWheelFinished() {
    busy = false;
    hideWheel();
}

// Reverses the entrance: the wheel parts and arrow fade, while the text and button sink by the
// SPIN_RISE they came up. The background stays until onHideWheelFinished, and busy is set again so
// that nothing can be tapped on the way out.
void FruitBasket::hideWheel() {
    busy = true;
    for (const int tag : {WHEEL, WHEEL_COVER, WHEEL_DOT, WHEEL_EDGE, WHEEL_HIGHLIGHT, ARROW}) {
        if (engine::Node* part = getChildByTag(tag)) {
            part->runAction(engine::FadeOut::create(kLeaveSeconds));
        }
    }
    for (const int tag : {SPIN_TEXT, SPIN_MENU}) {
        if (engine::Node* part = getChildByTag(tag)) {
            part->runAction(engine::MoveBy::create(kLeaveSeconds, engine::Vec2(0, -SPIN_RISE)));
        }
    }
    runAfter(this, kLeftSeconds, [this] { onHideWheelFinished(); });
}

// Ends the wheel stage and hands over to showLifeAndScore, with busy cleared first.
void FruitBasket::onHideWheelFinished() {
    for (const int tag : {BACKGROUND, WHEEL, WHEEL_COVER, WHEEL_DOT, WHEEL_EDGE, WHEEL_HIGHLIGHT, ARROW, SPIN_TEXT,
                          SPIN_MENU}) {
        removeChildByTag(tag);
    }
    busy = false;
    // Done after the nodes are removed, so that no wheel part still shows these textures. The
    // background picture is not in the list, as showResult uses it again.
    dropTextures({"magic_basket_wheel.png", "magic_basket_wheel_cover.png", "magic_basket_wheel_dot.png",
                  "magic_basket_wheel_edge.png", "magic_basket_wheel_highlight.png"});
    dropArmatureFiles({"crazyfruitswheelparticlebegin.ExportJson", "crazyfruitswheelparticlecycle.ExportJson"});
    showLifeAndScore();
}

} // namespace slots_kelvo
