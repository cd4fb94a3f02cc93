/*
 * Looks up the shared director's scheduler at each call and moves the completion into its queue;
 * nothing is kept here.
 */
#include "social/utils/LaterFrame.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"

#include <utility>

namespace vorn {
namespace utils {

void LaterFrame::run(std::function<void()> completion) {
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread(std::move(completion));
}

} // namespace utils
} // namespace vorn
