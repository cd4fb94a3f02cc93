/*
 * Plays one movement at a time on an armature's bones. start records the current poses, matches
 * tracks to bones by name and resets the play head; update then advances it, gathers the events it
 * passed, poses the bones and raises the events last. _tracks and _blendFrom share the index order
 * of the armature's bones. _generation changes on each start and stop, which tells a running batch
 * of callbacks that playback has changed.
 */
#include "engine/armature/ArmatureAnimation.h"

#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The offset is still relative to the bone's setup pose; applyPose combines the two.
struct TrackPose {
    BonePose offset;
    int displayIndex;
};

// The offset and display of a track at a play-head position.
TrackPose trackPoseAt(const MovementBoneData& track, float frame) {
    const std::vector<KeyFrame>& frames = track.frames;
    if (frames.empty()) {
        return {BonePose(), 0};
    }
    // The last key frame at or before the play head; the first before it starts.
    auto next = std::upper_bound(frames.begin(), frames.end(), frame,
                                 [](float at, const KeyFrame& key) { return at < static_cast<float>(key.index); });
    // The search relies on key frames sorted by index. With keys at 0, 10 and 20, frame 10 selects
    // key 10, with 20 as the next.
    const KeyFrame& key = next == frames.begin() ? *next : *(next - 1);
    if (next == frames.begin() || next == frames.end() || !key.tween) {
        return {key.offset, key.displayIndex};
    }
    // The next index is above the play head and this one is not, so the divisor is positive.
    // Halfway between keys 10 and 20, t is 0.5; the display switches at keys and is not blended.
    const float t = (frame - static_cast<float>(key.index)) / static_cast<float>(next->index - key.index);
    return {BonePose::lerp(key.offset, next->offset, t), key.displayIndex};
}

} // namespace

ArmatureAnimation::ArmatureAnimation(Armature* armature, std::shared_ptr<const AnimationData> data)
    : _armature(armature), _data(std::move(data)) {}

int ArmatureAnimation::getMovementCount() const {
    return _data ? static_cast<int>(_data->movements.size()) : 0;
}

void ArmatureAnimation::play(const std::string& movementName, int durationTo, int loop) {
    const MovementData* movement = _data ? _data->findMovement(movementName) : nullptr;
    if (!movement) {
        log("armature", "armature '%s' has no movement '%s'; nothing plays", _armature->getName().c_str(),
            movementName.c_str());
        return;
    }
    start(*movement, durationTo, loop);
}

void ArmatureAnimation::playWithIndex(int movementIndex, int durationTo, int loop) {
    if (movementIndex < 0 || movementIndex >= getMovementCount()) {
        log("armature", "armature '%s' has no movement number %d (it has %d); nothing plays",
            _armature->getName().c_str(), movementIndex, getMovementCount());
        return;
    }
    start(_data->movements[movementIndex], durationTo, loop);
}

// Keeps pointers into the movement; both callers take it from _data, which this object holds, so
// they stay valid.
void ArmatureAnimation::start(const MovementData& movement, int durationTo, int loop) {
    const Vector<Bone*>& bones = _armature->getBones();
    _blendFrom.clear();
    _tracks.assign(bones.size(), nullptr);
    for (size_t i = 0; i < bones.size(); ++i) {
        _blendFrom.push_back(bones.at(i)->getPose());
        for (const MovementBoneData& track : movement.bones) {
            // The search goes on after a match, so the last track with the bone's name wins.
            if (track.bone == bones.at(i)->getBoneName()) {
                _tracks[i] = &track;
            }
        }
    }
    _movement = &movement;
    _movementId = movement.name;
    // A negative argument takes the movement's own setting, here and for the blend below; 0 means
    // play once, or no blend.
    _loop = loop < 0 ? movement.loop : loop > 0;
    _blendFrames = durationTo < 0 ? movement.blendFrames : durationTo;
    _frame = 0;
    _framesSincePlay = 0;
    _playing = true;
    _paused = false;
    // START is left for the next update, so play itself calls no callback.
    _startPending = true;
    ++_generation;
    applyPose();
}

void ArmatureAnimation::pause() {
    _paused = true;
}

void ArmatureAnimation::resume() {
    _paused = false;
}

void ArmatureAnimation::stop() {
    _playing = false;
    _paused = false;
    ++_generation;
}

void ArmatureAnimation::setSpeedScale(float speedScale) {
    _speedScale = speedScale > 0 ? speedScale : 0;
}

void ArmatureAnimation::update(float dt) {
    if (!_movement || !isPlaying()) {
        return;
    }
    std::vector<Event> events;
    if (_startPending) {
        _startPending = false;
        events.push_back({nullptr, {}, 0, MovementEventType::START});
    }
    const float advance = std::max(0.0f, dt) * _data->frameRate * _speedScale;
    const auto duration = static_cast<float>(_movement->duration);
    // Not wrapped when the movement loops, so a blend longer than one round still completes.
    _framesSincePlay += advance;
    float from = _frame;
    float to = _frame + advance;
    // A movement without frames cannot go round.
    if (_loop && duration > 0) {
        // With duration 20, a step from 18 to 43 collects 18 to 20, 0 to 20 and 0 to 3, adds two
        // LOOP_COMPLETE events and leaves the play head at 3.
        while (to >= duration) {
            collectFrameEvents(from, duration, false, events);
            events.push_back({nullptr, {}, 0, MovementEventType::LOOP_COMPLETE});
            to -= duration;
            from = 0;
        }
        collectFrameEvents(from, to, false, events);
        _frame = to;
    } else if (to >= duration) {
        // The end is included because no later range would pick up a key on the last frame.
        collectFrameEvents(from, duration, true, events);
        events.push_back({nullptr, {}, 0, MovementEventType::COMPLETE});
        _frame = duration;
        _playing = false;
    } else {
        collectFrameEvents(from, to, false, events);
        _frame = to;
    }
    applyPose();
    // Raised once the state and pose are up to date, so a callback may start another movement
    // without this update overwriting it.
    raise(events);
}

void ArmatureAnimation::collectFrameEvents(float from, float to, bool includeEnd, std::vector<Event>& events) const {
    const size_t first = events.size();
    const Vector<Bone*>& bones = _armature->getBones();
    for (size_t i = 0; i < _tracks.size(); ++i) {
        if (!_tracks[i]) {
            continue;
        }
        for (const KeyFrame& key : _tracks[i]->frames) {
            const auto at = static_cast<float>(key.index);
            // The range leaves out its end unless asked, so a key on the border of two steps fires
            // in the second one only.
            if (!key.event.empty() && at >= from && (at < to || (includeEnd && at <= to))) {
                // The type is a filler here: raise treats an event with a bone as a frame event
                // and ignores it.
                events.push_back({bones.at(i), key.event, key.index, MovementEventType::START});
            }
        }
    }
    // Sorts just what this call added, keeping earlier loop markers in place; keys on the same
    // frame stay in bone order.
    std::stable_sort(events.begin() + static_cast<long>(first), events.end(),
                     [](const Event& a, const Event& b) { return a.originFrame < b.originFrame; });
}

void ArmatureAnimation::applyPose() {
    const Vector<Bone*>& bones = _armature->getBones();
    const float weight = _blendFrames > 0 ? std::min(1.0f, _framesSincePlay / static_cast<float>(_blendFrames)) : 1.0f;
    for (size_t i = 0; i < bones.size() && i < _tracks.size(); ++i) {
        Bone* bone = bones.at(i);
        const BonePose& setup = bone->getBoneData().setup;
        // A bone without a track in this movement goes back to its setup pose and display 0.
        BonePose target = setup;
        int displayIndex = 0;
        if (_tracks[i]) {
            const TrackPose track = trackPoseAt(*_tracks[i], _frame);
            target = setup.movedBy(track.offset);
            displayIndex = track.displayIndex;
        }
        bone->applyPose(BonePose::lerp(_blendFrom[i], target, weight));
        bone->setDisplayIndex(displayIndex);
    }
}

void ArmatureAnimation::raise(const std::vector<Event>& events) {
    if (events.empty()) {
        return;
    }
    const unsigned int generation = _generation;
    // Copied because a callback may play another movement, which changes the member.
    const std::string movementId = _movementId;
    const int currentFrame = static_cast<int>(std::floor(_frame));
    // A callback may remove the armature, which owns this object.
    Armature* armature = _armature;
    armature->retain();
    for (const Event& event : events) {
        // After a stop or a new play, the remaining events belong to the old playback and are
        // dropped.
        if (generation != _generation) {
            break;
        }
        if (event.bone) {
            if (_frameCallback) {
                // Calls a copy, so a callback that replaces itself does not destroy the function
                // being run.
                FrameEventCallback callback = _frameCallback;
                callback(event.bone, event.frameEvent, event.originFrame, currentFrame);
            }
        } else if (_movementCallback) {
            MovementEventCallback callback = _movementCallback;
            callback(armature, event.type, movementId);
        }
    }
    armature->release();
}

} // namespace engine
