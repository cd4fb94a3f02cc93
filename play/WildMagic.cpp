// Wild magic: the mascot casts, magic lights fly to the cells the spin
// turned wild and burst on them, and the reel layer shows the wilds.

#include "play/PlayScene.h"

#include "core/Retained.h"
#include "core/SpinResult.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/NotificationPayload.h"
#include "play/EffectArt.h"
#include "play/PlayScreenState.h"
#include "play/ReelGeometry.h"
#include "play/SymbolSprite.h"

#include <cmath>
#include <memory>
#include <vector>

namespace slots_kelvo {

namespace {

constexpr int kWindowRows = 3;
constexpr int kCastingZ = 5;
constexpr float kCastingSeconds = 1.0f;
// A light flies 0.6 s; its burst shows the wilds 1.0 s later and goes 0.8 s after that.
constexpr float kLightSeconds = 0.6f;
constexpr float kBurstToWildsSeconds = 1.0f;
constexpr float kWildsToEndSeconds = 0.8f;
constexpr int kBurstZ = 14;
constexpr int kBurstTag = 105;
constexpr float kBurstTabletScale = 1.2f;
const char* const kLight = "magiclight";

void postWithResult(const char* name, SpinResult* result) {
    engine::NotificationCenter::getInstance()->postNotification(name, result);
}

// The cells of `result`'s wild magic that a light goes to, as entries of the
// play screen's cell list: those not under the armed wild spell's column 0.
std::vector<SymbolSprite*> magicTargets(const SpinResult* result) {
    std::vector<SymbolSprite*> targets;
    if (!result) {
        return targets;
    }
    // Cell 7 is reel 2, row 1; its list position is asked for with row 2, because each column's
    // list starts with the entering cell, before the three in the window.
    for (int cell : result->magicWildCells) {
        const int reel = cell / kWindowRows;
        // The sign is tested on the cell itself, since -1 / 3 is 0 and would pass as reel 0.
        if (cell < 0 || reel >= ReelGeometry::COLUMNS || (reel == 0 && PlayScreenState::wildSpellArmed)) {
            continue;
        }
        if (SymbolSprite* sprite = PlayScreenState::reelCell(ReelGeometry::cellIndex(reel, cell % kWindowRows + 1))) {
            targets.push_back(sprite);
        }
    }
    return targets;
}

} // namespace

// Runs the effect in stages: the mascot casts, showMagicLight sends the lights one second later,
// and the notifications tell the listeners when to show the wilds and when to go on.
void PlayScene::showWildMagic(const engine::NotificationPayload& payload) {
    SpinResult* result = dynamic_cast<SpinResult*>(payload.asObject());
    // A payload that is no SpinResult casts to null, which gives no targets either, so the end is
    // then posted with a null result.
    if (magicTargets(result).empty()) {
        postWithResult("MSG_ON_WILD_ANIMATION_END", result);
        return;
    }
    if (!mascot) {
        // Nobody casts: the wilds show at once.
        postWithResult("MSG_ON_MAGICLIGHT_BOMB", result);
        postWithResult("MSG_ON_WILD_ANIMATION_END", result);
        return;
    }
    engine::SimpleAudioEngine::getInstance()->playEffect("wild_magic.mp3");
    reorderChild(mascot, kCastingZ);
    mascot->getAnimation()->play("casting");
    mascot->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* caster, engine::MovementEventType type, const std::string&) {
            if (type == engine::MovementEventType::COMPLETE) {
                caster->getAnimation()->play("edle");
                reorderChild(caster, MASCOT_Z);
            }
        });
    // The result is used a second after this call returns, so the callback holds its own reference
    // to it.
    std::shared_ptr<SpinResult> held = retained(result);
    mascot->runAction(engine::Sequence::create(engine::DelayTime::create(kCastingSeconds),
                                               engine::CallFunc::create([this, held] { showMagicLight(held.get()); })));
}

void PlayScene::showMagicLight(SpinResult* result) {
    if (!mascot) {
        return;
    }
    const engine::Vec2 start =
        mascot->getPosition() + engine::Vec2(mascot->getContentSize().width / 2, mascot->getContentSize().height);
    const std::string burstName = PlayScreenState::isMachine("fruit") ? "crazyfruitsmagicwild" : "magicwild";
    std::shared_ptr<SpinResult> held = retained(result);
    bool first = true;
    for (SymbolSprite* cell : magicTargets(result)) {
        const engine::Vec2 target = PlayScreenState::cellScenePosition(*cell);
        std::shared_ptr<engine::Armature> light = retained(loadArmature(std::string(kLight) + ".ExportJson", kLight));
        // Without its armature the flight is not seen, but the sequence below still bursts and
        // notifies on time.
        if (light) {
            light->setPosition(start);
            light->setRotation(calculateMagicLightAngle(start, target));
            addChild(light.get());
            light->getAnimation()->play(kLight);
            light->runAction(engine::MoveTo::create(kLightSeconds, target));
        }
        // Every light's burst comes and goes; the first one's tells the reel layer.
        const bool tells = first;
        first = false;
        // The sequence runs on the scene, because the light is removed at its first callback while
        // later steps are still to come.
        runAction(engine::Sequence::create(
            engine::DelayTime::create(kLightSeconds), engine::CallFunc::create([this, light, burstName, target] {
                if (light) {
                    light->removeFromParentAndCleanup(true);
                }
                if (engine::Armature* burst = loadArmature(burstName + ".ExportJson", burstName)) {
                    if (PlayScreenState::tabletLayout) {
                        burst->setScale(kBurstTabletScale);
                    }
                    burst->setPosition(target);
                    addChild(burst, kBurstZ, kBurstTag);
                    burst->getAnimation()->play(burstName);
                }
            }),
            engine::DelayTime::create(kBurstToWildsSeconds), engine::CallFunc::create([held, tells] {
                if (tells) {
                    postWithResult("MSG_ON_MAGICLIGHT_BOMB", held.get());
                }
            }),
            engine::DelayTime::create(kWildsToEndSeconds), engine::CallFunc::create([this, held, tells] {
                // The bursts share one tag, so a sequence may remove another light's burst; with
                // one removal per light none is left over.
                if (engine::Node* burst = getChildByTag(kBurstTag)) {
                    removeChild(burst, true);
                }
                if (tells) {
                    postWithResult("MSG_ON_WILD_ANIMATION_END", held.get());
                }
            })));
    }
}

// Gives the negated counterclockwise angle from the positive x axis, in degrees: from (0, 0) to
// (-100, 100) theta is 45 and the result -135.
float PlayScene::calculateMagicLightAngle(const engine::Vec2& from, const engine::Vec2& to) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    // A vertical path is handled first, as the slope below would divide by zero; two equal points
    // give 0.
    if (dx == 0) {
        return dy > 0 ? -90.0f : dy < 0 ? 90.0f : 0.0f;
    }
    // The absolute slope keeps theta from 0 to 90; the signs of dx and dy then pick the quadrant.
    const auto theta = static_cast<float>(std::atan(std::fabs(dy / dx)) * 180.0 / M_PI);
    if (dx > 0) {
        return dy > 0 ? -theta : dy < 0 ? theta : 0.0f;
    }
    return dy > 0 ? theta - 180 : 180 - theta;
}

} // namespace slots_kelvo
