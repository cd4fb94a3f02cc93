#include "engine/runtime/WorkerToken.h"

#include <utility>

namespace engine {

void WorkerToken::cancel() {
    _cancelled = true;
    // Held while waking, so the worker cannot free what the wake-up touches meanwhile.
    std::lock_guard<std::mutex> lock(_wakeMutex);
    if (_wake) {
        _wake();
    }
}

void WorkerToken::setWake(std::function<void()> wake) {
    std::function<void()> previous;
    std::lock_guard<std::mutex> lock(_wakeMutex);
    previous.swap(_wake);
    _wake = std::move(wake);
    if (_wake && _cancelled) {
        _wake();
    }
}

} // namespace engine
