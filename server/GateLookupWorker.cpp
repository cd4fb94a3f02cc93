#include "server/GateLookupWorker.h"

#include "engine/runtime/EngineThreadQueue.h"
#include "engine/runtime/Workers.h"

#include <utility>

namespace slots_kelvo {

// Kept alive by the thread and the posted step as well.
struct GateLookupWorker::Shared {
    Shared(std::shared_ptr<engine::EngineThreadQueue> engineThread, Completion completion)
        : engineThread(std::move(engineThread)), completion(std::move(completion)) {}

    // Posts the result unless the lookup was cancelled by the time it runs,
    // which it checks on the engine thread, where the cancel is made too.
    void deliver(GateDocument document) {
        engineThread->post([self = token, completion = completion, document = std::move(document)] {
            if (!self->isCancelled()) {
                completion(document);
            }
        });
    }

    const std::shared_ptr<engine::EngineThreadQueue> engineThread;
    const Completion completion;
    const std::shared_ptr<engine::WorkerToken> token = std::make_shared<engine::WorkerToken>();
};

GateLookupWorker::GateLookupWorker(std::shared_ptr<engine::EngineThreadQueue> engineThread, std::string url,
                                   Completion completion)
    : _shared(std::make_shared<Shared>(std::move(engineThread), std::move(completion))) {
    const bool started = engine::Workers::start(
        "gate lookup", _shared->token, [shared = _shared, url = std::move(url)](engine::WorkerToken& token) {
            shared->deliver(fetchGateDocument(url, &token));
        });
    if (!started) {
        _shared->deliver(GateDocument());
    }
}

GateLookupWorker::~GateLookupWorker() {
    _shared->token->cancel();
}

} // namespace slots_kelvo
