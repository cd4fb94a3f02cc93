#pragma once

#include "server/GateLookup.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace engine {
class Scheduler;
} // namespace engine

namespace slots_kelvo {

// One gate lookup on its own thread, its result handed to the engine thread.
// Destroying the worker cancels the lookup: from then on the completion is
// never called and the thread touches neither it nor the scheduler, so the
// owner may go at any time. Created and destroyed on the engine thread.
class GateLookupWorker {
public:
    using Completion = std::function<void(const GateDocument&)>;

    // Starts fetching `url`; `completion` runs on the engine thread through
    // `scheduler`, which must outlive the worker.
    GateLookupWorker(engine::Scheduler* scheduler, std::string url, Completion completion);
    // Waits at most about kStopWait for the thread to see the cancel, and
    // leaves it to end on its own after that.
    ~GateLookupWorker();
    GateLookupWorker(const GateLookupWorker&) = delete;
    GateLookupWorker& operator=(const GateLookupWorker&) = delete;

    static constexpr int kStopWaitMilliseconds = 2000;

private:
    struct Shared;
    static void run(std::shared_ptr<Shared> shared, std::string url);

    std::shared_ptr<Shared> _shared;
    std::thread _thread;
};

} // namespace slots_kelvo
