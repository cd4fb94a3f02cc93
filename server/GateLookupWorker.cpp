#include "server/GateLookupWorker.h"

#include "engine/runtime/Scheduler.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace slots_kelvo {

// Kept alive by the thread as well, so a thread left to finish on its own
// still has the flags it checks.
struct GateLookupWorker::Shared {
    Shared(engine::Scheduler* scheduler, Completion completion)
        : scheduler(scheduler), completion(std::move(completion)) {}

    engine::Scheduler* const scheduler;
    // Called on the engine thread only, and only while not cancelled.
    const Completion completion;
    std::atomic<bool> cancelled{false};
    // Guards posting the result against a cancel on the engine thread.
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
};

GateLookupWorker::GateLookupWorker(engine::Scheduler* scheduler, std::string url, Completion completion)
    : _shared(std::make_shared<Shared>(scheduler, std::move(completion))),
      _thread(&GateLookupWorker::run, _shared, std::move(url)) {}

GateLookupWorker::~GateLookupWorker() {
    std::unique_lock<std::mutex> lock(_shared->mutex);
    _shared->cancelled = true;
    const bool ended = _shared->done.wait_for(lock, std::chrono::milliseconds(kStopWaitMilliseconds),
                                              [this] { return _shared->finished; });
    lock.unlock();
    if (ended) {
        _thread.join();
    } else {
        // Past the cancel it only lets go of its share.
        _thread.detach();
    }
}

void GateLookupWorker::run(std::shared_ptr<Shared> shared, std::string url) {
    GateDocument document = fetchGateDocument(url, &shared->cancelled);
    std::lock_guard<std::mutex> lock(shared->mutex);
    if (!shared->cancelled) {
        shared->scheduler->performFunctionInEngineThread([shared, document = std::move(document)] {
            if (!shared->cancelled) {
                shared->completion(document);
            }
        });
    }
    shared->finished = true;
    shared->done.notify_all();
}

} // namespace slots_kelvo
