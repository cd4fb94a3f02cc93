/*
 * Decodes on workers but delivers in request order. A request stays in the shared deque from push
 * until it is finished and at the front; workers mark it started, then finished, and post handBack
 * to the engine thread, which takes the finished run from the front. The mutex guards the deque
 * and flags, and is never held while a decode or a `done` runs.
 */
#include "engine/textures/TextureLoadQueue.h"

#include "engine/runtime/EngineThreadQueue.h"

#include <utility>

namespace engine {

TextureLoadQueue::TextureLoadQueue(std::shared_ptr<EngineThreadQueue> engineThread, size_t workerCount)
    : _engineThread(std::move(engineThread)), _workerCount(workerCount == 0 ? 1 : workerCount) {}

TextureLoadQueue::~TextureLoadQueue() {
    {
        std::lock_guard<std::mutex> lock(_state->mutex);
        _state->stopping = true;
        _state->requests.clear();
    }
    _state->wake.notify_all();
    for (auto& worker : _workers) {
        worker.join();
    }
}

void TextureLoadQueue::push(Decode decode, Done done) {
    auto request = std::make_shared<Request>();
    request->done = std::move(done);
    const bool ready = !decode;
    request->decode = std::move(decode);
    {
        std::lock_guard<std::mutex> lock(_state->mutex);
        request->started = ready;
        request->finished = ready;
        // A ready request still queues here, behind earlier ones that are unfinished.
        _state->requests.push_back(std::move(request));
    }
    if (ready) {
        postHandBack(_state, _engineThread);
        return;
    }
    startWorkers();
    _state->wake.notify_one();
}

void TextureLoadQueue::cancelAll() {
    std::lock_guard<std::mutex> lock(_state->mutex);
    // A worker in mid-decode holds its own reference to the request, so it finishes normally and
    // its result is dropped with it.
    _state->requests.clear();
    ++_state->cancellations;
}

void TextureLoadQueue::startWorkers() {
    while (_workers.size() < _workerCount) {
        _workers.emplace_back(work, _state, _engineThread);
    }
}

void TextureLoadQueue::work(const std::shared_ptr<State>& state, const Queue& engineThread) {
    std::unique_lock<std::mutex> lock(state->mutex);
    while (true) {
        std::shared_ptr<Request> next;
        state->wake.wait(lock, [&] {
            if (state->stopping) {
                return true;
            }
            for (const auto& request : state->requests) {
                if (!request->started) {
                    next = request;
                    return true;
                }
            }
            return false;
        });
        if (state->stopping) {
            return;
        }
        // Claimed while the lock from the wait is still held, so no other worker picks the same
        // request.
        next->started = true;
        lock.unlock();
        std::shared_ptr<TexturePixels> result = next->decode();
        lock.lock();
        next->result = std::move(result);
        next->finished = true;
        // postHandBack takes this mutex itself, so it must be free by then.
        lock.unlock();
        postHandBack(state, engineThread);
        lock.lock();
    }
}

void TextureLoadQueue::postHandBack(const std::shared_ptr<State>& state, const Queue& engineThread) {
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        // One posted hand-back serves every request finished before it runs.
        if (state->handBackPosted || state->stopping) {
            return;
        }
        state->handBackPosted = true;
    }
    engineThread->post([state] { handBack(state); });
}

void TextureLoadQueue::handBack(const std::shared_ptr<State>& state) {
    std::vector<std::shared_ptr<Request>> ready;
    unsigned long cancellations = 0;
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        // Cleared under the same lock as the collecting below, so a decode finishing later posts a
        // new hand-back.
        state->handBackPosted = false;
        cancellations = state->cancellations;
        // If the second request finishes first, nothing is taken; when the first finishes, both go
        // in order.
        while (!state->requests.empty() && state->requests.front()->finished) {
            ready.push_back(std::move(state->requests.front()));
            state->requests.pop_front();
        }
    }
    // Outside the lock: a `done` may push new requests.
    for (const auto& request : ready) {
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            if (state->cancellations != cancellations) {
                return;
            }
        }
        request->done(std::move(request->result));
    }
}

} // namespace engine
