/*
 * Runs the frame loop and the scene stack around one global director. Scene requests are only
 * queued, each holding a reference to its scene; `mainLoop` runs the scheduler, applies the queue,
 * then drains the autorelease pool. `_runningScene` is the scene that has entered, which may
 * differ from the top of the stack while changes are being applied, and that difference decides
 * who exits and who enters. `destroyInstance` ends all of it in a fixed order.
 */
#include "engine/runtime/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/input/InputView.h"
#include "engine/platform/DrawingView.h"
#include "engine/runtime/EngineThreadQueue.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Scene.h"
#include "engine/textures/TextureCache.h"

#include <cmath>
#include <limits>
#include <utility>

namespace engine {

namespace {
Director* s_director = nullptr;
}

Director* Director::getInstance() {
    if (!s_director) {
        s_director = new Director();
        EngineThreadQueue::setCurrent(s_director->_scheduler->getEngineThreadQueue());
    }
    return s_director;
}

void Director::destroyInstance() {
    if (!s_director) {
        return;
    }
    // Other threads' posts from here on find no engine.
    EngineThreadQueue::setCurrent(nullptr);
    // Drained first: objects leaving the pool may still unschedule themselves.
    PoolManager::getInstance()->getCurrentPool()->clear();
    s_director->purgeScenes();
    // What the scenes' exits autoreleased still needs the director.
    PoolManager::getInstance()->getCurrentPool()->clear();
    // The pointer is cleared only after the delete, so a destructor that calls `getInstance` does
    // not create a second director.
    delete s_director;
    s_director = nullptr;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _textureCache(std::make_unique<TextureCache>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()),
      _inputView(std::make_unique<InputView>(_eventDispatcher.get(), &_resolution)) {
    // Before every other update, so game code sees this frame's action results.
    _scheduler->scheduleUpdate(_actionManager.get(), std::numeric_limits<int>::min(), false);
}

// Defined here because the owned objects' types are only declared in the header.
Director::~Director() = default;

void Director::setDrawingView(std::unique_ptr<DrawingView> view) {
    _drawingView = std::move(view);
}

void Director::mainLoop(float dt) {
    // A stopped frame adds nothing to the frame count or the running time, and queued scene
    // changes stay queued.
    if (!_animating) {
        PoolManager::getInstance()->getCurrentPool()->clear();
        return;
    }
    // Set before the scheduler runs, so its callbacks read the current frame's value.
    _deltaTime = dt;
    _scheduler->update(dt);
    // Scene changes take effect here, once every callback of the frame has run.
    applySceneChanges();
    PoolManager::getInstance()->getCurrentPool()->clear();
    ++_totalFrames;
    _runningTime += dt;
}

void Director::runWithScene(Scene* scene) {
    requestSceneChange(SceneChangeKind::RUN, scene);
}

void Director::replaceScene(Scene* scene) {
    requestSceneChange(SceneChangeKind::REPLACE, scene);
}

void Director::pushScene(Scene* scene) {
    requestSceneChange(SceneChangeKind::PUSH, scene);
}

void Director::popScene() {
    _sceneChanges.push_back({SceneChangeKind::POP, nullptr});
}

void Director::popToRootScene() {
    _sceneChanges.push_back({SceneChangeKind::POP_TO_ROOT, nullptr});
}

void Director::requestSceneChange(SceneChangeKind kind, Scene* scene) {
    if (!scene) {
        log("director", "a scene change needs a scene; ignored");
        return;
    }
    // The caller may hand over an autoreleased scene, and the pool can drain before the request is
    // applied; this reference keeps it alive until then.
    scene->retain();
    _sceneChanges.push_back({kind, scene});
}

void Director::applySceneChanges() {
    // Changes asked for during these wait for the next frame.
    std::vector<SceneChange> changes;
    // Swapping also lets callbacks queue new requests without disturbing the loop below.
    changes.swap(_sceneChanges);
    for (SceneChange& change : changes) {
        applySceneChange(change);
        safeRelease(change.scene);
    }
    // Entering happens once, after the whole batch. If A is run and B pushed in the same frame,
    // only B enters; A stays covered and gets no enter or exit calls.
    if (!_scenes.empty() && _scenes.back() != _runningScene) {
        _runningScene = _scenes.back();
        _runningScene->onEnter();
        _runningScene->onEnterTransitionDidFinish();
    }
}

void Director::applySceneChange(const SceneChange& change) {
    // Checked when applied, not when asked, so a pop followed by a push of the same scene is
    // accepted. Replacing the top scene with itself is ignored. Pops carry no scene and skip the
    // check.
    if (change.scene && _scenes.contains(change.scene)) {
        log("director", "scene change ignored: the scene is already on the stack");
        return;
    }
    switch (change.kind) {
    case SceneChangeKind::RUN:
        if (!_scenes.empty()) {
            log("director", "runWithScene ignored: a scene already runs; use replaceScene");
            return;
        }
        break;
    case SceneChangeKind::REPLACE:
        if (!_scenes.empty()) {
            removeTopScene();
        }
        break;
    case SceneChangeKind::PUSH:
        if (!_scenes.empty()) {
            exitIfRunning(_scenes.back());
        }
        break;
    case SceneChangeKind::POP:
        if (_scenes.empty()) {
            log("director", "popScene ignored: no scene");
            return;
        }
        removeTopScene();
        if (_scenes.empty()) {
            end();
        }
        return;
    case SceneChangeKind::POP_TO_ROOT:
        while (_scenes.size() > 1) {
            removeTopScene();
        }
        return;
    }
    // Run, replace and push end here; the pops have returned already. The new scene does not enter
    // yet, as a later change in the batch may cover or remove it.
    _scenes.pushBack(change.scene);
}

// Makes sure a scene exits once per entry: a covered scene has already exited, and one that never
// entered has nothing to leave. The pointer is cleared first, so the exit callbacks see no running
// scene.
void Director::exitIfRunning(Scene* scene) {
    if (scene == _runningScene) {
        _runningScene = nullptr;
        scene->onExitTransitionDidStart();
        scene->onExit();
    }
}

void Director::removeTopScene() {
    Scene* top = _scenes.back();
    exitIfRunning(top);
    // Cleanup comes before the erase, which gives up the stack's reference and may destroy the
    // scene.
    top->cleanup();
    _scenes.erase(_scenes.size() - 1);
}

void Director::purgeScenes() {
    // Requests still waiting are dropped without being applied; only the references they hold are
    // given back.
    for (SceneChange& change : _sceneChanges) {
        safeRelease(change.scene);
    }
    _sceneChanges.clear();
    // Scenes go from the top down, and the ones below do not enter in between, because entering
    // happens only in `applySceneChanges`.
    while (!_scenes.empty()) {
        removeTopScene();
    }
}

void Director::setAnimationInterval(double interval) {
    // NaN would pass the comparison with zero, so finiteness is tested as well.
    if (!std::isfinite(interval) || interval <= 0) {
        log("director", "animation interval %f refused; keeping %f", interval, _animationInterval);
        return;
    }
    _animationInterval = interval;
}

} // namespace engine
