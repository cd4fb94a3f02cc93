#pragma once

#include "server/GateLookup.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class EngineThreadQueue;
} // namespace engine

namespace slots_kelvo {

// One gate lookup on a worker thread (engine::Workers), its result handed
// to the engine thread. Destroying the worker cancels the lookup at once:
// from then on the completion is never called, and the thread, which ends
// within moments, touches only what it shares with the posted step. Created
// and destroyed on the engine thread; the completion may destroy the worker.
class GateLookupWorker {
public:
    using Completion = std::function<void(const GateDocument&)>;

    // Starts fetching `url`; `completion` runs on the engine thread through
    // `engineThread`. A worker that cannot be started completes with an
    // empty document, on a later frame.
    GateLookupWorker(std::shared_ptr<engine::EngineThreadQueue> engineThread, std::string url, Completion completion);
    ~GateLookupWorker();
    GateLookupWorker(const GateLookupWorker&) = delete;
    GateLookupWorker& operator=(const GateLookupWorker&) = delete;

private:
    struct Shared;
    std::shared_ptr<Shared> _shared;
};

} // namespace slots_kelvo
