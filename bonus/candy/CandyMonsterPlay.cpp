// The candy game's rounds: the monster's walks, a round's pots, a pick with
// its candy flying into the monster, and the two ends.

#include "bonus/candy/CandyMonster.h"

#include "bonus/BonusNodes.h"
#include "bonus/BonusPrize.h"
#include "bonus/candy/CandyLayout.h"
#include "core/SpinResult.h"
#include "core/Utils.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

using namespace candy_layout;

namespace {

const char* const kFont = "candy_font.fnt";

// Pots stand in one row, POT_STEP apart: pot 0 at POT_LEFT from the centre, pot 2 at POT_LEFT + 2
// x POT_STEP. How far below the centre the row lies depends on the layout.
engine::Vec2 potPlace(int pot) {
    return VisibleArea::now().fromCentre(POT_LEFT + POT_STEP * static_cast<float>(pot), -POT_BELOW[layoutIndex()]);
}

engine::FiniteTimeAction* wait(float seconds) {
    return engine::DelayTime::create(seconds);
}

engine::FiniteTimeAction* then(std::function<void()> step) {
    return engine::CallFunc::create(std::move(step));
}

} // namespace

engine::Node* CandyMonster::monsterClock() {
    return monster ? static_cast<engine::Node*>(monster) : this;
}

void CandyMonster::playMonster(const char* movement, const char* sound) {
    if (monster) {
        monster->getAnimation()->play(movement);
    }
    if (sound) {
        playSound(sound);
    }
}

void CandyMonster::monsterIdle() {
    playMonster("monsteridle", nullptr);
}

// walkStep picks the walk: 0 before the first round, and n after n picks, as onPickFinished counts
// up before walking. The move is relative, so the walks add up from MONSTER_AT.
void CandyMonster::monsterWalk() {
    playMonster("monsterwalk", nullptr);
    if (monster) {
        monster->runAction(engine::MoveBy::create(WALK_SECONDS, CandyRules::walk(walkStep, SlotsController::isIpad())));
    }
    // The footsteps are timed on the layer, at 0, 1, 2 ... times WALK_STEP_SECONDS, so they sound
    // even without the monster's armature.
    for (int step = 0; step < WALK_STEPS; ++step) {
        runAfter(this, WALK_STEP_SECONDS * static_cast<float>(step), [] { playSound("walk.mp3"); });
    }
}

void CandyMonster::monsterEat() {
    playMonster("monstereat", "eat.mp3");
}

void CandyMonster::monsterFull() {
    playMonster("monsterfull", "full.mp3");
}

void CandyMonster::monsterSuccess() {
    playMonster("monsterwin", "win.mp3");
}

// Builds the scene once, with pots, glows, candies and round labels hidden; later steps show, hide
// and refill these same nodes. firstAction may start before the pots exist because its sequence
// reaches showSugar only after its waits.
void CandyMonster::showGameScene() {
    const VisibleArea area = VisibleArea::now();
    const int d = layoutIndex();
    if (background) {
        background->setColor(engine::Color3B::WHITE);
    }
    monster = addArmature(this, "gamemonster", area.centre() + MONSTER_AT[d], 2);
    // A child of the monster, so it travels along on the walks and is placed in the monster's own
    // coordinates.
    enoughSprite = monster ? addPicture(monster, "candy_enough.png", ENOUGH_IN_MONSTER, 0) : nullptr;
    if (enoughSprite) {
        enoughSprite->setVisible(false);
    }
    firstAction();
    engine::Menu* menu = addMenu(this, 0);
    for (int pot = 0; pot < CandyRules::POTS; ++pot) {
        const size_t i = static_cast<size_t>(pot);
        const engine::Vec2 at = potPlace(pot);
        const std::string picture = "candy_sugar_" + Utils::to_string(pot) + ".png";
        potGlows[i] = addPicture(this, "candybackglow.png", at, 0);
        if (potGlows[i]) {
            potGlows[i]->setVisible(false);
        }
        auto* item = engine::MenuItemImage::create(picture, picture, [this](engine::Ref* sender) { btnCallback(sender); });
        if (item && menu) {
            item->setPosition(at);
            // The tag is how btnCallback learns which pot was tapped.
            item->setTag(pot);
            item->setVisible(false);
            item->setEnabled(false);
            menu->addChild(item);
            pots[i] = item;
        }
        // Starts without a picture; onSugarClicked gives it the texture of the round's entry. The
        // value label is its child and so hides and scales with it.
        candySprites[i] = engine::Sprite::create();
        candySprites[i]->setPosition(at);
        candySprites[i]->setVisible(false);
        addChild(candySprites[i], CANDY_Z);
        candyLabels[i] = addLabel(candySprites[i], kFont, "0", LABEL_IN_CANDY, 0);
        clickArmatures[i] = addArmature(this, "candyclick", at, 0);
        if (clickArmatures[i]) {
            clickArmatures[i]->setVisible(false);
        }
    }
    coinIcon = addPicture(this, "ic_bonus_coin.png", area.centre() + COIN_AT[d], 0);
    scoreLabel = addLabel(this, kFont, "0", area.centre() + SCORE_AT[d], 0);
    for (int round = 0; round < CandyRules::ROUNDS; ++round) {
        engine::Label* label = addLabel(this, kFont, "0", area.centre() + ROUND_LABEL_AT[d][round], 1);
        if (label) {
            label->setScale(ROUND_LABEL_SCALE);
            label->setVisible(false);
        }
        roundLabels[static_cast<size_t>(round)] = label;
    }
}

// The opening: idle, walk 0, idle, then the first pots. The wait after monsterWalk equals the
// length of its move, so the idle movement starts when the monster has arrived.
void CandyMonster::firstAction() {
    monsterIdle();
    monsterClock()->runAction(engine::Sequence::create(wait(FIRST_IDLE_SECONDS), then([this] { monsterWalk(); }),
                                                       wait(WALK_SECONDS), then([this] { monsterIdle(); }),
                                                       wait(IDLE_SECONDS), then([this] { showSugar(); })));
}

void CandyMonster::showSugar() {
    for (size_t i = 0; i < pots.size(); ++i) {
        if (potGlows[i]) {
            potGlows[i]->setVisible(true);
            potGlows[i]->setOpacity(0);
            potGlows[i]->runAction(engine::FadeIn::create(POT_SHOW_SECONDS));
        }
        if (pots[i]) {
            // Scale 0 is set before the pot becomes visible, so it does not flash at full size;
            // this also undoes the full size left by the round before.
            pots[i]->setScale(0);
            pots[i]->setVisible(true);
            pots[i]->runAction(engine::ScaleTo::create(POT_SHOW_SECONDS, 1));
            pots[i]->setEnabled(true);
        }
    }
    potsLive = true;
}

void CandyMonster::onSugarClicked(int pot) {
    if (!potsLive || walkStep >= CandyRules::ROUNDS) {
        return;
    }
    // Closing potsLive first lets one tap through per round; showSugar opens it again. The
    // walkStep test above keeps the index into rounds below 5.
    potsLive = false;
    const std::vector<int>& round = rounds[static_cast<size_t>(walkStep)];
    const size_t k = static_cast<size_t>(pot);
    const int entry = round[k];
    for (size_t i = 0; i < pots.size(); ++i) {
        if (potGlows[i]) {
            potGlows[i]->setVisible(false);
        }
        if (pots[i]) {
            pots[i]->setEnabled(false);
        }
        // All four pictures are set now, but the other three candies stay hidden until
        // revealOtherPots.
        candySprites[i]->setTexture(CandyRules::candyTexture[static_cast<size_t>(round[i])]);
    }
    if (pots[k]) {
        pots[k]->setVisible(false);
    }
    candySprites[k]->setScale(0);
    candySprites[k]->setVisible(true);
    if (clickArmatures[k]) {
        clickArmatures[k]->setVisible(true);
        clickArmatures[k]->getAnimation()->play("candyclick");
    }
    if (entry == CandyRules::ENOUGH) {
        gameOver = true;
    } else {
        // The value already holds the tier multiplier: candy 1 at multiplier 5 adds 50 x 5 = 250.
        const int value = CandyRules::candyValue(entry, tierMultiplier);
        if (candyLabels[k]) {
            candyLabels[k]->setString(Utils::to_string(value));
        }
        totalScore += value;
    }
    // Without a score label the layer takes over the timing, and the pop below then scales to 1 so
    // that the layer keeps its size.
    engine::Node* clock = scoreLabel ? static_cast<engine::Node*>(scoreLabel) : this;
    if (scoreLabel) {
        scoreLabel->setString(Utils::to_string(totalScore));
    }
    // Two sequences run side by side: this one grows, flies and reveals, the next pops the score
    // and closes the pick. The waits must let revealOtherPots run before onPickFinished, which
    // raises walkStep: after the fifth pick it is 5, one past the last entry of rounds.
    candySprites[k]->runAction(engine::Sequence::create(
        engine::ScaleTo::create(CANDY_GROW_SECONDS, 1), then([this, pot, entry] { flyCandy(pot, entry); }),
        wait(EAT_AFTER_FLIGHT), then([this] { eatAction(); }), wait(REVEAL_AFTER_EAT),
        then([this, pot, entry] { revealOtherPots(pot, entry); })));
    clock->runAction(engine::Sequence::create(
        wait(SCORE_WAIT_SECONDS), engine::ScaleTo::create(SCORE_POP_SECONDS, scoreLabel ? SCORE_POP : 1),
        wait(SCORE_HOLD_SECONDS), engine::ScaleTo::create(SCORE_POP_SECONDS, 1), wait(PICK_REST_SECONDS),
        then([this, entry] { onPickFinished(entry); })));
}

// A copy does the flying, so the opened candy stays in its place. It shrinks to nothing on the way
// and then removes itself, so no member has to keep it.
void CandyMonster::flyCandy(int pot, int entry) {
    const engine::Vec2 from = candySprites[static_cast<size_t>(pot)]->getPosition();
    engine::Sprite* copy =
        addPicture(this, "candy_inner_" + Utils::to_string(entry) + ".png", from, FLYING_Z, FLYING_TAG);
    if (copy) {
        copy->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::ScaleTo::create(FLIGHT_SECONDS, 0),
                                  engine::MoveTo::create(FLIGHT_SECONDS, monsterClock()->getPosition())),
            engine::RemoveSelf::create()));
    }
}

void CandyMonster::eatAction() {
    if (gameOver) {
        monsterFull();
    } else {
        monsterEat();
    }
}

// Runs while walkStep still names the open round, which it uses for both the entries and the round
// label. The picked candy keeps full opacity; the others appear dimmed.
void CandyMonster::revealOtherPots(int pot, int entry) {
    const std::vector<int>& round = rounds[static_cast<size_t>(walkStep)];
    for (size_t i = 0; i < pots.size(); ++i) {
        if (static_cast<int>(i) == pot) {
            continue;
        }
        if (pots[i]) {
            pots[i]->setVisible(false);
        }
        candySprites[i]->setVisible(true);
        candySprites[i]->setOpacity(OTHER_CANDY_OPACITY);
        if (candyLabels[i]) {
            candyLabels[i]->setOpacity(OTHER_LABEL_OPACITY);
            if (round[i] != CandyRules::ENOUGH) {
                candyLabels[i]->setString(Utils::to_string(CandyRules::candyValue(round[i], tierMultiplier)));
            }
        }
    }
    if (engine::Armature* click = clickArmatures[static_cast<size_t>(pot)]) {
        click->setVisible(false);
    }
    engine::Label* label = roundLabels[static_cast<size_t>(walkStep)];
    if (entry != CandyRules::ENOUGH && label) {
        label->setString(Utils::to_string(CandyRules::candyValue(entry, tierMultiplier)));
        label->setVisible(true);
    }
}

void CandyMonster::onPickFinished(int entry) {
    // Counted up before the walk, so walkAction takes the walk after this round and can tell the
    // last one: the fifth pick gives 5, walk 5 and then the success ending.
    ++walkStep;
    if (entry == CandyRules::ENOUGH) {
        overAction();
    } else {
        walkAction();
    }
}

// Brings the candies back to full opacity, undoing the dimming of revealOtherPots for the next
// round. A second call changes nothing, which matters when walkAction leads on to successAction.
void CandyMonster::hideSugarAndCandy() {
    for (size_t i = 0; i < pots.size(); ++i) {
        if (pots[i]) {
            pots[i]->setVisible(false);
        }
        candySprites[i]->setOpacity(255);
        candySprites[i]->setVisible(false);
        if (candyLabels[i]) {
            candyLabels[i]->setString("");
            candyLabels[i]->setOpacity(255);
        }
    }
}

void CandyMonster::walkAction() {
    hideSugarAndCandy();
    monsterWalk();
    monsterClock()->runAction(engine::Sequence::create(wait(WALK_SECONDS), then([this] {
        if (walkStep == CandyRules::ROUNDS) {
            successAction();
            return;
        }
        monsterIdle();
        runAfter(monsterClock(), IDLE_SECONDS, [this] { showSugar(); });
    })));
}

void CandyMonster::overAction() {
    if (enoughSprite) {
        enoughSprite->setVisible(true);
        enoughSprite->runAction(engine::ScaleTo::create(ENOUGH_SECONDS, ENOUGH_SCALE));
    }
    hideSugarAndCandy();
    runAfter(monsterClock(), END_SECONDS, [this] { updateScore(); });
}

void CandyMonster::successAction() {
    hideSugarAndCandy();
    monsterSuccess();
    runAfter(monsterClock(), END_SECONDS, [this] { updateScore(); });
}

void CandyMonster::updateScore() {
    // The tier multiplier is not passed on, because each candy's value was multiplied when it was
    // added: candies 0 and 8 at multiplier 5 come as 500 + 25 = 525.
    reportPrize(bonusPrize(totalScore, SlotsController::getInstance()->getCurrentBet(), spinResult->multiplier));
}

} // namespace slots_kelvo
