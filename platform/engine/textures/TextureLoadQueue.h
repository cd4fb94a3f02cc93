#pragma once

#include "engine/textures/TexturePixels.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class EngineThreadQueue;

// Runs decodes on a few worker threads and hands each result back on the
// engine thread, in the order the decodes were asked for: a small file
// decoded first still waits for a larger one asked before it.
class TextureLoadQueue {
public:
    using Decode = std::function<std::shared_ptr<TexturePixels>()>;
    using Done = std::function<void(std::shared_ptr<TexturePixels>)>;

    // Results come back through `engineThread`. Threads start with the first request.
    TextureLoadQueue(std::shared_ptr<EngineThreadQueue> engineThread, size_t workerCount);
    // Drops every result not yet handed back and joins the workers, each
    // after the decode it is running.
    ~TextureLoadQueue();
    TextureLoadQueue(const TextureLoadQueue&) = delete;
    TextureLoadQueue& operator=(const TextureLoadQueue&) = delete;

    // Engine thread. `decode` runs on a worker (a null one is a result
    // ready at once: null pixels); `done` runs on the engine thread in a
    // later frame, after the `done` of every earlier request.
    void push(Decode decode, Done done);
    // Engine thread. Forgets every request: decodes not started are
    // dropped and no `done` of them runs.
    void cancelAll();

private:
    struct Request {
        Decode decode;
        Done done;
        std::shared_ptr<TexturePixels> result;
        bool started = false;
        bool finished = false;
    };
    // Shared with the engine-thread functions posted, which may run after
    // the queue is gone.
    struct State {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<std::shared_ptr<Request>> requests;
        bool stopping = false;
        bool handBackPosted = false;
        // Counts cancelAll calls, so a `done` that cancels stops the hand-back it runs in.
        unsigned long cancellations = 0;
    };

    void startWorkers();
    using Queue = std::shared_ptr<EngineThreadQueue>;
    static void work(const std::shared_ptr<State>& state, const Queue& engineThread);
    static void postHandBack(const std::shared_ptr<State>& state, const Queue& engineThread);
    static void handBack(const std::shared_ptr<State>& state);

    Queue _engineThread;
    size_t _workerCount;
    std::shared_ptr<State> _state = std::make_shared<State>();
    std::vector<std::thread> _workers;
};

} // namespace engine
