/*
 * Hands functions from any thread to the engine thread and holds the one queue that is current for
 * the process. Posts append to a list under the queue's mutex; the engine thread swaps that list
 * out and works on it unlocked. Closing sets a flag that nothing clears, after which posts return
 * false.
 */
#include "engine/runtime/EngineThreadQueue.h"

#include <utility>

namespace engine {

namespace {

std::mutex s_currentMutex;
std::shared_ptr<EngineThreadQueue> s_current;

} // namespace

bool EngineThreadQueue::post(std::function<void()> function) {
    if (!function) {
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_closed) {
            _waiting.push_back(std::move(function));
            return true;
        }
    }
    // Destroyed here, outside the lock: what it holds may post again.
    function = nullptr;
    return false;
}

void EngineThreadQueue::runPosted() {
    std::vector<std::function<void()>> running;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Swapped out so that the functions run without the lock: one that posts again would
        // otherwise deadlock on this mutex.
        running.swap(_waiting);
    }
    for (auto& function : running) {
        function();
    }
}

void EngineThreadQueue::close() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _closed = true;
        dropped.swap(_waiting);
    }
}

bool EngineThreadQueue::isClosed() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _closed;
}

std::shared_ptr<EngineThreadQueue> EngineThreadQueue::current() {
    std::lock_guard<std::mutex> lock(s_currentMutex);
    return s_current;
}

void EngineThreadQueue::setCurrent(std::shared_ptr<EngineThreadQueue> queue) {
    // Declared before the lock, so the old queue is released after the unlock; destroying it may
    // run captured destructors that call current().
    std::shared_ptr<EngineThreadQueue> previous;
    std::lock_guard<std::mutex> lock(s_currentMutex);
    previous.swap(s_current);
    s_current = std::move(queue);
}

bool postToEngineThread(std::function<void()> function) {
    std::shared_ptr<EngineThreadQueue> queue = EngineThreadQueue::current();
    return queue && queue->post(std::move(function));
}

} // namespace engine
