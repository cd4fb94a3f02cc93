// The ocean-bubble game's field: the bubbles and their fish, the lives and
// score counters, a pick and its burst, and the prize's report.

#include "bonus/ocean/OceanLife.h"

#include "bonus/BonusNodes.h"
#include "bonus/ocean/OceanLayout.h"
#include "bonus/ocean/OceanRules.h"
#include "core/SpinResult.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/CallFunc.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "state/SlotsController.h"

#include <algorithm>

namespace slots_kelvo {

using namespace ocean_layout;

// bubblePlace uses FIELD_COLUMNS to place a bubble, while showBubbles uses OceanRules::COLUMNS to
// choose its row's fade delay. If they differed, bubbles would fade in out of step with the row
// they stand in.
static_assert(FIELD_COLUMNS == OceanRules::COLUMNS, "the field's layout and its rules count the same columns");

namespace {

// The field's texture, the sheet's; its fish and bubbles are its frames.
const char* const kFieldTexture = "ocean_game_mainres.png";
const char* const kBubble = "ocean_game_bubble.png";
const char* const kScoreFont = "fnt_yellow.fnt";

// A frame of the field's sheet in the field, or null when the sheet lacks it.
engine::Sprite* addFrame(engine::Node* field, const std::string& frame, const engine::Vec2& position, int z, int tag) {
    // A batch node draws from a single texture, so the sprite is handed back only if the field
    // really became its parent.
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite || !field) {
        return nullptr;
    }
    sprite->setPosition(position);
    field->addChild(sprite, z, tag);
    return sprite->getParent() == field ? sprite : nullptr;
}

// A null node or one that isn't a label is passed over, so callers can hand in the result of
// getChildByTag unchecked.
void setText(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) {
        label->setString(text);
    }
}

} // namespace

// Resets the round, draws the field and starts a timeline: the rows fade in first, the lives
// counter comes at 0.8 s, the score at 1.1 s, and the bubbles accept taps from 1.3 s, just as the
// score ends its 0.2 s slide.
void OceanLife::showBubbles() {
    const VisibleArea area = VisibleArea::now();
    addPicture(this, "game_bg.jpg", area.centre(), 0, BACKGROUND);
    lives = OceanRules::PICKS;
    busy = false;
    pickedBubbles.clear();
    // Both lists are indexed by bubble number, the same number that onBubbleClicked gets back from
    // a bubble's tag. Without a spin result the field is drawn for a bonus count of 0.
    const OceanRules::Field drawn = OceanRules::drawField(spinResult ? spinResult->bonusCount : 0, random);
    bubbleValues = drawn.values;
    fishNumbers = drawn.fish;

    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(kFieldTexture);
    if (batch) {
        addChild(batch, 5, FIELD);
    }
    const bool tablet = SlotsController::isIpad();
    const float scale = fieldScale(tablet);
    for (int i = 0; i < OceanRules::BUBBLES; ++i) {
        const int row = i / OceanRules::COLUMNS;
        const std::string fishFrame = "ocean_game_fish" + std::to_string(fishNumbers[static_cast<size_t>(i)]) + ".png";
        // The fish lies at depth 5 under its bubble at 6. Their tags run upwards from FISH and
        // BUBBLE inside the batch, apart from the layer's own, so bubble 14 may have tag 42
        // although VALUE_LABEL is 42 too.
        engine::Sprite* fish = addFrame(batch, fishFrame, engine::Vec2::ZERO, 5, FISH + i);
        engine::Sprite* bubble = addFrame(batch, kBubble, engine::Vec2::ZERO, 6, BUBBLE + i);
        if (!fish || !bubble) {
            continue;
        }
        fish->setScale(scale);
        bubble->setScale(scale);
        // The place depends on the fish's size, so it can be worked out only once the sprite
        // exists. For bubble 0 with a fish of 100 x 80 at scale 1, dx is -2 and dy is 1: x = -200
        // - 100 = -300 and y = 80 + 40 + 50 = 170 from the centre.
        const engine::Vec2 place = bubblePlace(area, i, fish->getContentSize(), tablet);
        for (engine::Sprite* sprite : {fish, bubble}) {
            sprite->setPosition(place);
            sprite->setOpacity(0);
            // The rows start at 0.1, 0.3 and 0.5 s and take 0.2 s each, so each row starts as the
            // one before is done and the last is finished at 0.7 s, before the counters appear.
            sprite->runAction(engine::Sequence::create(engine::DelayTime::create(ROW_DELAY[row]),
                                                       engine::FadeIn::create(FADE_SECONDS)));
        }
    }

    // The layer stands in when the batch could not be made, so the later steps still run.
    engine::Node* timer = batch ? static_cast<engine::Node*>(batch) : this;
    const engine::Vec2 drop(0, -COUNTER_DROP);
    runAfter(timer, LIVES_AT, [this, area, drop] {
        moveAfter(addPicture(this, "ocean_game_ctrl_crab.png", {CRAB_X, area.top() - ICON_BELOW_TOP}, 4, CRAB), 0,
                  SLIDE_SECONDS, drop, false);
        moveAfter(addLabel(this, "fnt_blue.fnt", "*" + std::to_string(lives), {LIVES_X, area.top() - LABEL_BELOW_TOP}, 4,
                           LIVES_LABEL),
                  0, SLIDE_SECONDS, drop, false);
    });
    runAfter(timer, SCORE_AT, [this, area, drop] {
        moveAfter(addPicture(this, "ocean_game_ctrl_coin.png",
                             {area.right() - COIN_LEFT_OF_RIGHT, area.top() - ICON_BELOW_TOP}, 4, COIN),
                  0, SLIDE_SECONDS, drop, false);
        moveAfter(addLabel(this, kScoreFont, "0", {area.right() - SCORE_LEFT_OF_RIGHT, area.top() - LABEL_BELOW_TOP}, 4,
                           SCORE_LABEL),
                  0, SLIDE_SECONDS, drop, false);
    });
    runAfter(timer, BUBBLES_ARMED_AT, [this] { onShowBubblesFinished(); });
}

void OceanLife::onShowBubblesFinished() {
    busy = false;
    _bubblesArmed = true;
    engine::SpriteBatchNode* batch = field();
    for (int i = 0; batch && i < OceanRules::BUBBLES; ++i) {
        if (engine::Node* bubble = batch->getChildByTag(BUBBLE + i)) {
            // Each listener holds a plain pointer to its bubble, so it must be gone before the
            // bubble is; hideBubblesAndLifeAndScore sees to that.
            listenForTaps(bubble, [this, bubble](const engine::Vec2&) { onBubbleClicked(bubble); });
        }
    }
}

// Takes one pick at a time: `busy` stays set until the score's pulse has ended. Picked bubbles
// keep their listener, so a second tap on one is turned away here by the search in pickedBubbles.
void OceanLife::onBubbleClicked(engine::Node* bubble) {
    if (busy || lives <= 0 || !bubble) {
        return;
    }
    const int number = bubble->getTag() - BUBBLE;
    if (number < 0 || number >= static_cast<int>(bubbleValues.size()) ||
        std::find(pickedBubbles.begin(), pickedBubbles.end(), number) != pickedBubbles.end()) {
        return;
    }
    busy = true;
    // The life and the pick are booked before the two calls below, which derive the value label's
    // tag, the counters and the score from them.
    --lives;
    pickedBubbles.push_back(number);
    playSound("ocean_game.mp3");
    breakBubble(bubble, number);
    updateLifeAndScore();
}

void OceanLife::breakBubble(engine::Node* bubble, int number) {
    const engine::Vec2 place = bubble->getPosition();
    engine::SpriteBatchNode* batch = field();
    if (engine::Sprite* splash = addFrame(batch, "ocean_game_drops.png", place, 0, -1)) {
        splash->runAction(
            engine::Sequence::create(engine::DelayTime::create(SPLASH_SECONDS), engine::RemoveSelf::create()));
    }
    // Hidden, not removed, so the node outlives the tap listener call that led here.
    bubble->setOpacity(0);
    if (engine::Node* fish = batch ? batch->getChildByTag(FISH + number) : nullptr) {
        // The turns add up to zero (10 - 20 + 20 - 10), so the fish ends at the angle it started
        // from.
        fish->runAction(engine::Sequence::create(engine::RotateBy::create(0.1f, 10), engine::RotateBy::create(0.1f, -20),
                                                 engine::RotateBy::create(0.05f, 20),
                                                 engine::RotateBy::create(0.05f, -10)));
    }
    // The bubble's position is in the batch's coordinates, but the value label is a child of the
    // layer, so the point goes through world space.
    const engine::Vec2 at = batch ? batch->convertToWorldSpace(place) : place;
    // `lives` is already lowered, so with four picks the first gives tag 42 + 4 - 3 = 43 and the
    // last 46.
    engine::Label* value = addLabel(this, kScoreFont, OceanRules::valueText(bubbleValues[static_cast<size_t>(number)]),
                                    convertToNodeSpace(at) - engine::Vec2(0, VALUE_BELOW_BUBBLE), 7,
                                    VALUE_LABEL + OceanRules::PICKS - lives);
    if (value) {
        value->runAction(engine::MoveBy::create(VALUE_RISE_SECONDS, engine::Vec2(0, VALUE_RISE)));
    }
}

long long OceanLife::computeScore() const {
    return OceanRules::computeScore(bubbleValues, pickedBubbles);
}

int OceanLife::computeMultiplier() const {
    return OceanRules::computeMultiplier(bubbleValues, pickedBubbles);
}

// Works the score and factor out again from all picks rather than adding the newest, since a
// doubling pick changes what the earlier ones are worth.
void OceanLife::updateLifeAndScore() {
    setText(getChildByTag(LIVES_LABEL), "*" + std::to_string(lives));
    engine::Node* score = getChildByTag(SCORE_LABEL);
    setText(score, OceanRules::scoreText(computeScore(), computeMultiplier()));
    // The pulse also times the pick: its final callback clears `busy` after 0.3 s, or after 1.8 s
    // on the last pick, so the last value can be read before the prize is reported. If the score
    // label is missing the layer runs it, as the round could not go on without the callback.
    auto pulse = engine::Sequence::create(engine::ScaleTo::create(PULSE_SECONDS, PULSE_SCALE),
                                          engine::ScaleTo::create(PULSE_SECONDS, 1.0f),
                                          engine::DelayTime::create(lives == 0 ? LAST_PICK_WAIT : 0.0f),
                                          engine::CallFunc::create([this] { onUpdateLifeAndScoreFinished(); }));
    (score ? score : this)->runAction(pulse);
}

// Frees the field for the next pick or, with no lives left, closes it and reports the prize.
void OceanLife::onUpdateLifeAndScoreFinished() {
    busy = false;
    if (lives > 0) {
        return;
    }
    _bubblesArmed = false;
    reportPrize(OceanRules::prize(bubbleValues, pickedBubbles, SlotsController::getInstance()->getCurrentBet(),
                                  spinResult->multiplier));
}

// Listeners go first, the batch's children included, because they point at the bubbles destroyed
// next. bubbleValues and pickedBubbles are kept, as showResult still computes from them.
void OceanLife::hideBubblesAndLifeAndScore() {
    if (engine::SpriteBatchNode* batch = field()) {
        getEventDispatcher()->removeEventListenersForTarget(batch, true);
        batch->removeAllChildren();
        removeChild(batch);
    }
    // Relies on the tag order in OceanLayout.h: 43 to 46 are the picks' values, 47 to 50 the crab,
    // lives, coin and score. A layer tag placed in this range would be removed as well.
    for (int tag = VALUE_LABEL + 1; tag <= SCORE_LABEL; ++tag) {
        removeChildByTag(tag);
    }
    removeChildByTag(BACKGROUND);
}

} // namespace slots_kelvo
