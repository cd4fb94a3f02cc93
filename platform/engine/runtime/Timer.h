#pragma once

namespace engine {

// The countdown of one schedule: when its calls fall due and the dt each
// call receives. It knows nothing of targets or callbacks, so the scheduler
// can stop between two due calls (a callback may pause or remove it) and
// pick up the rest later.
class Timer {
public:
    // `interval` 0 means once per frame; `calls` is the total number of
    // calls, 0 for no limit; `delay` postpones the first call. Negative or
    // non-finite times count as 0.
    Timer(float interval, unsigned int calls, float delay);

    // Moves the clock on by one frame of `dt` seconds.
    void advance(float dt);
    // Takes the next call that is due, if any, and gives the dt it receives:
    // the time since the previous call. When one frame covers several
    // intervals, the calls after the first receive one interval each and the
    // first receives the rest, so the dts always add up to the time passed.
    bool takeCall(float& delta);
    // Whether the last allowed call has been taken.
    bool isDone() const { return _limited && _callsLeft == 0; }

private:
    unsigned int dueCalls() const;

    double _interval;
    double _untilNext;
    double _sinceCall = 0;
    unsigned int _callsLeft;
    bool _limited;
    bool _framePending = false;
};

} // namespace engine
