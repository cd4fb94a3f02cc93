#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// The way from any thread onto the engine thread: functions posted here run
// at the start of one of the scheduler's later frames, in posting order.
//
// Workers keep the queue by a shared pointer, so it outlives the scheduler
// that runs it: once the scheduler is gone the queue is closed, and a post
// that arrives after that is dropped at once on the posting thread, unrun
// (what it captured is destroyed there). A worker therefore never needs to
// know whether the engine still exists.
class EngineThreadQueue {
public:
    EngineThreadQueue() = default;
    EngineThreadQueue(const EngineThreadQueue&) = delete;
    EngineThreadQueue& operator=(const EngineThreadQueue&) = delete;

    // Thread-safe. False when the queue is closed and `function` was dropped.
    bool post(std::function<void()> function);

    // Engine thread: runs what was posted before the call; a function posted
    // meanwhile waits for the next call.
    void runPosted();

    // Engine thread: drops what still waits (destroyed here) and every later post.
    void close();
    bool isClosed() const;

    // The queue of the director that exists now, or null before the first
    // director and after the last one is destroyed. Thread-safe.
    static std::shared_ptr<EngineThreadQueue> current();
    // Set by the director when it is made, cleared when it goes.
    static void setCurrent(std::shared_ptr<EngineThreadQueue> queue);

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _waiting;
    bool _closed = false;
};

// Posts to the current director's queue from any thread; false (and
// `function` dropped) when there is no engine to run it.
bool postToEngineThread(std::function<void()> function);

} // namespace engine
