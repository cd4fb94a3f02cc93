#pragma once

#include "engine/runtime/WorkerToken.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The game's one-off worker threads (a download, a look-up), started here so
// that the end of the game can cancel every one and wait for them within a
// bound. A worker reaches the engine only through an EngineThreadQueue it
// holds, so one still running after that wait is harmless: what it posts
// is dropped.
class Workers {
public:
    using Work = std::function<void(WorkerToken& token)>;

    // Runs `work` on a thread of its own, cancelled through `token` (a new
    // one when null), which the caller may keep to cancel it alone. False,
    // with a log line, when no thread could be started: `work` never runs.
    static bool start(const std::string& name, std::shared_ptr<WorkerToken> token, Work work);

    // Cancels every running worker and waits until all have ended, their
    // threads joined, or until `limit` has passed; returns the names of
    // those still running then.
    static std::vector<std::string> stopAll(std::chrono::milliseconds limit);

    // How many workers run now.
    static size_t running();
};

} // namespace engine
