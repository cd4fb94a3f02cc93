#pragma once

#include <atomic>
#include <functional>
#include <mutex>

namespace engine {

// The cancel of one worker thread: a flag the worker reads between steps,
// and the wake-up of the blocking wait it is in, so that a cancel ends a
// wait on a silent peer at once rather than at its time-out. Thread-safe.
class WorkerToken {
public:
    WorkerToken() = default;
    WorkerToken(const WorkerToken&) = delete;
    WorkerToken& operator=(const WorkerToken&) = delete;

    bool isCancelled() const { return _cancelled.load(); }
    // Sets the flag for good and calls the wake-up, if one is set.
    void cancel();

    // The worker's wait-breaker while it blocks: called (on the cancelling
    // thread) by a cancel, and at once when the token is cancelled already.
    // Set null before what it wakes goes away; a cancel never runs it after.
    void setWake(std::function<void()> wake);

private:
    std::atomic<bool> _cancelled{false};
    std::mutex _wakeMutex;
    std::function<void()> _wake;
};

} // namespace engine
