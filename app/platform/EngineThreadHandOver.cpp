#include "app/platform/EngineThreadHandOver.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"

#include <utility>

namespace slots_kelvo {

void handToEngineThread(std::function<void()> work) {
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread(std::move(work));
}

} // namespace slots_kelvo
