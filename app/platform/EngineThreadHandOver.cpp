/*
 * Queues work for the engine thread, moving the callable instead of copying it.
 */
#include "app/platform/EngineThreadHandOver.h"

#include "engine/runtime/EngineThreadQueue.h"

#include <utility>

namespace slots_kelvo {

void handToEngineThread(std::function<void()> work) {
    engine::postToEngineThread(std::move(work));
}

} // namespace slots_kelvo
