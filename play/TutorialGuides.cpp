// The tutorial guides of the spin button and the spells: one chain (spin,
// bomb, bomb aim, boost, spin with the boost, boost off) carried from step
// to step by the bar's five flags. Each guide dims the screen from the line
// layer but for a glowing hole over the control to press next, drops its
// caption in and swings a hand at the hole; only touches in the hole get
// through. A step whose control cannot move the tutorial on is skipped.

#include "play/SlotsButtonLayer.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseElastic.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/runtime/Director.h"
#include "engine/ui/Layout.h"
#include "play/BarNodes.h"
#include "play/GuideLayout.h"
#include "play/ModalOverlay.h"
#include "play/PlayScene.h"
#include "play/PlayScreenState.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

namespace {

const char* const kSpinGlow = "ic_guide_spin_glow.png";
const char* const kSpellGlow = "ic_guide_spell_glow.png";
const char* const kAimGlow = "ic_guide_bomb_animation_glow.png";
const char* const kHand = "ic_guide_hand.png";
const char* const kLeftHand = "ic_guide_hand_left.png";
constexpr int kGuideZ = 15;
constexpr float kDimFadeSeconds = 1.0f;
constexpr float kCaptionSeconds = 1.0f;
constexpr float kCaptionSwingPeriod = 0.6f;
constexpr float kHandSwingSeconds = 0.8f;
const engine::Vec2 kHandSwing(-100, 0);

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

GuideLayout::Pictures picturesOf(const engine::Node* glow, const engine::Node* caption) {
    return {glow->getContentSize(), caption ? caption->getContentSize() : engine::Size()};
}

// A button that is there, can be pressed and has a spell behind it.
bool usable(const engine::MenuItem* button, int owned) {
    return button && button->isEnabled() && owned > 0;
}

// Nothing without a hand.
void swingForever(engine::Node* hand) {
    if (!hand) {
        return;
    }
    hand->setVisible(true);
    engine::MoveBy* swing = engine::MoveBy::create(kHandSwingSeconds, kHandSwing);
    hand->runAction(engine::RepeatForever::create(engine::Sequence::create(swing, swing->reverse())));
}

} // namespace

engine::Node* SlotsButtonLayer::lineLayer() const {
    engine::Node* scene = getParent();
    return scene ? scene->getChildByTag(PlayScene::LINE_LAYER_TAG) : nullptr;
}

bool SlotsButtonLayer::initGuideParent() {
    // One guide at a time: an older one left in place would swallow every touch.
    dismissGuideIfNeed();
    engine::Node* layer = lineLayer();
    if (!layer) {
        engine::log("bar", "no line layer to show a guide on");
        return false;
    }
    const engine::Size screen = visibleSize();
    guideOverlay = ModalOverlay::fullScreenLayout(screen, false);
    layer->addChild(guideOverlay, kGuideZ);
    guideClip = ModalOverlay::coverWithHoles(screen, nullptr);
    guideOverlay->addChild(guideClip);
    engine::Layout* dimming = ModalOverlay::fullScreenLayout(screen, true);
    dimming->setCascadeOpacityEnabled(true);
    dimming->setOpacity(0);
    dimming->runAction(engine::FadeIn::create(kDimFadeSeconds));
    guideClip->addChild(dimming);
    ModalOverlay::swallowTouches(dimming, [this](engine::Touch* touch) {
        return !guideLetsThrough(touch->getLocation());
    });
    return true;
}

bool SlotsButtonLayer::guideLetsThrough(const engine::Vec2& location) const {
    if (!guideSpotlight || !guideClip) {
        return false;
    }
    // The glow's own rectangle, whatever its scale.
    return GuideLayout::inUnscaledRect(guideSpotlight->getPosition(), guideSpotlight->getAnchorPoint(),
                                       guideSpotlight->getContentSize(), guideClip->convertToNodeSpace(location));
}

bool SlotsButtonLayer::showGuide(const GuideLook& look) {
    engine::Sprite* spotlight = engine::Sprite::create(look.glow);
    if (!spotlight) {
        engine::log("bar", "the guide's glow \"%s\" is missing: the guide is left out", look.glow);
        return false;
    }
    engine::Sprite* caption = engine::Sprite::create(look.caption);
    const GuideLayout::Placement placed = look.place(picturesOf(spotlight, caption));
    if (!initGuideParent()) {
        return false;
    }
    guideSpotlight = spotlight;
    BarNodes::place(spotlight, placed.glowAnchor, placed.glowAt.x, placed.glowAt.y);
    spotlight->setScale(look.glowScale);
    guideClip->setStencil(spotlight);
    // The glow shows around the hole as well.
    if (engine::Sprite* glow = engine::Sprite::create(look.glow)) {
        BarNodes::place(glow, placed.glowAnchor, placed.glowAt.x, placed.glowAt.y);
        glow->setScale(look.glowScale);
        guideOverlay->addChild(glow);
    }
    engine::Sprite* hand = engine::Sprite::create(look.hand);
    if (hand) {
        BarNodes::place(hand, placed.handAnchor, placed.handAt.x, placed.handAt.y);
        hand->setVisible(false);
        guideOverlay->addChild(hand);
    }
    if (!caption) {
        swingForever(hand);
        return true;
    }
    BarNodes::place(caption, placed.captionAnchor, placed.captionStart.x, placed.captionStart.y);
    (look.captionOutsideHole ? static_cast<engine::Node*>(guideClip) : guideOverlay)->addChild(caption);
    caption->runAction(engine::Sequence::create(
        engine::EaseElasticOut::create(engine::MoveBy::create(kCaptionSeconds, placed.captionMove),
                                       kCaptionSwingPeriod),
        engine::CallFunc::create([hand] { swingForever(hand); })));
    return true;
}

float SlotsButtonLayer::spellButtonCentreY(engine::MenuItem* button) const {
    const engine::Node* panel = getChildByTag(TAG_SPELL_PANEL);
    if (!panel || !button) {
        return 0;
    }
    return GuideLayout::spellButtonCentreY(panel->getPositionY(), BarNodes::heightOf(panel), button->getPositionY(),
                                           BarNodes::heightOf(button));
}

void SlotsButtonLayer::showSpinGuide(const engine::NotificationPayload&) {
    const bool afterBoost = spinGuideAfterBoost;
    const engine::Size screen = visibleSize();
    const bool shown =
        spinItem && spinItem->isEnabled() &&
        showGuide({kSpinGlow, afterBoost ? "ic_guide_spin_boost.png" : "ic_guide_spin.png", kHand,
                   spinItem->getScale(), false,
                   [screen](const GuideLayout::Pictures& pictures) { return GuideLayout::spinGuide(screen, pictures); }});
    if (afterBoost) {
        spinGuideAfterBoost = false;
    } else if (shown) {
        bombGuideDue = true;
    }
}

void SlotsButtonLayer::showBombGuide() {
    bombGuideDue = false;
    const engine::Size screen = visibleSize();
    const float panelWidth = BarNodes::widthOf(getChildByTag(TAG_SPELL_PANEL));
    const float centreY = spellButtonCentreY(bombButton);
    const bool shown =
        usable(bombButton, SlotsController::getInstance()->getBombCount()) &&
        showGuide({kSpellGlow, "ic_guide_bomb.png", kHand, 1.0f, false,
                   [screen, panelWidth, centreY](const GuideLayout::Pictures& pictures) {
                       return GuideLayout::spellButtonGuide(screen, panelWidth, centreY, pictures);
                   }});
    if (shown) {
        bombAimGuideDue = true;
    } else {
        // The bomb cannot be armed now (the spin won, or none is left): on to the boost.
        engine::log("bar", "the bomb's guide is skipped: the bomb cannot be armed now");
        boostGuideDue = true;
    }
}

void SlotsButtonLayer::showBombAnimationGuide() {
    bombAimGuideDue = false;
    boostGuideDue = true;
    const engine::Size screen = visibleSize();
    const engine::Size cell = PlayScreenState::symbolSize;
    showGuide({kAimGlow, "ic_guide_bomb_animation.png", kLeftHand, 1.0f, true,
               [screen, cell](const GuideLayout::Pictures& pictures) {
                   return GuideLayout::bombAimGuide(screen, cell, pictures);
               }});
}

void SlotsButtonLayer::showBoostGuide() {
    const bool armingStep = boostGuideDue;
    const engine::Size screen = visibleSize();
    const float panelWidth = BarNodes::widthOf(getChildByTag(TAG_SPELL_PANEL));
    const float centreY = spellButtonCentreY(boost5Button);
    // Switching off needs the boost armed.
    const bool pressable = usable(boost5Button, SlotsController::getInstance()->getBoost5Count()) &&
                           (!boostOffGuideDue || PlayScreenState::multiplier == BOOST_MULTIPLIER);
    const bool shown =
        pressable && showGuide({kSpellGlow, boostOffGuideDue ? "ic_guide_boost_dis.png" : "ic_guide_boost.png", kHand,
                                1.0f, false, [screen, panelWidth, centreY](const GuideLayout::Pictures& pictures) {
                                    return GuideLayout::spellButtonGuide(screen, panelWidth, centreY, pictures);
                                }});
    if (!shown) {
        // Every step left needs the boost: the tutorial ends.
        engine::log("bar", "the boost's guide is skipped: the tutorial ends");
        boostGuideDue = boostOffGuideDue = spinGuideAfterBoost = false;
        return;
    }
    if (armingStep) {
        boostOffGuideDue = true;
        boostGuideDue = false;
        spinGuideAfterBoost = true;
    } else {
        boostOffGuideDue = false;
    }
}

void SlotsButtonLayer::showGuidesAfterSession() {
    // The tutorial waits for single spins: an auto spin would take its guide away.
    if (PlayScreenState::autoSpin) {
        return;
    }
    if (bombGuideDue) {
        showBombGuide();
    }
    if (boostGuideDue || boostOffGuideDue) {
        showBoostGuide();
    }
}

void SlotsButtonLayer::dismissGuideIfNeed() {
    if (!guideOverlay) {
        return;
    }
    guideOverlay->removeFromParent();
    guideOverlay = nullptr;
    guideClip = nullptr;
    guideSpotlight = nullptr;
}

} // namespace slots_kelvo
