/*
 * Counts down to the next call and measures the time since the last one. Each advance moves both
 * clocks by the frame; takeCall then hands out one due call at a time, so the caller repeats it
 * until it returns false.
 */
#include "engine/runtime/Timer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Frame times are floats; a tick this close counts as reached, so that
// sixty steps of 1/60 s reach one second.
constexpr double kTolerance = 1e-6;

double sanitizedTime(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}
} // namespace

Timer::Timer(float interval, unsigned int calls, float delay)
    : _interval(sanitizedTime(interval)),
      _untilNext(delay > 0 ? sanitizedTime(delay) : sanitizedTime(interval)),
      _callsLeft(calls),
      _limited(calls != 0) {}

void Timer::advance(float dt) {
    const double step = sanitizedTime(dt);
    _untilNext -= step;
    _sinceCall += step;
    _framePending = true;
}

unsigned int Timer::dueCalls() const {
    if (isDone() || _untilNext > kTolerance) {
        return 0;
    }
    // Interval 0 would divide by zero below; _framePending limits it to one call per advance.
    if (_interval == 0) {
        return _framePending ? 1 : 0;
    }
    const double due = 1 + std::floor((kTolerance - _untilNext) / _interval);
    return static_cast<unsigned int>(std::min(due, 4e9));
}

bool Timer::takeCall(float& delta) {
    const unsigned int due = dueCalls();
    if (due == 0) {
        return false;
    }
    // Leaves one interval for each further due call. With interval 0.5 and a first frame of 1.2 s,
    // two calls are due: this one receives 0.7, the next 0.5, and 0.3 s remain until the third.
    const double taken = std::max(0.0, _sinceCall - (due - 1) * _interval);
    delta = static_cast<float>(taken);
    _sinceCall -= taken;
    _untilNext = _interval == 0 ? 0 : _untilNext + _interval;
    _framePending = false;
    if (_limited) {
        --_callsLeft;
    }
    return true;
}

} // namespace engine
