/*
 * Wraps a plain move in each easing action and checks that it follows the matching tween curve,
 * reverses into its counterpart and clones cleanly. A table pairs each factory with its curve and
 * with a test for the type its reverse must have, and two tests loop over it on the same node. A
 * new ease belongs in that table to get both checks.
 */
#include "ActionFixture.h"

#include "engine/actions/EaseBack.h"
#include "engine/actions/EaseBounce.h"
#include "engine/actions/EaseElastic.h"
#include "engine/actions/EaseExponential.h"
#include "engine/actions/EaseQuadratic.h"
#include "engine/actions/EaseSine.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TweenFunction.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;

// The function objects let factories and curves with different signatures sit in one table.
struct EaseCase {
    std::string name;
    std::function<ActionEase*(ActionInterval*)> wrap;
    std::function<float(float)> curve;
    // What reverse() must give.
    std::function<bool(Action*)> isReverse;
};

// Builds a check for the dynamic type of an action. A null action gives false, because
// dynamic_cast of a null pointer is null.
template <class T>
std::function<bool(Action*)> is() {
    return [](Action* action) { return dynamic_cast<T*>(action) != nullptr; };
}

// An ease in must reverse to the ease out of its family and the other way round, while an in-out
// reverses to its own type. The elastic factories go through lambdas because they also take a
// period; where none is passed, the curve is compared at 0.3.
std::vector<EaseCase> easeCases() {
    return {
        {"sine in", EaseSineIn::create, tween::sineEaseIn, is<EaseSineOut>()},
        {"sine out", EaseSineOut::create, tween::sineEaseOut, is<EaseSineIn>()},
        {"sine in-out", EaseSineInOut::create, tween::sineEaseInOut, is<EaseSineInOut>()},
        {"quadratic in", EaseQuadraticActionIn::create, tween::quadraticEaseIn, is<EaseQuadraticActionOut>()},
        {"quadratic out", EaseQuadraticActionOut::create, tween::quadraticEaseOut, is<EaseQuadraticActionIn>()},
        {"quadratic in-out", EaseQuadraticActionInOut::create, tween::quadraticEaseInOut,
         is<EaseQuadraticActionInOut>()},
        {"exponential in", EaseExponentialIn::create, tween::expoEaseIn, is<EaseExponentialOut>()},
        {"exponential out", EaseExponentialOut::create, tween::expoEaseOut, is<EaseExponentialIn>()},
        {"exponential in-out", EaseExponentialInOut::create, tween::expoEaseInOut, is<EaseExponentialInOut>()},
        {"back in", EaseBackIn::create, tween::backEaseIn, is<EaseBackOut>()},
        {"back out", EaseBackOut::create, tween::backEaseOut, is<EaseBackIn>()},
        {"back in-out", EaseBackInOut::create, tween::backEaseInOut, is<EaseBackInOut>()},
        {"bounce in", EaseBounceIn::create, tween::bounceEaseIn, is<EaseBounceOut>()},
        {"bounce out", EaseBounceOut::create, tween::bounceEaseOut, is<EaseBounceIn>()},
        {"bounce in-out", EaseBounceInOut::create, tween::bounceEaseInOut, is<EaseBounceInOut>()},
        {"elastic in", [](ActionInterval* a) { return EaseElasticIn::create(a); },
         [](float t) { return tween::elasticEaseIn(t, 0.3f); }, is<EaseElasticOut>()},
        {"elastic out, period 0.6", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.6f); },
         [](float t) { return tween::elasticEaseOut(t, 0.6f); }, is<EaseElasticIn>()},
        {"elastic in-out", [](ActionInterval* a) { return EaseElasticInOut::create(a); },
         [](float t) { return tween::elasticEaseInOut(t, 0.3f); }, is<EaseElasticInOut>()},
    };
}

class EaseActionTest : public ActionFixture {};

TEST_F(EaseActionTest, each_ease_moves_its_action_along_its_curve) {
    for (const EaseCase& c : easeCases()) {
        // Each move is relative, so the node goes back to the origin before the next case, or the
        // distances would add up.
        node->setPosition(0, 0);
        ActionEase* ease = c.wrap(MoveBy::create(1, {100, 0}));
        ASSERT_NE(ease, nullptr) << c.name;
        EXPECT_FLOAT_EQ(ease->getDuration(), 1.0f) << c.name;
        start(ease);
        for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) {
            // The position is read before the frame is run, so it belongs to t - 0.25. With t =
            // 0.75 two frames have passed and the node must be at 100 times the curve at 0.5. The
            // frame after the last reading brings the move to its end.
            EXPECT_NEAR(node->getPositionX(), 100 * c.curve(t - 0.25f), 1e-3) << c.name << " t=" << t - 0.25f;
            frames(1);
        }
        EXPECT_NEAR(node->getPositionX(), 100, 1e-3) << c.name << " ends at the end";
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(EaseActionTest, reverse_mirrors_the_curve_on_the_reversed_action_and_returns_home) {
    for (const EaseCase& c : easeCases()) {
        node->setPosition(10, 10);
        ActionEase* ease = c.wrap(MoveBy::create(1, {100, 40}));
        ActionInterval* back = ease->reverse();
        ASSERT_NE(back, nullptr) << c.name;
        EXPECT_TRUE(c.isReverse(back)) << c.name;
        // Both halves last 1 s, so eight frames of 0.25 s run the way out and the way back.
        // Starting at (10, 10) rather than the origin shows that the return is relative to where
        // the node stood.
        start(Sequence::create(ease, back));
        frames(8);
        EXPECT_NEAR(node->getPositionX(), 10, 1e-3) << c.name;
        EXPECT_NEAR(node->getPositionY(), 10, 1e-3) << c.name;
    }
}

TEST_F(EaseActionTest, clones_get_their_own_inner_action_and_keep_the_period) {
    EaseElasticOut* ease = EaseElasticOut::create(MoveBy::create(2, {1, 0}), 0.6f);
    auto* copy = dynamic_cast<EaseElasticOut*>(ease->clone());
    ASSERT_NE(copy, nullptr);
    // Two eases that shared one inner action would also share its target and progress, so the
    // clone needs a copy of its own.
    EXPECT_NE(copy->getInnerAction(), ease->getInnerAction());
    EXPECT_FLOAT_EQ(copy->getDuration(), 2.0f);
    EXPECT_FLOAT_EQ(copy->getPeriod(), 0.6f);
    auto* reversed = dynamic_cast<EaseElasticIn*>(ease->reverse());
    ASSERT_NE(reversed, nullptr);
    EXPECT_FLOAT_EQ(reversed->getPeriod(), 0.6f);
    // A period of 0 is not kept; the default of 0.3 takes its place.
    EXPECT_FLOAT_EQ(EaseElasticIn::create(MoveBy::create(1, {1, 0}), 0)->getPeriod(), 0.3f);
}

TEST_F(EaseActionTest, an_ease_needs_an_action_and_has_no_reverse_without_one_inside) {
    EXPECT_EQ(EaseSineIn::create(nullptr), nullptr);
    EXPECT_EQ(EaseElasticOut::create(nullptr, 0.3f), nullptr);
    // A move to a fixed point has no reverse of its own, since it does not say where it began, so
    // the ease around it returns null too.
    EXPECT_EQ(EaseBounceOut::create(MoveTo::create(1, {5, 5}))->reverse(), nullptr);
}

} // namespace
