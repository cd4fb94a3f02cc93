#pragma once

#include "engine/base/Vector.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/runtime/DesignResolution.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class DrawingView;
class InputView;
class EventDispatcher;
class Scene;
class Scheduler;
class TextureCache;

// The engine's frame loop and scene stack. The host program calls
// `mainLoop` once per frame on the engine thread until `isEnded`; the
// director owns the scheduler, the action manager, the event dispatcher and
// the texture cache, and holds one reference to each scene on its stack.
//
// Scene changes are requests: they take effect in the next `mainLoop`,
// after the scheduler, one after another in the order asked. The scene
// left on top then enters (onEnter, onEnterTransitionDidFinish) unless it
// was already running. A scene that leaves the stack gets onExit (if it
// was running) and cleanup; a scene covered by a pushed one gets onExit,
// which pauses its schedules, actions and owner-bound listeners until it
// shows again.
class Director {
public:
    // The one director, made on first use.
    static Director* getInstance();
    // Drains the autorelease pool, ends and cleans up every scene of the
    // stack, drains again, then deletes the director and what it owns.
    // Nodes still alive elsewhere must not be used afterwards.
    static void destroyInstance();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // Runs one frame of `dt` seconds: the scheduler (which starts with the
    // engine-thread queue and the actions), then scene changes, then the
    // end-of-frame drain of the autorelease pool.
    void mainLoop(float dt);

    // Shows the first scene; refused (with a log line) when the stack is
    // not empty by then.
    void runWithScene(Scene* scene);
    // The top scene leaves the stack and `scene` takes its place (on an
    // empty stack it simply becomes the only scene).
    void replaceScene(Scene* scene);
    // `scene` covers the top scene, which stays on the stack.
    void pushScene(Scene* scene);
    // The top scene leaves the stack; the one below shows again. Popping
    // the last scene ends the director.
    void popScene();
    // Every scene but the bottom one leaves the stack.
    void popToRootScene();
    // The scene that has entered and shows now; nullptr before the first
    // frame after `runWithScene`. Not retained for the caller.
    Scene* getRunningScene() const { return _runningScene; }
    size_t getSceneStackDepth() const { return _scenes.size(); }

    // The window's size in pixels (1280 x 720 until set) and the game's
    // design size; see DesignResolution.
    void setFrameSize(float width, float height) { _resolution.setFrameSize(width, height); }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
        _resolution.setDesignResolutionSize(width, height, policy);
    }
    const DesignResolution& getDesignResolution() const { return _resolution; }
    const Size& getWinSize() const { return _resolution.getWinSize(); }
    Size getVisibleSize() const { return _resolution.getVisibleSize(); }
    Vec2 getVisibleOrigin() const { return _resolution.getVisibleOrigin(); }

    // Asks the host program to stop after this frame; the scenes end and
    // are cleaned up in destroyInstance.
    void end() { _ended = true; }
    // While stopped (the app in the background), a frame only drains the
    // autorelease pool: no queued function, schedule, action or scene change runs.
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    bool isEnded() const { return _ended; }

    // Seconds per frame the host aims for; 1/60 by default. Non-positive
    // values are refused.
    void setAnimationInterval(double interval);
    double getAnimationInterval() const { return _animationInterval; }

    unsigned int getTotalFrames() const { return _totalFrames; }
    // Sum of the dt of every frame run, before time scaling.
    double getRunningTime() const { return _runningTime; }
    // The dt of the last frame.
    float getDeltaTime() const { return _deltaTime; }

    // Owned by the director.
    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }
    TextureCache* getTextureCache() const { return _textureCache.get(); }
    // Where the host feeds touches and keys.
    InputView* getInputView() const { return _inputView.get(); }
    // The surface drawn on, or null before one is attached; the director
    // owns it from here on (a later one replaces it).
    DrawingView* getDrawingView() const { return _drawingView.get(); }
    void setDrawingView(std::unique_ptr<DrawingView> view);

private:
    enum class SceneChangeKind { RUN, REPLACE, PUSH, POP, POP_TO_ROOT };
    struct SceneChange {
        SceneChangeKind kind;
        // Retained while queued; null for the pops.
        Scene* scene;
    };

    Director();
    ~Director();

    void requestSceneChange(SceneChangeKind kind, Scene* scene);
    void applySceneChanges();
    void applySceneChange(const SceneChange& change);
    void exitIfRunning(Scene* scene);
    void removeTopScene();
    void purgeScenes();

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<TextureCache> _textureCache;
    // Declared last so its listeners go first, while the scheduler still exists.
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    std::unique_ptr<InputView> _inputView;
    std::unique_ptr<DrawingView> _drawingView;
    double _animationInterval = 1.0 / 60.0;
    double _runningTime = 0;
    float _deltaTime = 0;
    unsigned int _totalFrames = 0;
    bool _ended = false;
    bool _animating = true;

    Vector<Scene*> _scenes;
    Scene* _runningScene = nullptr;
    std::vector<SceneChange> _sceneChanges;
    DesignResolution _resolution;
};

} // namespace engine
