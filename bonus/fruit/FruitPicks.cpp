// The fruit-basket game's picks: the bar of picks and score, the basket
// field, a pick with the elf's magic light, the reveal of its fruit, and
// the greyed reveal of the baskets left.

#include "bonus/fruit/FruitBasket.h"

#include "bonus/BonusNodes.h"
#include "bonus/fruit/FruitLayout.h"
#include "core/Utils.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"

#include <algorithm>

namespace slots_kelvo {

using namespace fruit_layout;

namespace {

const char* const kParticleFile = "crazyfruitsgameparticle.ExportJson";
const char* const kValueFont = "magic_basket_font_white.fnt";

// These delays chain the bar's entrance. With 4 picks the lives start at 0.3, 0.4, 0.5 and 0.6 s,
// the coin at 0.7, the score at 0.8, and the step is done at 1.0 s.
constexpr float kFirstLifeDelay = 0.3f;
constexpr float kLifeStep = 0.1f;
constexpr float kLifeDrop = 0.2f;
constexpr float kCoinDrop = 0.1f;
constexpr float kBarDoneAfterLabel = 0.2f;
constexpr float kMagicDelay = 0.8f;
constexpr float kLightFlight = 0.3f;
constexpr float kLightFade = 0.2f;
// The sum of flight and fade. A shorter time would remove the light before it has faded out.
constexpr float kLightSeconds = 0.5f;
constexpr float kRevealSeconds = 0.5f;
// Longer than kRevealSeconds, so the fruit has fully appeared before the next pick is allowed.
constexpr float kFruitShownSeconds = 0.7f;
constexpr float kOthersDelay = 1.0f;
constexpr float kOthersSeconds = 3.0f;
constexpr float kLifeGoneSeconds = 0.5f;

const engine::Color3B kUnopened(UNOPENED_GREY, UNOPENED_GREY, UNOPENED_GREY);

} // namespace

// busy set here stays on through the bar's entrance and the baskets' fade, until
// onShowBasketsFinished clears it. Each piece gets a later start than the one before, and a timer
// of the same arithmetic leads on to the baskets.
void FruitBasket::showLifeAndScore() {
    busy = true;
    const VisibleArea area = VisibleArea::now();
    addPicture(this, "magic_basket_bg_no_shadow.jpg", area.centre(), 0, BACKGROUND);
    const engine::Vec2 drop(0, -BAR_DROP);
    for (int i = 0; i < lives; ++i) {
        const engine::Vec2 place(area.left() + LIFE_LEFT + LIFE_SPACING * static_cast<float>(i),
                                 area.top() - BAR_BELOW_TOP + BAR_DROP);
        moveAfter(addPicture(this, "magic_basket_life.png", place, 16, LIFE + i),
                  kFirstLifeDelay + kLifeStep * static_cast<float>(i), kLifeDrop, drop, false);
    }
    // One step after the last life starts, so the coin follows the row however many picks were
    // won.
    const float coinStart = kFirstLifeDelay + kLifeStep * static_cast<float>(lives - 1) + kLifeStep;
    engine::Sprite* coin = addPicture(this, "magic_basket_coin.png",
                                      engine::Vec2(area.right() - COIN_LEFT_OF_RIGHT, area.top() - BAR_BELOW_TOP + BAR_DROP),
                                      16, COIN);
    if (coin) {
        coin->setScale(COIN_SCALE);
    }
    moveAfter(coin, coinStart, kCoinDrop, drop, false);
    const float labelStart = coinStart + kLifeStep;
    engine::Label* score = addLabel(this, "magic_basket_font.fnt", "0",
                                    engine::Vec2(area.right() - SCORE_LEFT_OF_RIGHT, area.top() - SCORE_BELOW_TOP + BAR_DROP),
                                    16, SCORE_LABEL);
    if (score) {
        score->setScale(SCORE_SCALE);
    }
    moveAfter(score, labelStart, kCoinDrop, drop, false);
    runAfter(this, labelStart + kBarDoneAfterLabel, [this] { onShowLifeAndScoreFinished(); });
}

void FruitBasket::onShowLifeAndScoreFinished() {
    // The next background uses the same tag, so the old one must go first; otherwise a lookup by
    // tag could find the wrong one.
    removeChildByTag(BACKGROUND);
    showBaskets();
}

// Depths put each fruit inside its basket: the back is at 10, the fruit comes at 11 and the front
// at 12. The elf, the light, the particles and the labels lie above these, at 13 to 16.
void FruitBasket::showBaskets() {
    const VisibleArea area = VisibleArea::now();
    // Pieces that could not be made are stored as null and skipped in the fade loop, so one
    // missing picture does not stop the rest.
    std::vector<engine::Node*> fading;
    fading.push_back(addPicture(this, "magic_basket_bg.jpg", area.centre(), 0, BACKGROUND));
    for (int basket = 0; basket < FruitRules::BASKETS; ++basket) {
        fading.push_back(addPicture(this, "magic_basket.png", basketPosition(basket), 10, BASKET + basket));
        fading.push_back(addPicture(this, "magic_basket_front.png", basketPosition(basket), 12, BASKET_FRONT + basket));
    }
    engine::Armature* elf = addArmature(
        this, "crazyfruitsgameelves", engine::Vec2(area.left() + ELF_RIGHT_OF_LEFT, area.bottom() + ELF_ABOVE_BOTTOM),
        13, ELF);
    if (elf) {
        elf->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        elf->setScale(ELF_SCALE);
        elf->getAnimation()->play("edle");
        elf->getAnimation()->setMovementEventCallFunc(
            [](engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
                // Only the end of the casting movement sends the elf back to its resting one; the
                // name check leaves the ends of other movements alone.
                if (type == engine::MovementEventType::COMPLETE && movement == "casting") {
                    armature->getAnimation()->play("edle");
                }
            });
        fading.push_back(elf);
    }
    for (engine::Node* node : fading) {
        if (node) {
            node->setOpacity(0);
            node->runAction(engine::FadeIn::create(BASKETS_FADE_SECONDS));
        }
    }
    runAfter(this, BASKETS_READY_SECONDS, [this] { onShowBasketsFinished(); });
}

// Tap listeners are added only now, so the baskets cannot be opened during the fade. The particle
// file is loaded here too, ahead of the first pick that plays it.
void FruitBasket::onShowBasketsFinished() {
    busy = false;
    picksOver = false;
    for (int basket = 0; basket < FruitRules::BASKETS; ++basket) {
        if (engine::Node* node = getChildByTag(BASKET + basket)) {
            listenForTaps(node, [this, node](const engine::Vec2&) { onBasketClicked(node); });
        }
    }
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kParticleFile);
}

void FruitBasket::onBasketClicked(engine::Node* node) {
    // The basket number is read back from the tag: tag 13 is basket 5.
    const int basket = node->getTag() - BASKET;
    // Drops taps during a running pick, after the last pick, on a node with a foreign tag, and on
    // a basket already opened, so each basket is counted once at most.
    if (busy || picksOver || basket < 0 || basket >= FruitRules::BASKETS ||
        std::find(openedBaskets.begin(), openedBaskets.end(), basket) != openedBaskets.end()) {
        return;
    }
    // The pick is recorded before its animation. busy then blocks other picks for 0.8 s of
    // casting, 0.5 s of light and 0.7 s of reveal, 2 s in all.
    openedBaskets.push_back(basket);
    busy = true;
    performElf();
    runAfter(this, kMagicDelay, [this, basket] { performMagic(basket); });
}

void FruitBasket::performElf() {
    // Without an elf on the layer the cast gives null and the pick goes on without the gesture.
    if (auto* elf = dynamic_cast<engine::Armature*>(getChildByTag(ELF))) {
        elf->getAnimation()->play("casting");
    }
}

void FruitBasket::performMagic(int basket) {
    const VisibleArea area = VisibleArea::now();
    const engine::Vec2 from(area.left() + LIGHT_RIGHT_OF_LEFT, area.bottom() + LIGHT_ABOVE_BOTTOM);
    const engine::Vec2 to = basketPosition(basket);
    if (engine::Armature* light = addArmature(this, "magiclight", from, 14, MAGIC_LIGHT)) {
        // The light is turned to suit its path from the elf's side to the basket before it sets
        // off.
        light->setRotation(FruitRules::calculateMagicLightAngle(from, to));
        light->getAnimation()->play("magiclight");
        light->runAction(engine::Sequence::create(engine::MoveTo::create(kLightFlight, to),
                                                  engine::FadeOut::create(kLightFade)));
    }
    playSound("magic_basket_magic_on.mp3");
    // The next step hangs on this timer and not on the light's action, so the pick is completed
    // even if the light could not be made.
    runAfter(this, kLightSeconds, [this, basket] { onPerformMagicFinished(basket); });
}

void FruitBasket::onPerformMagicFinished(int basket) {
    removeChildByTag(MAGIC_LIGHT);
    showFruit(basket, true);
}

// Serves both reveals. An opened basket gets its normal colours, particles, a sound and the timer
// that ends the pick. One left over is greyed and the method returns early, because
// showOtherBaskets runs a single timer for all of them.
void FruitBasket::showFruit(int basket, bool opened) {
    const engine::Vec2 at = basketPosition(basket);
    const int fruit = fruits.at(static_cast<size_t>(basket));
    engine::Sprite* picture =
        addPicture(this, "magic_basket_fruit_" + Utils::to_string(fruit) + ".png", at, 11, FRUIT + basket);
    // The fruit number is also the index into the score table, so it must be within the table or
    // at() throws.
    engine::Label* value = addLabel(this, kValueFont, Utils::to_string(scoreTable.at(static_cast<size_t>(fruit))),
                                    at - engine::Vec2(0, VALUE_BELOW), 16, VALUE_LABEL + basket);
    if (value) {
        value->setScale(VALUE_SCALE);
    }
    for (engine::Node* node : {static_cast<engine::Node*>(picture), static_cast<engine::Node*>(value)}) {
        if (node && !opened) {
            node->setColor(kUnopened);
        }
    }
    if (picture) {
        picture->setOpacity(0);
        picture->runAction(engine::FadeIn::create(kRevealSeconds));
    }
    moveAfter(value, 0, kRevealSeconds, engine::Vec2(0, -VALUE_SINK), true);
    if (!opened) {
        return;
    }
    if (engine::Armature* particle = addArmature(this, "crazyfruitsgameparticle", at, 15, PARTICLE)) {
        particle->getAnimation()->play("crazyfruitsgameparticle");
    }
    playSound("magic_basket_fireworks_sore.mp3");
    runAfter(this, kFruitShownSeconds, [this] { onShowFruitFinished(); });
}

void FruitBasket::onShowFruitFinished() {
    busy = false;
    removeChildByTag(PARTICLE);
    updateLifeAndScore();
    // Each pick adds one basket, so the sizes meet exactly once, on the last pick. picksOver is
    // set in the same call that clears busy, which leaves no moment for one tap too many.
    if (static_cast<int>(openedBaskets.size()) == lives) {
        picksOver = true;
        runAfter(this, kOthersDelay, [this] { showOtherBaskets(); });
    }
}

void FruitBasket::updateLifeAndScore() {
    // Lives go from the right. With 5 picks the first one removes tag 66 + 5 - 1 = 70, the fifth
    // life, and the last one removes tag 66. The pick must already be in openedBaskets: with none
    // opened the sum names the tag after the last life, which with 7 picks is the coin.
    const int gone = LIFE + lives - static_cast<int>(openedBaskets.size());
    if (engine::Node* life = getChildByTag(gone)) {
        // The picture sinks and fades together, then takes itself off the layer.
        life->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeOut::create(kLifeGoneSeconds),
                                  engine::MoveBy::create(kLifeGoneSeconds, engine::Vec2(0, -LIFE_SINK))),
            engine::RemoveSelf::create()));
    }
    if (auto* score = dynamic_cast<engine::Label*>(getChildByTag(SCORE_LABEL))) {
        score->setString(Utils::to_string(openedScore()));
    }
}

long long FruitBasket::openedScore() const {
    // Worked out anew from the list of opened baskets, so there is no running total to keep in
    // step.
    return FruitRules::score(fruits, scoreTable, openedBaskets);
}

// picksOver is already set when this runs, so taps on the baskets are ignored while they are
// greyed and shown.
void FruitBasket::showOtherBaskets() {
    for (int basket = 0; basket < FruitRules::BASKETS; ++basket) {
        if (std::find(openedBaskets.begin(), openedBaskets.end(), basket) != openedBaskets.end()) {
            continue;
        }
        for (const int tag : {BASKET + basket, BASKET_FRONT + basket}) {
            if (engine::Node* node = getChildByTag(tag)) {
                node->setColor(kUnopened);
            }
        }
        showFruit(basket, false);
    }
    // All reveals start together and take 0.5 s, which leaves the player about 2.5 s to look
    // before the next step.
    runAfter(this, kOthersSeconds, [this] { onShowOtherBasketsFinished(); });
}

} // namespace slots_kelvo
