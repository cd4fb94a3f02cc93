/*
 * Makes sure an effect's end callback has a way to run: from the armature's movement events when
 * it plays, otherwise from a zero-delay schedule on the host.
 */
#include "play/EffectEnd.h"

#include "engine/armature/Armature.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>
#include <utility>

namespace slots_kelvo {

void endOnLaterFrame(engine::Node* host, std::function<void()> end) {
    // One key per call, so several ends asked in one frame each run.
    static unsigned int ends = 0;
    host->scheduleOnce([end = std::move(end)](float) { end(); }, 0.0f, "effect end " + std::to_string(++ends));
}

void endAfterFirstRound(engine::Armature* armature, engine::Node* host, std::function<void()> end,
                        engine::ArmatureAnimation::MovementEventCallback onEvent) {
    if (!armature || !armature->getAnimation()->isPlaying()) {
        endOnLaterFrame(host, std::move(end));
        return;
    }
    // The flag is shared because a std::function may be copied, and all copies must agree on
    // whether `end` has run.
    auto ended = std::make_shared<bool>(false);
    armature->getAnimation()->setMovementEventCallFunc(
        [ended, end = std::move(end), onEvent = std::move(onEvent)](
            engine::Armature* playing, engine::MovementEventType type, const std::string& movement) {
            if (onEvent) {
                onEvent(playing, type, movement);
            }
            // The flag is set before the call, so an event raised from inside `end` cannot run it
            // again.
            if (type != engine::MovementEventType::START && !*ended) {
                *ended = true;
                end();
            }
        });
}

} // namespace slots_kelvo
