// The pirate-barrel game's field: the cannon, the bobbing barrels, the
// hearts and the score; a shot, its item, and the prize's report.

#include "bonus/pirates/BeatPirates.h"

#include "bonus/BonusNodes.h"
#include "bonus/BonusPrize.h"
#include "bonus/pirates/PirateLayout.h"
#include "core/SpinResult.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "state/SlotsController.h"

#include <algorithm>
#include <string>

namespace slots_kelvo {

using namespace pirate_layout;

namespace {

const char* const kFont = "font_pirates_game.fnt";

// Plays an armature's movement with its own duration and looping.
void play(engine::Armature* armature, const char* movement) {
    if (armature) {
        armature->getAnimation()->play(movement, -1, -1);
    }
}

// The result is in the node's own coordinates, as needed for placing a child in it.
engine::Vec2 middleOf(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    return {size.width / 2, size.height / 2};
}

} // namespace

// Builds the whole field in one go, right after hideIntro, and opens it for taps at the end
// through onShowBarrelFinished. The tags given here are how the later steps find the nodes again,
// so a node that could not be made is simply not found.
void BeatPirates::showBarrel() {
    const VisibleArea area = VisibleArea::now();
    const bool tablet = layoutIndex() == 1;
    addPicture(this, "pirates_game_bg.jpg", area.centre(), 0, BACKGROUND);
    if (engine::Sprite* battery = addPicture(this, "battery.png", {area.centre().x, BATTERY_Y}, 1, BATTERY)) {
        if (engine::Sprite* cannon = addPicture(battery, "cannon.png", {CANNON_X, CANNON_Y}, 1, CANNON)) {
            // Rotation turns about the anchor, so the bottom middle makes the cannon swing around
            // its foot while its top points at the barrel.
            cannon->setAnchorPoint(engine::Vec2(0.5f, 0));
            cannon->setRotation(0);
        }
    }
    for (int i = 0; i < PirateRules::BARRELS; ++i) {
        const int row = rowOf(i);
        // Depths interleave by row: barrel 5 is in row 1 and gets 200, its water 250, and the next
        // row's barrels 300. Water thus covers its own barrel but stays behind the row in front.
        engine::Sprite* barrel = addPicture(this, "barrel.png", barrelPlace(area, i, tablet), BARREL_Z[row], BARREL + i);
        engine::Armature* water =
            addArmature(this, "pirateswater", waterPlace(area, i, tablet), WATER_Z[row], WATER + i);
        play(water, "pirateswater");
        for (engine::Node* node : {static_cast<engine::Node*>(barrel), static_cast<engine::Node*>(water)}) {
            if (node) {
                node->setScale(ROW_SCALE[row]);
            }
        }
        if (barrel) {
            // The two moves cancel out, so a barrel returns to its place every four seconds and
            // does not drift. The middle row's offset is negative, so it sinks while the others
            // rise.
            barrel->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::MoveBy::create(BOB_SECONDS, engine::Vec2(0, BOB[row])),
                                         engine::MoveBy::create(BOB_SECONDS, engine::Vec2(0, -BOB[row])))));
        }
    }
    const CounterPlaces counters = counterPlaces(area, tablet);
    if (engine::Sprite* coin = addPicture(this, "pirates_game_coin.png", counters.coin, 3, COIN)) {
        coin->setScale(COIN_SCALE);
    }
    if (engine::Label* score = addLabel(this, kFont, "0", counters.score, 3, SCORE_LABEL)) {
        score->setScale(SCORE_SCALE);
    }
    // The hearts are added without playing anything; breakRedHeart starts their movement when a
    // life is lost.
    addArmature(this, "heartbroke", counters.leftHeart, 2, LEFT_HEART);
    addArmature(this, "heartbroke", counters.rightHeart, 2, RIGHT_HEART);
    _fieldShown = true;
    onShowBarrelFinished();
}

void BeatPirates::onShowBarrelFinished() {
    busy = false;
    for (int i = 0; i < PirateRules::BARRELS; ++i) {
        if (engine::Node* barrel = getChildByTag(BARREL + i)) {
            // The listeners are set once and stay on during a shot; onBarrelClicked itself turns
            // away taps that come too early or hit a used barrel.
            listenForTaps(barrel, [this, barrel](const engine::Vec2&) { onBarrelClicked(barrel); });
        }
    }
}

// Settles the shot at once and then only shows it: the item, score and lives change during the
// tap, and the animations follow on a timetable. From the tap, the cannon has turned at 0.2 s,
// fires at 0.3, the barrel bursts at 0.6, and the item fades in from 0.7 to 1.7.
void BeatPirates::onBarrelClicked(engine::Node* barrel) {
    if (busy || round.over() || !barrel) {
        return;
    }
    const int number = barrel->getTag() - BARREL;
    if (std::find(hitBarrels.begin(), hitBarrels.end(), number) != hitBarrels.end()) {
        return;
    }
    // Blocks further taps until changeScoreAnim or checkLife clears it. Each path through a shot
    // must end in one of the two, or the field stays locked.
    busy = true;
    hitBarrels.push_back(number);

    const engine::Vec2 at = barrel->getPosition();
    // The position is read while the barrel bobs, so the angle fits where it is now. A barrel 50
    // right of the middle at height 770 gives 90 - 86 = 4 degrees; the same distance to the left
    // gives -4.
    const int angle = PirateRules::cannonAngle(at.x, at.y, VisibleArea::now().size.width);
    if (engine::Node* cannon = getChildByTag(BATTERY) ? getChildByTag(BATTERY)->getChildByTag(CANNON) : nullptr) {
        cannon->runAction(engine::RotateTo::create(AIM_SECONDS, static_cast<float>(angle)));
    }
    runAfter(this, FIRE_AT, [this] { doFireAnim(); });
    runAfter(barrel, BURST_AT, [this, barrel, number] { doBombAnim(barrel, number); });

    const int item = round.chooseHideItem(random);
    // chooseHideItem has already counted this hit, so k runs from 0: the fifth hit has k = 4 and
    // takes the second x, 85.
    const int k = round.pickCount - 1;
    engine::Sprite* picture =
        addPicture(barrel, "pirates_game_s_" + std::to_string(item) + ".png",
                   {ITEM_X[k < 4 ? 0 : k < 8 ? 1 : 2], ITEM_Y}, 0, ITEM + k);
    // Without a picture the barrel runs the sequence instead, so the score or life step still
    // happens and the field is released.
    engine::Node* actor = picture ? static_cast<engine::Node*>(picture) : barrel;
    if (picture) {
        itemSprites.push_back(picture);
        picture->setOpacity(0);
    }
    if (PirateRules::isTreasure(item)) {
        // The tier factor is applied for display only, and gameScore stays without it. Item 2 is
        // worth 30 and shows 120 at a factor of 4.
        const int shown = PirateRules::score[static_cast<size_t>(item)] * tierMultiplier;
        engine::Label* value = picture ? addLabel(picture, kFont, std::to_string(shown), {VALUE_X, VALUE_Y}, 0) : nullptr;
        if (value) {
            // The value stays invisible at scale 0 until the pulse, which starts once the item has
            // fully faded in.
            value->setScale(0);
        }
        // Counted from the tap, the value pulses at 1.7 s and the counter changes at 2.7 s. The
        // counter's own pulse takes another 0.5 s, so the next shot is possible at about 3.2 s.
        actor->runAction(engine::Sequence::create(
            engine::DelayTime::create(ITEM_WAIT), engine::FadeIn::create(ITEM_FADE),
            engine::CallFunc::create([value] {
                playSound("pirate_pirate.mp3");
                if (value) {
                    value->runAction(engine::Sequence::create(engine::ScaleTo::create(VALUE_PULSE_SECONDS, VALUE_GROW),
                                                              engine::ScaleTo::create(VALUE_PULSE_SECONDS, VALUE_SHRINK)));
                }
            }),
            engine::DelayTime::create(TREASURE_SHOWN), engine::CallFunc::create([this] { changeScoreAnim(); }),
            engine::DelayTime::create(VALUE_PULSE_SECONDS)));
    } else {
        // The life is already taken off here: the first pirate leaves 1 and breaks the right
        // heart, the second leaves 0 and breaks the left. The value is captured now because the
        // heart breaks only at 1.9 s.
        const int right = round.lives == 1 ? 1 : 0;
        actor->runAction(engine::Sequence::create(
            engine::DelayTime::create(ITEM_WAIT), engine::FadeIn::create(ITEM_FADE),
            engine::DelayTime::create(PIRATE_WAIT), engine::CallFunc::create([this, right] { breakRedHeart(right); }),
            engine::DelayTime::create(HEART_SHOWN), engine::CallFunc::create([this] { checkLife(); })));
    }
}

void BeatPirates::doFireAnim() {
    engine::Node* battery = getChildByTag(BATTERY);
    engine::Node* cannon = battery ? battery->getChildByTag(CANNON) : nullptr;
    if (cannon) {
        const engine::Size size = cannon->getContentSize();
        // The flash is the cannon's child at its top middle, so it follows the cannon's rotation.
        play(addArmature(cannon, "firing", {size.width / 2, size.height}, 0), "firing");
    }
}

void BeatPirates::doBombAnim(engine::Node* barrel, int) {
    // The barrel is made transparent, not removed, because the item and the burst are its children
    // and would go with it.
    barrel->setOpacity(0);
    playSound("pirate_bomb.mp3");
    play(addArmature(barrel, "piratesgame", middleOf(*barrel) + engine::Vec2(0, BURST_ABOVE_CENTRE), 0), "piratesgame");
}

void BeatPirates::changeScoreAnim() {
    engine::Node* score = getChildByTag(SCORE_LABEL);
    if (auto* label = dynamic_cast<engine::Label*>(score)) {
        label->setString(std::to_string(round.gameScore * tierMultiplier));
    }
    auto done = engine::CallFunc::create([this] { busy = false; });
    // With no counter to animate, the release runs on the layer itself, so a missing label cannot
    // leave the field locked.
    if (!score) {
        runAction(done);
        return;
    }
    score->setScale(0);
    score->runAction(engine::Sequence::create(engine::ScaleTo::create(COUNTER_PULSE_SECONDS, 1.0f),
                                              engine::ScaleTo::create(COUNTER_PULSE_SECONDS, COUNTER_SHRINK), done));
}

void BeatPirates::breakRedHeart(int right) {
    playSound("pirate_hostage.mp3");
    play(dynamic_cast<engine::Armature*>(getChildByTag(right == 1 ? RIGHT_HEART : LEFT_HEART)), "heartbroke");
}

// Runs after a pirate only. With a life left it frees the field; otherwise busy stays set and the
// prize is reported. The score goes in without the tier factor, which is passed separately, so
// multiplying it beforehand would count the tier twice.
void BeatPirates::checkLife() {
    if (!round.over()) {
        busy = false;
        return;
    }
    reportPrize(bonusPrize(round.gameScore, SlotsController::getInstance()->getCurrentBet(), spinResult->multiplier,
                           tierMultiplier));
}

void BeatPirates::hideBarrel() {
    for (int i = 0; i < PirateRules::BARRELS; ++i) {
        removeChildByTag(BARREL + i);
        removeChildByTag(WATER + i);
    }
    // These are plain pointers to children of the barrels just removed, so they must not outlive
    // them in the list.
    itemSprites.clear();
}

} // namespace slots_kelvo
