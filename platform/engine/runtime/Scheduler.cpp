/*
 * Drives timers and every-frame updates for targets. Scheduling creates an entry owned by _timers,
 * _updates or, during a frame, _addedUpdates, and links it by raw pointer from the target's
 * record, which also holds the pause state. Removal unlinks and marks the entry but leaves it in
 * its vector, so the loops in update can carry on while callbacks schedule and unschedule. Once
 * the loops are over, compact erases marked entries and merges new updates.
 */
#include "engine/runtime/Scheduler.h"

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Turns repeats after the first call into the total that Timer expects: repeat 2 gives 3 calls,
// and REPEAT_FOREVER gives 0, which Timer takes as no limit.
unsigned int totalCalls(unsigned int repeat) {
    return repeat == Scheduler::REPEAT_FOREVER ? 0 : repeat + 1;
}
} // namespace

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    _engineThread->close();
}

void Scheduler::update(float dt) {
    // A nested frame would reach compact and erase entries that the outer loops are still using.
    if (_updating) {
        log("scheduler", "update called from inside a frame; ignored");
        return;
    }
    _updating = true;
    // Timers scheduled from here on start with the next frame.
    const size_t timerCount = _timers.size();
    const float scaled = std::isfinite(dt) && dt > 0 ? dt * _timeScale : 0.0f;
    _engineThread->runPosted();
    runUpdates(scaled);
    runTimers(timerCount, scaled);
    _updating = false;
    compact();
}

void Scheduler::runUpdates(float dt) {
    for (const auto& update : _updates) {
        // The removed flag is tested first because a removed entry's owner may already be erased
        // from _targets.
        if (!update->removed && !update->owner->paused) {
            update->callback(dt);
        }
    }
}

void Scheduler::runTimers(size_t count, float dt) {
    // Goes by index because a callback that schedules may reallocate _timers. The reference to the
    // entry survives that, since each entry is a separate heap object and none is erased before
    // compact.
    for (size_t i = 0; i < count; ++i) {
        TimerEntry& timer = *_timers[i];
        if (!timer.removed && !timer.owner->paused) {
            runTimer(timer, dt);
        }
    }
}

void Scheduler::runTimer(TimerEntry& timer, float dt) {
    timer.timer.advance(dt);
    float delta = 0;
    while (timer.timer.takeCall(delta)) {
        // Detach before the last call, so the callback may schedule its key anew.
        const bool last = timer.timer.isDone();
        if (last) {
            removeTimer(&timer);
            forgetTargetIfIdle(timer.target);
        }
        timer.callback(delta);
        // After the last call the owner may be gone, so last and removed are tested before the
        // owner is read. On a pause, the calls still due stay in the timer and are made in the
        // first frame after the resume.
        if (last || timer.removed || timer.owner->paused) {
            return;
        }
    }
}

void Scheduler::compact() {
    if (!_pendingChanges) {
        return;
    }
    _pendingChanges = false;
    auto isRemoved = [](const auto& entry) { return entry->removed; };
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), isRemoved), _timers.end());
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), isRemoved), _updates.end());
    std::vector<std::unique_ptr<UpdateEntry>> added;
    added.swap(_addedUpdates);
    for (auto& update : added) {
        if (!update->removed) {
            insertUpdate(std::move(update));
        }
    }
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused) {
    if (!selector || !target) {
        log("scheduler", "schedule needs a selector and a target; nothing scheduled");
        return;
    }
    // The empty key marks a selector timer; callback timers have a null selector and a non-empty
    // key, so the two kinds never match each other in findTimer.
    scheduleTimer([target, selector](float dt) { (target->*selector)(dt); }, target, selector, std::string(),
                  interval, repeat, delay, paused);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused) {
    schedule(selector, target, interval, REPEAT_FOREVER, 0.0f, paused);
}

void Scheduler::schedule(const std::function<void(float)>& callback, void* target, float interval,
                         unsigned int repeat, float delay, bool paused, const std::string& key) {
    if (!callback || !target || key.empty()) {
        log("scheduler", "schedule needs a callback, a target and a key; nothing scheduled for key '%s'",
            key.c_str());
        return;
    }
    scheduleTimer(callback, target, nullptr, key, interval, repeat, delay, paused);
}

void Scheduler::schedule(const std::function<void(float)>& callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(callback, target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::scheduleOnce(const std::function<void(float)>& callback, void* target, float delay,
                             const std::string& key) {
    schedule(callback, target, 0.0f, 0, delay, false, key);
}

void Scheduler::scheduleTimer(const std::function<void(float)>& callback, void* target, SEL_SCHEDULE selector,
                              const std::string& key, float interval, unsigned int repeat, float delay,
                              bool paused) {
    // A callback may be rescheduling itself, so the old entry is retired
    // rather than changed in place.
    if (TimerEntry* existing = findTimer(target, selector, key)) {
        removeTimer(existing);
    }
    // Removing the old timer leaves the target's record in place, so a restarted timer keeps the
    // target's pause state. The new entry goes to the end of _timers and so runs after those
    // scheduled earlier.
    TargetEntry& owner = targetEntry(target, paused);
    _timers.push_back(std::make_unique<TimerEntry>(callback, &owner, target, selector, key,
                                                   Timer(interval, totalCalls(repeat), delay)));
    owner.timers.push_back(_timers.back().get());
}

void Scheduler::scheduleUpdateCallback(std::function<void(float)> callback, void* target, int priority,
                                       bool paused) {
    if (!target) {
        log("scheduler", "scheduleUpdate needs a target; nothing scheduled");
        return;
    }
    TargetEntry& owner = targetEntry(target, paused);
    if (owner.update) {
        removeUpdate(owner);
    }
    auto update = std::make_unique<UpdateEntry>(UpdateEntry{std::move(callback), &owner, target, priority});
    owner.update = update.get();
    // runUpdates may be iterating _updates, and an insert would invalidate its iterators.
    if (_updating) {
        _addedUpdates.push_back(std::move(update));
        _pendingChanges = true;
    } else {
        insertUpdate(std::move(update));
    }
}

// The search finds the first entry with a higher priority number, so equal ones keep their order:
// 5 inserted into 0, 5, 9 lands between 5 and 9.
void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> update) {
    auto position = std::upper_bound(_updates.begin(), _updates.end(), update->priority,
                                     [](int priority, const auto& other) { return priority < other->priority; });
    _updates.insert(position, std::move(update));
}

// Finds or creates the target's record; paused is used only on creation. Entries may keep pointers
// to the record because unordered_map does not move its elements on a rehash.
Scheduler::TargetEntry& Scheduler::targetEntry(void* target, bool paused) {
    auto [position, added] = _targets.try_emplace(target);
    if (added) {
        position->second.paused = paused;
    }
    return position->second;
}

const Scheduler::TargetEntry* Scheduler::findTarget(const void* target) const {
    auto position = _targets.find(target);
    return position == _targets.end() ? nullptr : &position->second;
}

Scheduler::TimerEntry* Scheduler::findTimer(const void* target, SEL_SCHEDULE selector,
                                            const std::string& key) const {
    const TargetEntry* entry = findTarget(target);
    if (!entry) {
        return nullptr;
    }
    for (TimerEntry* timer : entry->timers) {
        if (timer->selector == selector && timer->key == key) {
            return timer;
        }
    }
    return nullptr;
}

// The timer must still be linked to its owner, so this may run only once per entry: a second
// search would give end, which erase must not receive. During a frame the callback is left alone,
// as it may be the one running and still using its captures.
void Scheduler::removeTimer(TimerEntry* timer) {
    auto& timers = timer->owner->timers;
    timers.erase(std::find(timers.begin(), timers.end(), timer));
    timer->removed = true;
    _pendingChanges = true;
    if (!_updating) {
        // No callback is running: let go of what it captured now.
        timer->callback = nullptr;
    }
}

// Needs entry.update to be non-null. Clearing the link lets the target take a new update in the
// same frame.
void Scheduler::removeUpdate(TargetEntry& entry) {
    entry.update->removed = true;
    if (!_updating) {
        entry.update->callback = nullptr;
    }
    entry.update = nullptr;
    _pendingChanges = true;
}

// A paused target is kept even with nothing scheduled, so that later schedules start paused.
// References to the record may be invalid after this call.
void Scheduler::forgetTargetIfIdle(void* target) {
    auto position = _targets.find(target);
    if (position != _targets.end()) {
        const TargetEntry& entry = position->second;
        if (entry.timers.empty() && !entry.update && !entry.paused) {
            _targets.erase(position);
        }
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    auto position = _targets.find(target);
    if (position != _targets.end() && position->second.update) {
        removeUpdate(position->second);
        forgetTargetIfIdle(target);
    }
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (TimerEntry* timer = findTimer(target, nullptr, key); timer && !key.empty()) {
        removeTimer(timer);
        forgetTargetIfIdle(target);
    }
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) {
    if (TimerEntry* timer = findTimer(target, selector, std::string()); timer && selector) {
        removeTimer(timer);
        forgetTargetIfIdle(target);
    }
}

void Scheduler::unscheduleAllForTarget(void* target) {
    auto position = _targets.find(target);
    if (position == _targets.end()) {
        return;
    }
    TargetEntry& entry = position->second;
    // Each removal shrinks this list, which ends the loop. The record is erased only afterwards,
    // because removeTimer reaches the list through the owner pointer.
    while (!entry.timers.empty()) {
        removeTimer(entry.timers.back());
    }
    if (entry.update) {
        removeUpdate(entry);
    }
    _targets.erase(position);
}

void Scheduler::unscheduleAll() {
    // Each pass erases one target, so begin is fetched anew. Pause states go too, while posted
    // functions stay queued.
    while (!_targets.empty()) {
        unscheduleAllForTarget(const_cast<void*>(_targets.begin()->first));
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return !key.empty() && findTimer(target, nullptr, key);
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const {
    return selector && findTimer(target, selector, std::string());
}

void Scheduler::pauseTarget(void* target) {
    if (target) {
        targetEntry(target, true).paused = true;
    }
}

void Scheduler::resumeTarget(void* target) {
    auto position = _targets.find(target);
    if (position != _targets.end()) {
        position->second.paused = false;
        forgetTargetIfIdle(target);
    }
}

bool Scheduler::isTargetPaused(const void* target) const {
    const TargetEntry* entry = findTarget(target);
    return entry && entry->paused;
}

void Scheduler::setTimeScale(float scale) {
    // At 0 the countdowns stand still, but updates are still called, with a dt of 0.
    _timeScale = std::isfinite(scale) && scale > 0 ? scale : 0.0f;
}

void Scheduler::performFunctionInEngineThread(std::function<void()> function) {
    // Touches only the queue, which has its own mutex, so the posting thread reads no state that
    // the engine thread changes.
    _engineThread->post(std::move(function));
}

} // namespace engine
