// The bomb: arming it (the aiming overlay with holes over the five columns
// and the spell panel, a marker at each column, the bomb on its button),
// the aiming touch, disarming, and the firing that hands one column to the
// reels for a re-spin.

#include "play/SlotsButtonLayer.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/input/Touch.h"
#include "engine/menu/MenuItem.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/runtime/Director.h"
#include "engine/ui/Layout.h"
#include "play/BombAimGeometry.h"
#include "play/LoadedArmature.h"
#include "play/ModalOverlay.h"
#include "play/PlayScreenState.h"
#include "play/ReelGeometry.h"
#include "play/SymbolSprite.h"

namespace slots_kelvo {

namespace {

const char* const kMarkerFile = "bombwatting.ExportJson";
const char* const kBombFile = "bomb.ExportJson";
const char* const kExplosionFile = "bombexplosion.ExportJson";
const char* const kBombSound = "spells_bomb.mp3";
constexpr float kTabletMarkerScaleX = 1.17f;
constexpr float kTabletMarkerScaleY = 1.36f;
constexpr int kExplosions = 3;
// From the tap: the column's cells go after 1.0 s, the re-spin starts 0.8 s later.
constexpr float kCellsGoAfter = 1.0f;
constexpr float kRespinAfterCellsGo = 0.8f;
constexpr int kFiringActionTag = 0x424f4d;

BombAimGeometry::Frame aimFrame(const engine::Node* bar) {
    BombAimGeometry::Frame frame;
    frame.screen = engine::Director::getInstance()->getVisibleSize();
    frame.cell = PlayScreenState::symbolSize;
    frame.margin = BombAimGeometry::marginFor(PlayScreenState::tabletLayout);
    const engine::Node* panel = bar->getChildByTag(SlotsButtonLayer::TAG_SPELL_PANEL);
    frame.panelTop = panel ? panel->getPositionY() : 0;
    return frame;
}

} // namespace

void SlotsButtonLayer::showBombAnimation() {
    dismissGuideIfNeed();
    if (bombAim) {
        bombAimShown = true;
        return;
    }
    post("MSG_STOP_DRAW_LINE");
    // The guide of the aim, when it is due, brings its own dimming.
    const bool guided = bombAimGuideDue;
    engine::Layout* layout = buildBombAim(!guided);
    playOnCentre(bombButton, kBombFile, "bomb", TAG_BOMB_ANIMATION);
    if (guided) {
        showBombAnimationGuide();
        if (!guideOverlay) {
            ModalOverlay::dim(layout);
        }
    }
    bombAimShown = true;
}

engine::Layout* SlotsButtonLayer::buildBombAim(bool dimmed) {
    const BombAimGeometry::Frame frame = aimFrame(this);
    engine::Layout* layout = ModalOverlay::fullScreenLayout(frame.screen, dimmed);
    ModalOverlay::swallowTouches(layout, [this](engine::Touch* touch) { return onBombAimTouch(touch); });
    for (int column = 0; column < ReelGeometry::COLUMNS; ++column) {
        engine::Armature* marker = playArmature(kMarkerFile, "bombwatting", "bombwattint");
        if (!marker) {
            break;
        }
        marker->setAnchorPoint(engine::Vec2(0, 0.5f));
        if (PlayScreenState::tabletLayout) {
            marker->setScale(kTabletMarkerScaleX, kTabletMarkerScaleY);
        }
        marker->setPosition(BombAimGeometry::markerPosition(frame, column));
        layout->addChild(marker);
    }
    engine::Node* stencil = engine::Node::create();
    engine::DrawNode* holes = engine::DrawNode::create();
    for (int column = 0; column < ReelGeometry::COLUMNS; ++column) {
        ModalOverlay::addHole(holes, BombAimGeometry::columnHole(frame, column));
    }
    ModalOverlay::addHole(holes, BombAimGeometry::panelHole(frame));
    stencil->addChild(holes);
    bombAim = ModalOverlay::coverWithHoles(frame.screen, stencil);
    bombAim->addChild(layout);
    addChild(bombAim, BAR_Z);
    return layout;
}

bool SlotsButtonLayer::onBombAimTouch(engine::Touch* touch) {
    const BombAimGeometry::Frame frame = aimFrame(this);
    const engine::Vec2 at = touch->getLocation();
    if (BombAimGeometry::inPanelHole(frame, at)) {
        // The panel's buttons stay usable: the bomb disarms, the wild spell takes over.
        return false;
    }
    const int column = BombAimGeometry::columnAt(frame, at);
    if (column != BombAimGeometry::NO_COLUMN) {
        fireBomb(column);
    }
    return true;
}

void SlotsButtonLayer::removeBombAnimation() {
    dismissGuideIfNeed();
    if (bombAim) {
        bombAim->removeAllChildren();
        bombAim->removeFromParent();
        bombAim = nullptr;
        if (bombButton) {
            bombButton->removeChildByTag(TAG_BOMB_ANIMATION);
        }
    }
    bombAimShown = false;
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    armatures->removeArmatureFileInfo(kMarkerFile);
    armatures->removeArmatureFileInfo(kBombFile);
}

void SlotsButtonLayer::fireBomb(int column) {
    const size_t cells = PlayScreenState::reelSprites.size();
    if (column < 0 || column >= ReelGeometry::COLUMNS || PlayScreenState::spinState != 0 ||
        !PlayScreenState::spinResult || cells < static_cast<size_t>(ReelGeometry::COLUMNS * ReelGeometry::ROWS)) {
        // A column still moves, or there is no spin to change.
        engine::log("bar", "the bomb cannot fire on column %d now", column);
        return;
    }
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    audio->pauseBackgroundMusic();
    audio->playEffect(kBombSound, false, 1.0f, 0.0f, 1.0f);
    removeBombAnimation();
    post("MSG_DISABLE_ALL_BTN");
    // The play screen counts as spinning from here on.
    PlayScreenState::spinState = 1;
    const BombAimGeometry::Frame frame = aimFrame(this);
    for (int row = 0; row < kExplosions; ++row) {
        engine::Armature* explosion = playArmature(kExplosionFile, "bombexplosion", "bombexplosion");
        if (explosion) {
            explosion->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            explosion->setPosition(BombAimGeometry::explosionPosition(frame, column, row));
            addChild(explosion, BAR_Z, TAG_FIRST_EXPLOSION + row);
        }
    }
    runBombFiring(column);
}

void SlotsButtonLayer::runBombFiring(int column) {
    auto hideCells = [column] {
        for (int row = 1; row < ReelGeometry::ROWS; ++row) {
            PlayScreenState::reelSprites.at(static_cast<size_t>(ReelGeometry::cellIndex(column, row)))
                ->setVisible(false);
        }
    };
    auto respin = [this, column] {
        if (PlayScreenState::quitting) {
            return;
        }
        for (int row = 0; row < kExplosions; ++row) {
            removeChildByTag(TAG_FIRST_EXPLOSION + row);
        }
        // The re-spin keeps the boost and wild spell of the spin it changes,
        // which paid for them: it is charged only the bomb, so a boost armed
        // since then does not multiply it.
        engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
        centre->postNotification("MSG_ON_SPIN_STARTED");
        centre->postNotification("MSG_SPIN_ONE", column);
        // The owned count follows with the server's reply.
        updateBombCount(-1, false);
        engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kExplosionFile);
    };
    // Run by the bar, whose removal ends it: nothing else waits for it.
    engine::Action* firing = runAction(engine::Sequence::create(
        engine::DelayTime::create(kCellsGoAfter), engine::CallFunc::create(hideCells),
        engine::DelayTime::create(kRespinAfterCellsGo), engine::CallFunc::create(respin)));
    firing->setTag(kFiringActionTag);
}

} // namespace slots_kelvo
