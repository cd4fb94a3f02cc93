// The boost x5: armed, its icon flies from the boost button to the win
// panel, which wears the x5 mark, and every paid spin's win is multiplied
// by 5; it is given up when a session ends with none left.

#include "play/SlotsButtonLayer.h"

#include "core/SpinResult.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/menu/MenuItem.h"
#include "engine/nodes/Label.h"
#include "engine/runtime/Director.h"
#include "play/BarNodes.h"
#include "play/LoadedArmature.h"
#include "play/PlayScreenState.h"

namespace slots_kelvo {

namespace {

using BarNodes::heightOf;
using BarNodes::widthOf;

const char* const kBoostFile = "boost5.ExportJson";
const char* const kMarkFile = "winspell5x.ExportJson";
const char* const kIcon = "ic_boost5.png";
// The icon starts 20 above the boost button's bottom, in the middle of the panel.
constexpr float kIconRaise = 20;
// It comes to rest 20 (times the win panel's scale) left of the win panel and above its label.
constexpr float kIconBesideWin = 20;
constexpr float kIconFlightSeconds = 0.5f;
constexpr float kIconPopSeconds = 0.3f;
constexpr float kIconPopScale = 1.5f;
constexpr float kMarkBelowTop = 5;

} // namespace

void SlotsButtonLayer::showBoost(engine::MenuItem* item) {
    if (boostIcon) {
        boostIcon->removeFromParent();
    }
    const engine::Node* panel = getChildByTag(TAG_SPELL_PANEL);
    boostIcon = engine::Sprite::create(kIcon);
    if (boostIcon && panel && item && winPanel) {
        boostIcon->setAnchorPoint(engine::Vec2(0, 0));
        addChild(boostIcon, BAR_Z);
        const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
        boostIcon->setPosition(visibleWidth - widthOf(panel) / 2, panel->getPositionY() - heightOf(panel) +
                                                                      item->getPositionY() - heightOf(item) +
                                                                      kIconRaise);
        const float winScale = winPanel->getScale();
        const engine::Vec2 besideWin(winPanel->getPositionX() - winScale * widthOf(winPanel) - kIconBesideWin * winScale,
                                     (winLabel ? winLabel->getPositionY() : 0) + kIconBesideWin * winScale);
        boostIcon->runAction(engine::Sequence::create(engine::MoveTo::create(kIconFlightSeconds, besideWin),
                                                      engine::ScaleTo::create(kIconPopSeconds, kIconPopScale),
                                                      engine::ScaleTo::create(kIconPopSeconds, 1.0f)));
    } else {
        boostIcon = nullptr;
    }
    playOnCentre(boost5Button, kBoostFile, "boost5", TAG_BOOST_ANIMATION);
    if (winPanel) {
        winPanel->removeChildByTag(TAG_BOOST_MARK);
        if (engine::Armature* mark = playArmature(kMarkFile, "winspell5x", "winspell5x")) {
            mark->setAnchorPoint(engine::Vec2(0.5f, 1));
            mark->setPosition(widthOf(winPanel) / 2, heightOf(winPanel) - kMarkBelowTop);
            winPanel->addChild(mark, 0, TAG_BOOST_MARK);
        }
    }
    if (spinGuideAfterBoost) {
        dismissGuideIfNeed();
        showSpinGuide(engine::NotificationPayload());
    }
}

void SlotsButtonLayer::removeBoost() {
    dismissGuideIfNeed();
    if (boostIcon) {
        boostIcon->removeFromParent();
        boostIcon = nullptr;
    }
    if (winPanel) {
        winPanel->removeChildByTag(TAG_BOOST_MARK);
    }
    if (boost5Button) {
        boost5Button->removeChildByTag(TAG_BOOST_ANIMATION);
    }
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    armatures->removeArmatureFileInfo(kBoostFile);
    armatures->removeArmatureFileInfo(kMarkFile);
}

void SlotsButtonLayer::giveUpBoostIfUsedUp(SpinResult* result) {
    if (PlayScreenState::multiplier != BOOST_MULTIPLIER || PlayScreenState::boost5Count > 0) {
        return;
    }
    // The last boost was used: the next spin is at the plain bet.
    removeBoost();
    PlayScreenState::multiplier = 1;
    if (result) {
        result->multiplier = 1;
    }
}

} // namespace slots_kelvo
