#pragma once

namespace engine {
namespace tween {

// Easing curves: each maps the linear progress t in [0, 1] to an eased
// progress with f(0) = 0 and f(1) = 1. Values in between may leave [0, 1]
// (back and elastic overshoot on purpose). The ease actions and any code
// that animates by hand share these.

float sineEaseIn(float t);
float sineEaseOut(float t);
float sineEaseInOut(float t);

float quadraticEaseIn(float t);
float quadraticEaseOut(float t);
float quadraticEaseInOut(float t);

float expoEaseIn(float t);
float expoEaseOut(float t);
float expoEaseInOut(float t);

// Pulls back before moving (in) or overshoots before settling (out).
float backEaseIn(float t);
float backEaseOut(float t);
float backEaseInOut(float t);

// A decaying oscillation; `period` is the length of one swing in units of
// the whole duration. Non-positive periods fall back to 0.3.
float elasticEaseIn(float t, float period);
float elasticEaseOut(float t, float period);
float elasticEaseInOut(float t, float period);

float bounceEaseIn(float t);
float bounceEaseOut(float t);
float bounceEaseInOut(float t);

} // namespace tween
} // namespace engine
