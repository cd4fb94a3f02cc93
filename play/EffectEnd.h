#pragma once

#include "engine/armature/ArmatureAnimation.h"

#include <functional>

namespace engine {
class Armature;
class Node;
} // namespace engine

namespace slots_kelvo {

// How the play screen's effects end when their art is missing: an effect
// whose armature or picture cannot be shown still ends, on a later frame,
// so that the session waiting for it never hangs.

// Runs `end` on a later frame through `host`'s schedules, never inside the
// call that asked; nothing runs once `host` has left the scene for good.
void endOnLaterFrame(engine::Node* host, std::function<void()> end);

// Gives `armature`, already playing its movement, a movement handler:
// `onEvent` (when set) receives each of its movement events, and `end`
// runs once, after it, when the first round ends (COMPLETE, or
// LOOP_COMPLETE of a looping movement), whatever comes later. With no
// armature, or one that plays nothing (its movement is missing), `end` runs
// on a later frame through `host`.
void endAfterFirstRound(engine::Armature* armature, engine::Node* host, std::function<void()> end,
                        engine::ArmatureAnimation::MovementEventCallback onEvent = nullptr);

} // namespace slots_kelvo
