#include "engine/runtime/Director.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/runtime/Scheduler.h"

#include <cmath>

namespace engine {

namespace {
Director* s_director = nullptr;
}

Director* Director::getInstance() {
    if (!s_director) {
        s_director = new Director();
    }
    return s_director;
}

void Director::destroyInstance() {
    if (!s_director) {
        return;
    }
    // Drained first: objects leaving the pool may still unschedule themselves.
    PoolManager::getInstance()->getCurrentPool()->clear();
    delete s_director;
    s_director = nullptr;
}

Director::Director() : _scheduler(std::make_unique<Scheduler>()) {}

Director::~Director() = default;

void Director::mainLoop(float dt) {
    _deltaTime = dt;
    _scheduler->update(dt);
    // Scene changes take effect here, once every callback of the frame has run.
    PoolManager::getInstance()->getCurrentPool()->clear();
    ++_totalFrames;
    _runningTime += dt;
}

void Director::setAnimationInterval(double interval) {
    if (!std::isfinite(interval) || interval <= 0) {
        log("director", "animation interval %f refused; keeping %f", interval, _animationInterval);
        return;
    }
    _animationInterval = interval;
}

} // namespace engine
