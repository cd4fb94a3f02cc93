/*
 * Checks the engine's easing curves, which map a time from 0 to 1 to a progress value. Properties
 * shared by the families, such as end points and symmetry, are tested in loops over families(),
 * which gives each curve the same one-argument form. Selected curves are then compared with
 * formulas worked out in double, and the last tests cover overshoot, range and the elastic period.
 */
#include "engine/actions/TweenFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::tween::backEaseIn;
using engine::tween::backEaseInOut;
using engine::tween::backEaseOut;
using engine::tween::bounceEaseIn;
using engine::tween::bounceEaseInOut;
using engine::tween::bounceEaseOut;
using engine::tween::elasticEaseIn;
using engine::tween::elasticEaseInOut;
using engine::tween::elasticEaseOut;
using engine::tween::expoEaseIn;
using engine::tween::expoEaseInOut;
using engine::tween::expoEaseOut;
using engine::tween::quadraticEaseIn;
using engine::tween::quadraticEaseInOut;
using engine::tween::quadraticEaseOut;
using engine::tween::sineEaseIn;
using engine::tween::sineEaseInOut;
using engine::tween::sineEaseOut;

constexpr double kPi = 3.14159265358979323846;

struct Family {
    std::string name;
    std::function<float(float)> in, out, inOut;
    // Back's in-out overshoots harder than its in curve, by design.
    bool halvesAreTheInCurve = true;
};

// Elastic curves also take a period, so lambdas fix it at 0.3. Only back turns the half-curve
// check off.
std::vector<Family> families() {
    return {
        {"sine", sineEaseIn, sineEaseOut, sineEaseInOut},
        {"quadratic", quadraticEaseIn, quadraticEaseOut, quadraticEaseInOut},
        {"exponential", expoEaseIn, expoEaseOut, expoEaseInOut},
        {"back", backEaseIn, backEaseOut, backEaseInOut, false},
        {"elastic", [](float t) { return elasticEaseIn(t, 0.3f); },
         [](float t) { return elasticEaseOut(t, 0.3f); }, [](float t) { return elasticEaseInOut(t, 0.3f); }},
        {"bounce", bounceEaseIn, bounceEaseOut, bounceEaseInOut},
    };
}

// The bounce curve changes arc at about 0.364, 0.727 and 0.909, and these times fall in all four
// arcs. The end points have a test of their own.
const std::vector<float> kSamples = {0.05f, 0.1f, 0.25f, 0.3f, 0.5f, 0.6f, 0.75f, 0.9f, 0.97f};

TEST(TweenFunction, every_curve_starts_at_zero_and_ends_at_one) {
    for (const Family& family : families()) {
        for (const auto& curve : {family.in, family.out, family.inOut}) {
            // Near zero this comparison allows practically no error. The plain formula 2^(10t -
            // 10) gives about 0.001 at 0, so the exponential curve must treat the start specially
            // to pass.
            EXPECT_FLOAT_EQ(curve(0.0f), 0.0f) << family.name;
            EXPECT_NEAR(curve(1.0f), 1.0f, 1e-6) << family.name;
        }
    }
}

TEST(TweenFunction, out_is_in_mirrored_and_in_out_is_point_symmetric) {
    for (const Family& family : families()) {
        EXPECT_NEAR(family.inOut(0.5f), 0.5f, 1e-5) << family.name;
        for (float t : kSamples) {
            EXPECT_NEAR(family.out(t), 1 - family.in(1 - t), 1e-5) << family.name << " t=" << t;
            EXPECT_NEAR(family.inOut(t), 1 - family.inOut(1 - t), 1e-5) << family.name << " t=" << t;
            // The first half is the in curve at half size and double speed: quadratic at 0.25
            // gives 0.5 * 0.5 * 0.5 = 0.125. The second half then follows from the symmetry
            // checked above.
            if (family.halvesAreTheInCurve && t < 0.5f) {
                EXPECT_NEAR(family.inOut(t), 0.5f * family.in(2 * t), 1e-5) << family.name << " t=" << t;
            }
        }
    }
}

TEST(TweenFunction, curves_match_their_closed_forms) {
    struct Case {
        const char* name;
        std::function<float(float)> curve;
        std::function<double(double)> formula;
    };
    const double s = 1.70158;
    // The elastic row is written for a period of 0.3: (10t - 0.75) * 2π/3 equals (t - 0.3/4) *
    // 2π/0.3. Changing the period in its curve means changing the formula too.
    const std::vector<Case> cases = {
        {"sine in", sineEaseIn, [](double t) { return 1 - std::cos(t * kPi / 2); }},
        {"sine out", sineEaseOut, [](double t) { return std::sin(t * kPi / 2); }},
        {"sine in-out", sineEaseInOut, [](double t) { return -(std::cos(kPi * t) - 1) / 2; }},
        {"quadratic in", quadraticEaseIn, [](double t) { return t * t; }},
        {"quadratic out", quadraticEaseOut, [](double t) { return 1 - (1 - t) * (1 - t); }},
        {"quadratic in-out", quadraticEaseInOut,
         [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
        {"exponential in", expoEaseIn, [](double t) { return std::pow(2, 10 * t - 10); }},
        {"exponential out", expoEaseOut, [](double t) { return 1 - std::pow(2, -10 * t); }},
        {"back in", backEaseIn, [s](double t) { return (s + 1) * t * t * t - s * t * t; }},
        {"back in-out", backEaseInOut,
         [s](double t) {
             // The in-out form scales s to about 2.595 while the in curve uses s itself, which is
             // why back is left out of the half-curve check.
             const double c = s * 1.525, u = 2 * t, v = 2 * t - 2;
             return t < 0.5 ? u * u * ((c + 1) * u - c) / 2 : (v * v * ((c + 1) * v + c) + 2) / 2;
         }},
        {"elastic out", [](float t) { return elasticEaseOut(t, 0.3f); },
         [](double t) { return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * kPi / 3)) + 1; }},
        {"bounce out", bounceEaseOut,
         [](double t) {
             // Four parabolas with one steepness. As n is d squared, the first reaches 1 at t =
             // 1/d; the later ones dip to 0.75, 0.9375 and 0.984375. At t = 0.5 the second gives
             // 0.015625 + 0.75 = 0.765625.
             const double n = 7.5625, d = 2.75;
             if (t < 1 / d) return n * t * t;
             if (t < 2 / d) return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
             if (t < 2.5 / d) return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
             return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
         }},
    };
    for (const Case& c : cases) {
        for (float t : kSamples) {
            EXPECT_NEAR(c.curve(t), c.formula(t), 1e-5) << c.name << " t=" << t;
        }
    }
}

TEST(TweenFunction, back_and_elastic_overshoot_and_bounce_stays_in_range) {
    // Back in at 0.2 is about 0.0216 - 0.0681 = -0.046, and elastic out at 0.1 is 0.5 * 0.5 + 1 =
    // 1.25.
    EXPECT_LT(backEaseIn(0.2f), 0.0f);
    EXPECT_GT(backEaseOut(0.8f), 1.0f);
    EXPECT_GT(elasticEaseOut(0.1f, 0.3f), 1.0f);
    for (float t : kSamples) {
        EXPECT_GE(bounceEaseOut(t), 0.0f);
        EXPECT_LE(bounceEaseOut(t), 1.0f);
    }
}

TEST(TweenFunction, elastic_period_sets_the_swing_and_bad_periods_use_the_default) {
    // Zero crossings of the out curve's oscillation come every half period.
    for (float period : {0.3f, 0.6f}) {
        // The sine starts a quarter period late, so half a period further on it is zero again and
        // the curve is exactly 1. For 0.3 that is t = 0.225.
        const float first = period / 4 + period / 2;
        EXPECT_NEAR(elasticEaseOut(first, period), 1.0f, 1e-5) << period;
    }
    // Shows that the period matters at 0.35, about 0.956 against 1.077. Without that, the two
    // comparisons below could pass for any period.
    EXPECT_GT(std::fabs(elasticEaseOut(0.35f, 0.3f) - elasticEaseOut(0.35f, 0.6f)), 0.01f);
    EXPECT_FLOAT_EQ(elasticEaseOut(0.35f, 0.0f), elasticEaseOut(0.35f, 0.3f));
    EXPECT_FLOAT_EQ(elasticEaseOut(0.35f, -1.0f), elasticEaseOut(0.35f, 0.3f));
}

} // namespace
