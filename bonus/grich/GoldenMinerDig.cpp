// The gold-mining game's rounds: five holes at places drawn anew, a dig by
// the miner, the reveal of the dug hole and then of the others, the dig
// and score counters, and the prize once no dig is left.

#include "bonus/grich/GoldenMiner.h"

#include "bonus/BonusNodes.h"
#include "bonus/BonusPrize.h"
#include "bonus/grich/GoldLayout.h"
#include "core/SpinResult.h"
#include "core/Utils.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

using namespace gold_layout;

namespace {

// Bitmap font used by both the running score and the value labels above the treasures.
const char* const kFont = "gm_fnt_yellow.fnt";

// Bread has a picture of its own; the other contents count from 0 while their pictures count from
// 1, so content 0 gives ic_gm_treasure_1.png.
std::string treasurePicture(int content) {
    return content == GoldRules::BREAD ? std::string("ic_gm_treasure_bread.png")
                                       : "ic_gm_treasure_" + Utils::to_string(content + 1) + ".png";
}

// The cast yields null for a missing node and for one that is no armature, so callers can pass a
// getChildByTag result unchecked.
void playArmature(engine::Node* node, const char* movement) {
    if (auto* armature = dynamic_cast<engine::Armature*>(node)) {
        armature->getAnimation()->play(movement);
    }
}

void setShown(engine::Node* node, bool shown) {
    if (node) {
        node->setVisible(shown);
    }
}

} // namespace

// Builds the hole items once; every later round reuses them through refreshHole, so whatever a
// round changes on a hole has to be undone there.
void GoldenMiner::showGame() {
    for (int hole = 0; hole < GoldRules::HOLES; ++hole) {
        // The last picture belongs to the disabled state, so the setEnabled(false) in
        // showHoleScore is also what makes a hole look dug.
        auto* item = engine::MenuItemImage::create("ic_gm_hole.png", "", "ic_gm_hole_digged.png",
                                                   [this, hole](engine::Ref*) { onHoleClicked(hole); });
        if (!item || !holeMenu) {
            continue;
        }
        const engine::Size size = item->getContentSize();
        const engine::Vec2 middle(size.width / 2, size.height / 2);
        addArmature(item, "goldenhole", middle, SHINE_Z, HOLE_SHINE);
        // The cave hangs by its top edge from the middle of the hole and stays hidden until the
        // hole is revealed without having been dug.
        if (engine::Sprite* cave = addPicture(item, "ic_gm_cave.png", middle, 0, CAVE)) {
            cave->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
            cave->setVisible(false);
        }
        holes.push_back(item);
        holeMenu->addChild(item);
    }
    // Needs the filled hole list, since it places and resets the holes it finds there.
    refreshHole();
    refreshBread();
    // Adding nothing still creates the coin icon and the label, and writes "0" without the pop.
    refreshScore(0);
    // The miner's data is registered before the first dig, where onHoleClicked creates the
    // armature by name.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("goldenminerwork.ExportJson");
    tips = addPicture(this, "ic_gm_tips.png", VisibleArea::now().centre(), TIPS_Z);
    if (tips) {
        tips->setOpacity(0);
        tips->runAction(engine::FadeIn::create(TIPS_FADE_SECONDS));
    }
}

// Starts a round: draws what lies in the holes, then brings each hole back to its undug look at a
// new place. Runs once from showGame and again from finishRound while digs remain.
void GoldenMiner::refreshHole() {
    // Whether bread was already found goes into the draw, so this must run after showHoleScore has
    // updated the flag.
    contents = GoldRules::generateScore(breadFound, random);
    const bool tablet = SlotsController::isIpad();
    for (size_t k = 0; k < holes.size(); ++k) {
        engine::MenuItemImage* hole = holes[k];
        hole->setVisible(true);
        engine::Node* shine = hole->getChildByTag(HOLE_SHINE);
        setShown(shine, true);
        // A hole dug in the previous round was left on the "open" movement, so the shine is
        // started again.
        playArmature(shine, "shine");
        hole->setPosition(GoldRules::holePlace(static_cast<int>(k), tablet, widthScale, random));
        hole->setEnabled(true);
        // Treasure and sparkle stay attached between rounds and are only hidden. In the first
        // round they do not exist yet, which setShown tolerates.
        setShown(hole->getChildByTag(TREASURE_SHINE), false);
        setShown(hole->getChildByTag(TREASURE), false);
        setShown(hole->getChildByTag(CAVE), false);
    }
    holesLive = true;
}

// Starts a dig. One dig runs at a time: digging stays set through the reveal and the pause until
// finishRound clears it, so taps in between are ignored.
void GoldenMiner::onHoleClicked(int index) {
    if (digging || !holesLive || index < 0 || static_cast<size_t>(index) >= holes.size()) {
        return;
    }
    engine::MenuItemImage* hole = holes[static_cast<size_t>(index)];
    playSound("grich_taphole.mp3");
    playSound("grich_dighole.mp3");
    digging = true;
    // The hint goes with the first dig. The pointer is cleared because removal can free the node,
    // and later digs test it again.
    if (tips) {
        tips->removeFromParent();
        tips = nullptr;
    }
    // The miner is created on the first dig and kept for the later ones.
    if (!workingMiner) {
        workingMiner = engine::Armature::create("goldenminerwork");
        if (workingMiner) {
            workingMiner->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_RIGHT);
            addChild(workingMiner, MINER_Z);
        }
    }
    setShown(sleepingMiner, false);
    if (!workingMiner) {
        // Without the miner the dig is over on the next frame.
        runAfter(this, 0, [this, index] { onDigFinished(index); });
        return;
    }
    const engine::Size size = hole->getContentSize();
    workingMiner->setLocalZOrder(MINER_Z);
    // With the miner anchored at its bottom right, this point is half a hole to the right and half
    // a hole down: a 200 x 100 hole at (300, 400) puts it at (400, 350).
    workingMiner->setPosition(hole->getPosition() + engine::Vec2(size.width / 2, -size.height / 2));
    workingMiner->setVisible(true);
    // Set anew for each dig because the callback carries the hole's index. Both the event type and
    // the movement name are checked, so start events or another movement do not end the dig.
    workingMiner->getAnimation()->setMovementEventCallFunc(
        [this, index](engine::Armature*, engine::MovementEventType type, const std::string& movement) {
            if (type == engine::MovementEventType::COMPLETE && movement == "goldenminerwork") {
                onDigFinished(index);
            }
        });
    // Played only after the callback is in place, so that its completion is reported.
    workingMiner->getAnimation()->play("goldenminerwork");
}

// Shows the dug hole at once and then times the rest of the round. The delays add up: the other
// holes, then hiding, then finishRound each wait for the step before.
void GoldenMiner::onDigFinished(int index) {
    if (workingMiner) {
        workingMiner->setLocalZOrder(MINER_REVEAL_Z);
        // The callback is dropped before the idle movement starts, so this dig cannot be finished
        // a second time.
        workingMiner->getAnimation()->setMovementEventCallFunc(nullptr);
        workingMiner->getAnimation()->play("goldenmineridle");
    }
    showHoleScore(index, true);
    // The sequence runs on the dug hole itself. hideHoles only makes that hole invisible, which
    // does not stop its actions; removing it from the scene would, and finishRound would then not
    // come.
    holes[static_cast<size_t>(index)]->runAction(engine::Sequence::create(
        engine::DelayTime::create(OTHERS_AFTER_DIG), engine::CallFunc::create([this] { revealOtherHoles(); }),
        engine::DelayTime::create(HIDE_AFTER_OTHERS), engine::CallFunc::create([this] { hideHoles(); }),
        engine::DelayTime::create(NEXT_AFTER_HIDE), engine::CallFunc::create([this] { finishRound(); })));
}

// Reveals one hole. A dug hole spends a dig and pays its content; for the others only the look
// changes, and the function returns before the counters.
void GoldenMiner::showHoleScore(int index, bool dug) {
    engine::MenuItemImage* hole = holes[static_cast<size_t>(index)];
    const int content = contents[static_cast<size_t>(index)];
    // Being disabled also marks the hole as revealed, which is how revealOtherHoles passes over
    // the dug one.
    hole->setEnabled(false);
    engine::Node* shine = hole->getChildByTag(HOLE_SHINE);
    setShown(shine, dug);
    if (dug) {
        playArmature(shine, "open");
    }
    setShown(hole->getChildByTag(CAVE), !dug);
    const engine::Size size = hole->getContentSize();
    const engine::Vec2 under(size.width / 2, TREASURE_BELOW);
    // The treasure is made at a hole's first reveal and only gets a new picture in later rounds.
    auto* treasure = dynamic_cast<engine::Sprite*>(hole->getChildByTag(TREASURE));
    if (!treasure) {
        treasure = addPicture(hole, treasurePicture(content), under, 0, TREASURE);
        if (engine::Armature* sparkle = addArmature(hole, "grichjewelshine", under, 0, TREASURE_SHINE)) {
            sparkle->getAnimation()->play("grichjewelshine");
        }
        if (treasure) {
            const engine::Size picture = treasure->getContentSize();
            // As a child of the treasure, the value label moves and scales along with it. It
            // stands on its lower edge, just above the picture.
            if (engine::Label* value = addLabel(treasure, kFont, "",
                                                engine::Vec2(picture.width / 2, picture.height + VALUE_ABOVE_TREASURE),
                                                0, TREASURE_VALUE)) {
                value->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
            }
        }
    } else {
        treasure->setTexture(treasurePicture(content));
    }
    // Looked up by tag here so that it covers both a sparkle just made and one kept from an
    // earlier round.
    engine::Node* sparkle = hole->getChildByTag(TREASURE_SHINE);
    if (treasure) {
        if (auto* value = dynamic_cast<engine::Label*>(treasure->getChildByTag(TREASURE_VALUE))) {
            // Bread has no score, so its label is hidden and holeScores is not read for it.
            value->setVisible(content != GoldRules::BREAD);
            if (content != GoldRules::BREAD) {
                value->setString(Utils::to_string(holeScores[static_cast<size_t>(content)]));
            }
        }
        // An earlier dig may have left the treasure raised and at full size, so place, opacity and
        // scale are set back before the fade.
        treasure->setPosition(under);
        treasure->setVisible(true);
        treasure->setOpacity(0);
        treasure->setScale(TREASURE_SCALE_FROM);
        treasure->runAction(engine::FadeIn::create(REVEAL_FADE_SECONDS));
    }
    // The treasure of an undug hole stays small and low, without a sparkle, and no dig or score is
    // counted.
    if (!dug) {
        setShown(sparkle, false);
        return;
    }
    // The dig is spent before bread adds new ones: bread on the last dig takes digsLeft from 1 to
    // 0 and then to BREAD_DIGS, so finishRound goes on with another round.
    --digsLeft;
    if (content == GoldRules::BREAD) {
        breadFound = true;
        digsLeft += GoldRules::BREAD_DIGS;
        playSound("grich_score_bread.mp3");
    } else {
        refreshScore(holeScores[static_cast<size_t>(content)]);
        playSound("grich_score_gold.mp3");
    }
    refreshBread();
    const engine::Node* cave = hole->getChildByTag(CAVE);
    // The treasure rises to half a cave's height above the hole's top edge, or just to that edge
    // when there is no cave picture.
    const engine::Vec2 out(size.width / 2, size.height + (cave ? cave->getContentSize().height / 2 : 0));
    if (treasure) {
        treasure->runAction(engine::Spawn::create(engine::MoveTo::create(TREASURE_RISE_SECONDS, out),
                                                  engine::ScaleTo::create(TREASURE_RISE_SECONDS, 1)));
    }
    // Same start, end and duration as the treasure's own move, which keeps the sparkle on it all
    // the way.
    if (sparkle) {
        sparkle->setPosition(under);
        sparkle->setVisible(true);
        sparkle->setOpacity(0);
        sparkle->setScale(TREASURE_SCALE_FROM);
        sparkle->runAction(engine::Spawn::create(engine::MoveTo::create(TREASURE_RISE_SECONDS, out),
                                                 engine::ScaleTo::create(TREASURE_RISE_SECONDS, 1),
                                                 engine::FadeIn::create(REVEAL_FADE_SECONDS)));
    }
}

// Holes still enabled are the ones not yet revealed, so the dug hole is neither shown nor counted
// again.
void GoldenMiner::revealOtherHoles() {
    for (size_t k = 0; k < holes.size(); ++k) {
        if (holes[k]->isEnabled()) {
            showHoleScore(static_cast<int>(k), false);
        }
    }
}

// Hides the items without removing them, as refreshHole reuses them and the round's sequence still
// runs on one of them.
void GoldenMiner::hideHoles() {
    for (engine::MenuItemImage* hole : holes) {
        hole->setVisible(false);
    }
}

// Ends the round: a new one while digs are left, otherwise the prize.
void GoldenMiner::finishRound() {
    if (workingMiner) {
        workingMiner->setLocalZOrder(MINER_Z);
    }
    if (digsLeft > 0) {
        refreshHole();
    } else {
        // digging is cleared below in either case, so after the last round this flag is what keeps
        // taps out.
        holesLive = false;
        reportPrize(bonusPrize(totalScore, SlotsController::getInstance()->getCurrentBet(), spinResult->multiplier));
    }
    digging = false;
}

// Creates the row of bread icons on the first call, then shows as many as there are digs: with
// digsLeft at 2, icons 0 and 1 are visible. More digs than icons simply show the full row.
void GoldenMiner::refreshBread() {
    const VisibleArea area = VisibleArea::now();
    if (breads.empty()) {
        for (int i = 0; i < BREADS; ++i) {
            engine::Sprite* bread = addPicture(
                this, "ic_gm_bread.png",
                engine::Vec2(BREAD_LEFT + BREAD_STEP * static_cast<float>(i), area.size.height - BREAD_BELOW_TOP), 0);
            if (bread) {
                bread->setScale(BREAD_SCALE);
                breads.push_back(bread);
            }
        }
    }
    for (size_t i = 0; i < breads.size(); ++i) {
        breads[i]->setVisible(static_cast<int>(i) < digsLeft);
    }
}

// Adds to the total and updates its label, creating icon and label on the first call. The total
// grows even if the label could not be made.
void GoldenMiner::refreshScore(int add) {
    const VisibleArea area = VisibleArea::now();
    if (!scoreLabel) {
        coinIcon = addPicture(this, "ic_bonus_coin.png",
                              engine::Vec2(area.size.width - COIN_LEFT_OF_RIGHT, area.size.height - COIN_BELOW_TOP), 0);
        if (coinIcon) {
            coinIcon->setScale(COIN_SCALE);
        }
        scoreLabel = addLabel(this, kFont, "",
                              engine::Vec2(area.size.width - SCORE_LEFT_OF_RIGHT, area.size.height - SCORE_BELOW_TOP),
                              SCORE_Z);
    }
    totalScore += add;
    if (!scoreLabel) {
        return;
    }
    if (totalScore == 0) {
        scoreLabel->setString("0");
        return;
    }
    // The text is copied into the callback and written when the label is at its largest, so the
    // number changes in the middle of the pop.
    const std::string text = Utils::to_string(totalScore);
    scoreLabel->runAction(engine::Sequence::create(
        engine::ScaleTo::create(POP_SECONDS, POP), engine::CallFunc::create([this, text] { scoreLabel->setString(text); }),
        engine::ScaleTo::create(POP_SECONDS, 1)));
}

} // namespace slots_kelvo
