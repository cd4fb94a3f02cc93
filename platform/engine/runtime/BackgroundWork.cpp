/*
 * Stops the workers, then the HTTP client, and runs the queue last, so that reports posted while
 * those two were ending still run here.
 */
#include "engine/runtime/BackgroundWork.h"

#include "engine/network/HttpClient.h"
#include "engine/runtime/EngineThreadQueue.h"
#include "engine/runtime/Workers.h"

#include <memory>

namespace engine {

std::vector<std::string> stopBackgroundWork(std::chrono::milliseconds limit) {
    std::vector<std::string> left = Workers::stopAll(limit);
    HttpClient::destroyInstance();
    if (std::shared_ptr<EngineThreadQueue> queue = EngineThreadQueue::current()) {
        queue->runPosted();
    }
    return left;
}

} // namespace engine
