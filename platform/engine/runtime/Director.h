#pragma once

#include <memory>

namespace engine {

class Scheduler;

// The engine's frame loop. The host program calls `mainLoop` once per frame
// on the engine thread until `isEnded`; the director owns the scheduler.
class Director {
public:
    // The one director, made on first use.
    static Director* getInstance();
    // Drains the autorelease pool, then deletes the director and what it owns.
    static void destroyInstance();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // Runs one frame of `dt` seconds: the scheduler (which starts with the
    // engine-thread queue), then scene changes, then the end-of-frame drain
    // of the autorelease pool.
    void mainLoop(float dt);

    // Asks the host program to stop after this frame.
    void end() { _ended = true; }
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

private:
    Director();
    ~Director();

    std::unique_ptr<Scheduler> _scheduler;
    double _animationInterval = 1.0 / 60.0;
    double _runningTime = 0;
    float _deltaTime = 0;
    unsigned int _totalFrames = 0;
    bool _ended = false;
};

} // namespace engine
