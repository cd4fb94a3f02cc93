#pragma once

#include "engine/armature/AnimationData.h"
#include "engine/armature/MovementEventType.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Armature;
class Bone;

// Plays the movements of one armature. Owned by the armature and lives as
// long as it does; it is stepped by the armature's node-bound update, so it
// stands still while the armature is paused or outside the running scene.
//
// The play head counts frames: each step moves it by dt x the export's
// frame rate x the speed scale. A movement of N frames lasts N / frame rate
// seconds. Between key frames the pose runs in a straight line; display
// switches happen at key frames.
//
// Events of a step are raised after the step's pose is applied, in order:
// frame events and round ends as the play head passes them. A callback may
// play, stop or remove the armature: the rest of that step's events are
// then dropped.
class ArmatureAnimation {
public:
    using MovementEventCallback =
        std::function<void(Armature* armature, MovementEventType type, const std::string& movementID)>;
    using FrameEventCallback = std::function<void(Bone* bone, const std::string& frameEventName,
                                                  int originFrameIndex, int currentFrameIndex)>;

    // `data` may be null: the armature then has no movement to play.
    ArmatureAnimation(Armature* armature, std::shared_ptr<const AnimationData> data);
    ArmatureAnimation(const ArmatureAnimation&) = delete;
    ArmatureAnimation& operator=(const ArmatureAnimation&) = delete;

    // Starts the movement from its first frame, blending from the current
    // pose over `durationTo` frames (-1: the movement's own blend). `loop`
    // -1 takes the movement's own setting, 0 plays it once, above 0 loops.
    // START is raised with the next step. An unknown name only logs.
    void play(const std::string& movementName, int durationTo = -1, int loop = -1);
    // The same for the movement at that place in export order.
    void playWithIndex(int movementIndex, int durationTo = -1, int loop = -1);
    // Holds the play head where it is; resume goes on from there.
    void pause();
    void resume();
    // Ends the movement where it stands, without an event.
    void stop();

    // Negative counts as 0; 1 by default.
    void setSpeedScale(float speedScale);
    float getSpeedScale() const { return _speedScale; }

    // The last movement played; empty before the first.
    const std::string& getCurrentMovementID() const { return _movementId; }
    // Whether a movement runs: played, not paused, stopped or complete.
    bool isPlaying() const { return _playing && !_paused; }
    bool isPaused() const { return _paused; }
    // The play head inside the current round, in frames.
    float getCurrentFrame() const { return _frame; }
    int getMovementCount() const;

    void setMovementEventCallFunc(MovementEventCallback callback) { _movementCallback = std::move(callback); }
    void setFrameEventCallFunc(FrameEventCallback callback) { _frameCallback = std::move(callback); }

    // One step of `dt` seconds; the armature's update calls it.
    void update(float dt);

private:
    struct Event {
        // Null for a movement event.
        Bone* bone;
        std::string frameEvent;
        int originFrame;
        MovementEventType type;
    };

    void start(const MovementData& movement, int durationTo, int loop);
    void collectFrameEvents(float from, float to, bool includeEnd, std::vector<Event>& events) const;
    void applyPose();
    void raise(const std::vector<Event>& events);

    Armature* _armature;
    std::shared_ptr<const AnimationData> _data;
    const MovementData* _movement = nullptr;
    std::string _movementId;
    // The track of each armature bone in the current movement, or null.
    std::vector<const MovementBoneData*> _tracks;
    // The bones' poses when the movement was played, blended away from.
    std::vector<BonePose> _blendFrom;
    float _frame = 0;
    float _framesSincePlay = 0;
    int _blendFrames = 0;
    bool _loop = false;
    bool _playing = false;
    bool _paused = false;
    bool _startPending = false;
    float _speedScale = 1;
    // Moves on with every play and stop, so raising events can tell.
    unsigned int _generation = 0;
    MovementEventCallback _movementCallback;
    FrameEventCallback _frameCallback;
};

} // namespace engine
