#include "engine/actions/TweenFunction.h"

#include <cmath>

namespace engine {
namespace tween {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBackOvershoot = 1.70158f;
// Scaled so each half of the in-out curve overshoots by the same ~10 %.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
constexpr float kDefaultPeriod = 0.3f;

float validPeriod(float period) {
    return period > 0 ? period : kDefaultPeriod;
}

// The in-out form of any curve: the in curve on the first half, the out
// curve on the second, each squeezed into half the time and half the range.
template <typename In, typename Out>
float inOut(float t, In in, Out out) {
    if (t < 0.5f) {
        return 0.5f * in(t * 2);
    }
    return 0.5f + 0.5f * out(t * 2 - 1);
}

} // namespace

float sineEaseIn(float t) {
    return 1 - std::cos(t * kPi / 2);
}

float sineEaseOut(float t) {
    return std::sin(t * kPi / 2);
}

float sineEaseInOut(float t) {
    return 0.5f * (1 - std::cos(t * kPi));
}

float quadraticEaseIn(float t) {
    return t * t;
}

float quadraticEaseOut(float t) {
    return t * (2 - t);
}

float quadraticEaseInOut(float t) {
    return inOut(t, quadraticEaseIn, quadraticEaseOut);
}

// The pure exponential curve never reaches the ends; they are pinned.
float expoEaseIn(float t) {
    return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
}

float expoEaseOut(float t) {
    return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
}

float expoEaseInOut(float t) {
    return inOut(t, expoEaseIn, expoEaseOut);
}

float backEaseIn(float t) {
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

float backEaseOut(float t) {
    const float u = t - 1;
    return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
}

float backEaseInOut(float t) {
    const float s = kBackInOutOvershoot;
    return inOut(
        t, [s](float u) { return u * u * ((s + 1) * u - s); },
        [s](float u) {
            const float v = u - 1;
            return v * v * ((s + 1) * v + s) + 1;
        });
}

float elasticEaseIn(float t, float period) {
    return 1 - elasticEaseOut(1 - t, period);
}

float elasticEaseOut(float t, float period) {
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    const float p = validPeriod(period);
    const float shift = p / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - shift) * 2 * kPi / p) + 1;
}

float elasticEaseInOut(float t, float period) {
    const float p = validPeriod(period);
    return inOut(
        t, [p](float u) { return elasticEaseIn(u, p); }, [p](float u) { return elasticEaseOut(u, p); });
}

float bounceEaseOut(float t) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) {
        return k * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

float bounceEaseIn(float t) {
    return 1 - bounceEaseOut(1 - t);
}

float bounceEaseInOut(float t) {
    return inOut(t, bounceEaseIn, bounceEaseOut);
}

} // namespace tween
} // namespace engine
