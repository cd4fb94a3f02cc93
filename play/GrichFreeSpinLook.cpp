// The free-spin look of the "grich" machine: its free-spin background, a
// banner and a miner walking to and fro over the reels.

#include "play/SlotsSymbolLayer.h"

#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/textures/TextureCache.h"
#include "play/PlayScreenState.h"

namespace slots_kelvo {

namespace {

const char* const kBanner = "grichfreespin";
const char* const kMiner = "grichwanderminer";
const char* const kBannerFile = "grichfreespin.ExportJson";
const char* const kMinerFile = "grichwanderminer.ExportJson";
const char* const kFreeSpinBackground = "bg_freespin.jpg";
const char* const kBackground = "bg.jpg";
constexpr int kMinerZ = 13;
constexpr float kWalkSeconds = 20.0f;
constexpr float kTurnSeconds = 0.5f;
constexpr float kTurnDegrees = 180.0f;
const engine::Vec2 kMinerStartPhone(200, 221);
const engine::Vec2 kMinerStartTablet(66, 317);
constexpr float kWalkPhone = 1100;
constexpr float kWalkTablet = 1600;

// The movement played has the armature's own name. Null comes back when the armature cannot be
// created.
engine::Armature* playing(const char* name) {
    engine::Armature* armature = engine::Armature::create(name);
    if (armature) {
        armature->getAnimation()->play(name);
    }
    return armature;
}

} // namespace

// Switching on creates the art or takes up what is there; switching off removes it and unloads its
// files. The two armature pointers and `freeSpinLookOn` carry the state between calls.
void SlotsSymbolLayer::freeSpinUIChange(bool on) {
    if (!PlayScreenState::isMachine("grich")) {
        return;
    }
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    if (on) {
        // A visible miner means the look is already on. Going on would add a second endless walk
        // to the running one.
        if (minerArmature && minerArmature->isVisible()) {
            return;
        }
        // Set whether or not the art loads, so switching off still restores the background when no
        // miner could be created.
        freeSpinLookOn = true;
        if (background) {
            background->setTexture(kFreeSpinBackground);
        }
        // Both files are registered on each switch-on, before the armatures are created by name,
        // because switching off removes them.
        armatures->addArmatureFileInfo(kBannerFile);
        armatures->addArmatureFileInfo(kMinerFile);
        // Creates the miner only when there is none; a failed creation leaves the pointer null and
        // the walk below is skipped.
        if (!minerArmature && (minerArmature = engine::Armature::create(kMiner))) {
            minerArmature->setAnchorPoint(engine::Vec2(0.5f, 0));
            minerArmature->setPosition(PlayScreenState::tabletLayout ? kMinerStartTablet : kMinerStartPhone);
            addChild(minerArmature, kMinerZ);
        }
        if (minerArmature) {
            const float walk = PlayScreenState::tabletLayout ? kWalkTablet : kWalkPhone;
            minerArmature->getAnimation()->play(kMiner);
            minerArmature->setVisible(true);
            minerArmature->setRotation3D(engine::Vec3(0, 0, 0));
            const engine::Vec3 turn(0, kTurnDegrees, 0);
            // One cycle takes 41 seconds: 20 out, half a second to turn, 20 back, half a second to
            // turn. The moves cancel out and the turns add up to 360 degrees, so repeating it does
            // not drift.
            minerArmature->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::MoveBy::create(kWalkSeconds, engine::Vec2(walk, 0)), engine::RotateBy::create(kTurnSeconds, turn),
                engine::MoveBy::create(kWalkSeconds, engine::Vec2(-walk, 0)),
                engine::RotateBy::create(kTurnSeconds, turn))));
        }
        if (!freeSpinArmature && (freeSpinArmature = playing(kBanner))) {
            const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
            freeSpinArmature->setPosition(visible.width / 2, visible.height / 2);
            addChild(freeSpinArmature);
        }
        if (freeSpinArmature) {
            freeSpinArmature->setVisible(true);
        }
        return;
    }
    // Either sign is enough to clean up; with neither, the look was not on and there is nothing to
    // undo.
    if (!minerArmature && !freeSpinLookOn) {
        return;
    }
    freeSpinLookOn = false;
    if (background) {
        background->setTexture(kBackground);
    }
    // Dropped from the cache only after the background has been given its normal picture again.
    engine::Director::getInstance()->getTextureCache()->removeTextureForKey(kFreeSpinBackground);
    armatures->removeArmatureFileInfo(kBannerFile);
    armatures->removeArmatureFileInfo(kMinerFile);
    // Looping over the members' addresses lets each pointer be cleared once its node is removed,
    // so the next switch-on creates a new armature and not a use of a released one.
    for (engine::Armature** armature : {&minerArmature, &freeSpinArmature}) {
        if (*armature) {
            (*armature)->stopAllActions();
            (*armature)->removeFromParent();
            *armature = nullptr;
        }
    }
}

} // namespace slots_kelvo
