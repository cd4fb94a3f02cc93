#pragma once

#include "engine/runtime/EngineThreadQueue.h"
#include "engine/runtime/Timer.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

typedef void (Ref::*SEL_SCHEDULE)(float);

// Calls timers and every-frame updates as the engine's frames go by, and
// runs functions posted from other threads on the engine thread.
//
// Targets are plain pointers that the scheduler never retains: whoever
// schedules for a target unschedules it (`unscheduleAllForTarget`) before
// the target dies. A target is a key, so the same pointer must be given to
// every call about it. Scheduling, unscheduling and pausing are safe from
// inside any callback; a timer or update removed during a frame is not
// called again in that frame, and one added during a frame starts with the
// next frame. Everything but `performFunctionInEngineThread` belongs to the
// engine thread.
class Scheduler {
public:
    static constexpr unsigned int REPEAT_FOREVER = std::numeric_limits<unsigned int>::max();

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs one frame: first the functions posted to the engine thread, then
    // the every-frame updates by priority, then the timers in the order they
    // were scheduled. `dt` is scaled by the time scale.
    void update(float dt);

    // Calls `(target->*selector)(dt)` every `interval` seconds (0: every
    // frame), `repeat` more times after the first (or REPEAT_FOREVER), the
    // first call after `delay`. Scheduling the same selector for the same
    // target again restarts that one timer with the new settings. `paused`
    // is the target's pause state when it has nothing scheduled yet;
    // otherwise the target keeps its state.
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                  bool paused);
    // Repeats forever, no delay.
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused);
    // As above for a callback under `key`: one timer per (target, key).
    void schedule(const std::function<void(float)>& callback, void* target, float interval,
                  unsigned int repeat, float delay, bool paused, const std::string& key);
    void schedule(const std::function<void(float)>& callback, void* target, float interval, bool paused,
                  const std::string& key);
    // One call after `delay`; scheduling the key again while it is pending
    // keeps one call, at the new delay.
    void scheduleOnce(const std::function<void(float)>& callback, void* target, float delay,
                      const std::string& key);

    // Calls `target->update(dt)` every frame, before the timers; lower
    // priorities first, equal priorities in the order scheduled. A target
    // has one update; scheduling it again replaces its priority.
    template <typename T>
    void scheduleUpdate(T* target, int priority, bool paused) {
        scheduleUpdateCallback([target](float dt) { target->update(dt); }, target, priority, paused);
    }
    void unscheduleUpdate(void* target);

    void unschedule(const std::string& key, void* target);
    void unschedule(SEL_SCHEDULE selector, Ref* target);
    // Removes the target's timers and update, and forgets its pause state.
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;
    bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;

    // A paused target's timers and update are not called and their
    // countdowns stand still until it is resumed. Pausing a target with
    // nothing scheduled makes later schedules for it start paused.
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Multiplies every frame's dt; 1 by default, negative counts as 0.
    void setTimeScale(float scale);
    float getTimeScale() const { return _timeScale; }

    // Thread-safe. Queues `function` to run on the engine thread at the
    // start of a later `update`, in posting order. A function posted while
    // the queue runs waits for the next frame.
    void performFunctionInEngineThread(std::function<void()> function);
    // The same queue, for a worker to keep: it outlives the scheduler, and
    // drops what is posted once the scheduler is gone.
    const std::shared_ptr<EngineThreadQueue>& getEngineThreadQueue() const { return _engineThread; }

private:
    struct UpdateEntry;
    struct TimerEntry;
    struct TargetEntry {
        bool paused = false;
        std::vector<TimerEntry*> timers;
        UpdateEntry* update = nullptr;
    };
    struct TimerEntry {
        TimerEntry(const std::function<void(float)>& callback, TargetEntry* owner, void* target,
                   SEL_SCHEDULE selector, const std::string& key, Timer timer)
            : callback(callback), owner(owner), target(target), selector(selector), key(key), timer(timer) {}
        std::function<void(float)> callback;
        TargetEntry* owner;
        void* target;
        SEL_SCHEDULE selector;
        std::string key;
        Timer timer;
        bool removed = false;
    };
    struct UpdateEntry {
        std::function<void(float)> callback;
        TargetEntry* owner;
        void* target;
        int priority;
        bool removed = false;
    };

    void scheduleTimer(const std::function<void(float)>& callback, void* target, SEL_SCHEDULE selector,
                       const std::string& key, float interval, unsigned int repeat, float delay, bool paused);
    void scheduleUpdateCallback(std::function<void(float)> callback, void* target, int priority, bool paused);
    TargetEntry& targetEntry(void* target, bool paused);
    const TargetEntry* findTarget(const void* target) const;
    TimerEntry* findTimer(const void* target, SEL_SCHEDULE selector, const std::string& key) const;
    void removeTimer(TimerEntry* timer);
    void removeUpdate(TargetEntry& entry);
    void forgetTargetIfIdle(void* target);
    void insertUpdate(std::unique_ptr<UpdateEntry> update);
    void runUpdates(float dt);
    void runTimers(size_t count, float dt);
    void runTimer(TimerEntry& timer, float dt);
    void compact();

    std::unordered_map<const void*, TargetEntry> _targets;
    // In scheduling order; removed entries stay until the end of the frame.
    std::vector<std::unique_ptr<TimerEntry>> _timers;
    // Sorted by priority, stable.
    std::vector<std::unique_ptr<UpdateEntry>> _updates;
    // Updates scheduled during a frame, merged when it ends.
    std::vector<std::unique_ptr<UpdateEntry>> _addedUpdates;
    bool _updating = false;
    // Removed entries or added updates wait for the end of the frame.
    bool _pendingChanges = false;
    float _timeScale = 1.0f;

    std::shared_ptr<EngineThreadQueue> _engineThread = std::make_shared<EngineThreadQueue>();
};

} // namespace engine
