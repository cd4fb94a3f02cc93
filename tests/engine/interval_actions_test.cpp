/*
 * Checks actions that change a node over time, by comparing the node's values with worked-out
 * numbers at known points. A frame of the fixture advances a quarter of a second, so a one-second
 * action takes four frames once it has started. Small probe functions turn position, scale,
 * rotation, opacity, colour or visibility into a list of floats, which lets tables of cases share
 * one comparison. Further tests cover reversing, cloning, stopping and pausing.
 */
#include "ActionFixture.h"

#include "engine/actions/BezierBy.h"
#include "engine/actions/BezierTo.h"
#include "engine/actions/Blink.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/OrbitCamera.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintBy.h"
#include "engine/actions/TintTo.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;

using Values = std::vector<float>;

Values position(Node* n) { return {n->getPositionX(), n->getPositionY()}; }
// ScaleBy multiplies the starting scale: x goes from 1.5 to 1.5 * 2 = 3, and a quarter of the way
// it reads 1.5 + 0.25 * 1.5 = 1.875.
Values scale(Node* n) { return {n->getScaleX(), n->getScaleY()}; }
// The plain 2-D angle is the z value. Angles are not wrapped to 0 to 360: turning from 10 to 350
// goes back by 20 and reads -10 at the end.
Values rotation(Node* n) {
    const Vec3 r = n->getRotation3D();
    return {r.x, r.y, r.z};
}
// Opacity is a whole number, so expected values are rounded: a quarter of a fade-in is 63.75 and
// reads 64, half is 127.5 and reads 128.
Values opacity(Node* n) { return {static_cast<float>(n->getOpacity())}; }
Values color(Node* n) {
    const Color3B c = n->getColor();
    return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
}
// Two blinks in 1 s last 0.5 s each. At 0.25 the hidden half of the first begins, at 0.5 the
// second blink shows the node again, and at 1 the visibility from before is back.
Values visible(Node* n) { return {n->isVisible() ? 1.0f : 0.0f}; }

struct IntervalCase {
    std::string name;
    // Runs before the action starts, since the action takes its starting values from the node at
    // that point.
    std::function<void(Node*)> prepare;
    // A factory and not a finished action, so that the action is created just before it runs and
    // need not be kept alive through the frames of earlier cases.
    std::function<Action*()> make;
    std::function<Values(Node*)> probe;
    // At progress 0, 0.25, 0.5 and 1 of a 1 s action.
    std::vector<Values> expected;
};

class IntervalActionTest : public ActionFixture {
protected:
    void expectValues(const Values& actual, const Values& expected, const std::string& what) {
        // Stops this helper before the loop could read past the shorter list; the calling test
        // itself carries on.
        ASSERT_EQ(actual.size(), expected.size()) << what;
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i], expected[i], 1e-3f) << what << " value " << i;
        }
    }
};

TEST_F(IntervalActionTest, each_action_shows_its_value_at_the_start_the_middle_and_the_end) {
    const auto at = [](float x, float y) { return [x, y](Node* n) { n->setPosition(x, y); }; };
    const auto none = [](Node*) {};
    // A jump adds a parabola to the straight path. With two hops of height 40, progress 0.25 is
    // the top of the first hop, so y is 40; with one hop it is 4 * 0.25 * 0.75 * 40 = 30, plus the
    // starting 10. The Bezier points are two control points and the end, relative to the start for
    // BezierBy: at 0.25 x is 3 * 0.75 * 0.0625 * 100 + 0.015625 * 100 = 15.625.
    const std::vector<IntervalCase> cases = {
        {"MoveTo", at(10, 20), [] { return MoveTo::create(1, {110, -20}); }, position,
         {{10, 20}, {35, 10}, {60, 0}, {110, -20}}},
        {"MoveBy", at(10, 20), [] { return MoveBy::create(1, {100, 50}); }, position,
         {{10, 20}, {35, 32.5f}, {60, 45}, {110, 70}}},
        {"JumpBy two hops", at(0, 0), [] { return JumpBy::create(1, {100, 0}, 40, 2); }, position,
         {{0, 0}, {25, 40}, {50, 0}, {100, 0}}},
        {"JumpTo one hop", at(0, 10), [] { return JumpTo::create(1, {100, 10}, 40, 1); }, position,
         {{0, 10}, {25, 40}, {50, 50}, {100, 10}}},
        {"BezierBy", at(0, 0), [] { return BezierBy::create(1, {{0, 100}, {100, 100}, {100, 0}}); }, position,
         {{0, 0}, {15.625f, 56.25f}, {50, 75}, {100, 0}}},
        {"BezierTo", at(100, 100),
         [] { return BezierTo::create(1, {{100, 200}, {200, 200}, {200, 100}}); }, position,
         {{100, 100}, {115.625f, 156.25f}, {150, 175}, {200, 100}}},
        {"ScaleTo uniform", none, [] { return ScaleTo::create(1, 3); }, scale, {{1, 1}, {1.5f, 1.5f}, {2, 2}, {3, 3}}},
        {"ScaleTo x and y", none, [] { return ScaleTo::create(1, 1, 0); }, scale, {{1, 1}, {1, 0.75f}, {1, 0.5f}, {1, 0}}},
        {"ScaleTo three axes, z ignored", none, [] { return ScaleTo::create(1, 2, 0, 7); }, scale,
         {{1, 1}, {1.25f, 0.75f}, {1.5f, 0.5f}, {2, 0}}},
        {"ScaleBy", [](Node* n) { n->setScale(1.5f, 2); }, [] { return ScaleBy::create(1, 2, 0.5f); }, scale,
         {{1.5f, 2}, {1.875f, 1.75f}, {2.25f, 1.5f}, {3, 1}}},
        {"RotateTo takes the short way", [](Node* n) { n->setRotation(10); }, [] { return RotateTo::create(1, 350.0f); },
         rotation, {{0, 0, 10}, {0, 0, 5}, {0, 0, 0}, {0, 0, -10}}},
        {"RotateTo in 3-D", none, [] { return RotateTo::create(1, Vec3(0, 90, -40)); }, rotation,
         {{0, 0, 0}, {0, 22.5f, -10}, {0, 45, -20}, {0, 90, -40}}},
        {"RotateBy in 2-D leaves x and y alone", [](Node* n) { n->setRotation3D({20, 0, 30}); },
         [] { return RotateBy::create(1, 90.0f); }, rotation, {{20, 0, 30}, {20, 0, 52.5f}, {20, 0, 75}, {20, 0, 120}}},
        {"RotateBy in 3-D", none, [] { return RotateBy::create(1, Vec3(0, 180, 0)); }, rotation,
         {{0, 0, 0}, {0, 45, 0}, {0, 90, 0}, {0, 180, 0}}},
        {"FadeTo", none, [] { return FadeTo::create(1, 55); }, opacity, {{255}, {205}, {155}, {55}}},
        {"FadeIn rounds to nearest", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(1); }, opacity,
         {{0}, {64}, {128}, {255}}},
        {"FadeOut", none, [] { return FadeOut::create(1); }, opacity, {{255}, {191}, {128}, {0}}},
        {"TintTo", none, [] { return TintTo::create(1, 0, 0, 255); }, color,
         {{255, 255, 255}, {191, 191, 255}, {128, 128, 255}, {0, 0, 255}}},
        {"TintBy", [](Node* n) { n->setColor({200, 100, 50}); }, [] { return TintBy::create(1, -100, 50, -80); },
         color, {{200, 100, 50}, {175, 113, 30}, {150, 125, 10}, {100, 150, 0}}},
        {"OrbitCamera turns about the vertical axis", [](Node* n) { n->setRotation(15); },
         [] { return OrbitCamera::create(1, 1, 0, 0, 90, 0, 20); }, rotation,
         {{0, 0, 15}, {5, 22.5f, 15}, {10, 45, 15}, {20, 90, 15}}},
        {"Blink shows the first half of each blink", none, [] { return Blink::create(1, 2); }, visible,
         {{1}, {0}, {1}, {1}}},
        {"DelayTime changes nothing", at(5, 5), [] { return DelayTime::create(1); }, position,
         {{5, 5}, {5, 5}, {5, 5}, {5, 5}}},
    };
    for (const IntervalCase& c : cases) {
        Node* target = Node::create();
        root->addChild(target);
        c.prepare(target);
        // Starting puts the action at progress 0; the 1, 1 and 2 frames that follow take it to
        // 0.25, 0.5 and 1.
        start(c.make(), target);
        expectValues(c.probe(target), c.expected[0], c.name + " at 0");
        frames(1);
        expectValues(c.probe(target), c.expected[1], c.name + " at 0.25");
        frames(1);
        expectValues(c.probe(target), c.expected[2], c.name + " at 0.5");
        frames(2);
        expectValues(c.probe(target), c.expected[3], c.name + " at 1");
        EXPECT_EQ(target->getNumberOfRunningActions(), 0u) << c.name << " is done at its end";
        // Takes the finished node off the stage so that the cases do not pile up under the root.
        target->removeFromParent();
    }
}

TEST_F(IntervalActionTest, relative_moves_on_one_node_add_up_and_follow_outside_moves) {
    node->setPosition(0, 0);
    node->runAction(MoveBy::create(1, {100, 0}));
    node->runAction(MoveBy::create(1, {0, 50}));
    start(JumpBy::create(1, {0, 0}, 10, 1));
    frames(2);
    // Game code moves the node mid-way; the moves carry on from there.
    node->setPosition(node->getPosition() + Vec2(7, 0));
    frames(2);
    EXPECT_NEAR(node->getPositionX(), 107, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
}

// The end is the starting angle plus the short turn, not the requested number. From 350 to 10 the
// turn is +20 and ends at 370; from 720 to 45 it is +45 and ends at 765.
TEST_F(IntervalActionTest, rotate_to_turns_at_most_half_a_circle) {
    struct Case {
        float from, to, end;
    };
    const std::vector<Case> cases = {
        {10, 350, -10}, {350, 10, 370}, {0, 90, 90}, {-170, 170, -190}, {720, 45, 765}, {0, -270, 90},
    };
    for (const Case& c : cases) {
        node->setRotation(c.from);
        start(RotateTo::create(1, c.to));
        frames(4);
        EXPECT_NEAR(node->getRotation(), c.end, 1e-3) << c.from << " to " << c.to;
    }
}

TEST_F(IntervalActionTest, a_quarter_orbit_turns_the_node_edge_on) {
    node->setContentSize({100, 50});
    start(OrbitCamera::create(1, 1, 0, 0, 90, 0, 0));
    frames(4);
    // The a entry carries the node's width on screen, which shrinks with the cosine of the turn: 0
    // at 90 degrees and 1 again at 360.
    EXPECT_NEAR(node->getNodeToParentTransform().a, 0.0f, 1e-5);
    // The face comes back over 270 to 360, or by the reverse turn.
    const std::vector<std::function<Action*()>> turnsBack = {
        [] { return OrbitCamera::create(1, 1, 0, 270, 90, 0, 0); },
        [] { return OrbitCamera::create(1, 1, 0, 0, 90, 0, 0)->reverse(); },
    };
    for (const auto& turnBack : turnsBack) {
        // With a duration of 0 the orbit is at its end as soon as it starts, so both ways back
        // begin from the same edge-on pose.
        start(OrbitCamera::create(0, 1, 0, 0, 90, 0, 0));
        EXPECT_NEAR(node->getNodeToParentTransform().a, 0.0f, 1e-5);
        start(turnBack());
        frames(4);
        EXPECT_NEAR(node->getNodeToParentTransform().a, 1.0f, 1e-5);
    }
}

TEST_F(IntervalActionTest, reversing_a_by_action_brings_the_node_back) {
    struct Case {
        std::string name;
        std::function<FiniteTimeAction*()> make;
        std::function<Values(Node*)> probe;
    };
    const std::vector<Case> cases = {
        {"MoveBy", [] { return MoveBy::create(1, {30, -40}); }, position},
        {"JumpBy", [] { return JumpBy::create(1, {30, 0}, 20, 3); }, position},
        {"BezierBy", [] { return BezierBy::create(1, {{0, 50}, {40, 60}, {80, -10}}); }, position},
        {"ScaleBy", [] { return ScaleBy::create(1, 2, 4); }, scale},
        {"RotateBy 2-D", [] { return RotateBy::create(1, 135.0f); }, rotation},
        {"RotateBy 3-D", [] { return RotateBy::create(1, Vec3(30, 60, 90)); }, rotation},
        {"TintBy", [] { return TintBy::create(1, -60, 20, -90); }, color},
    };
    for (const Case& c : cases) {
        Node* target = Node::create();
        root->addChild(target);
        // Position, scale and colour differ from a new node's, so falling back to defaults would
        // not pass as coming back. The colours leave room for the tint: 100 - 60, 120 + 20 and 140
        // - 90 all stay within 0 to 255.
        target->setPosition(10, 20);
        target->setScale(1.5f);
        target->setColor({100, 120, 140});
        const Values before = c.probe(target);
        FiniteTimeAction* forward = c.make();
        // Taken before the forward action has run, so the reverse can rest on the settings alone
        // and not on anything learned from the target.
        FiniteTimeAction* backward = forward->reverse();
        ASSERT_NE(backward, nullptr) << c.name;
        start(Sequence::create(forward, backward), target);
        // Four frames for the way out and four for the way back.
        frames(8);
        const Values after = c.probe(target);
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_NEAR(after[i], before[i], 1e-3f) << c.name << " value " << i;
        }
        target->removeFromParent();
    }
}

TEST_F(IntervalActionTest, actions_to_a_value_have_no_reverse) {
    const std::vector<Action*> actions = {
        MoveTo::create(1, {1, 1}), JumpTo::create(1, {1, 1}, 1, 1),
        BezierTo::create(1, {{0, 1}, {1, 1}, {1, 0}}), ScaleTo::create(1, 2),
        RotateTo::create(1, 45.0f), FadeTo::create(1, 10), TintTo::create(1, Color3B::RED),
    };
    for (Action* action : actions) {
        EXPECT_EQ(action->reverse(), nullptr);
    }
    // Undoing a scale by 0 would need a factor of 1 / 0, so there is no reverse.
    EXPECT_EQ(ScaleBy::create(1, 0)->reverse(), nullptr);
    // The cast gives null both for a missing reverse and for one of another type, so this checks
    // the two at once.
    EXPECT_NE(dynamic_cast<FadeOut*>(FadeIn::create(1)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<FadeIn*>(FadeOut::create(1)->reverse()), nullptr);
}

TEST_F(IntervalActionTest, a_clone_has_the_settings_and_runs_on_its_own) {
    MoveBy* original = MoveBy::create(1, {100, 0});
    MoveBy* copy = original->clone();
    ASSERT_NE(copy, original);
    // Both need a reference: the clone waits several frames before it starts, and the original is
    // still asked for its target after it has ended.
    original->retain();
    copy->retain();
    EXPECT_EQ(copy->getDuration(), 1.0f);
    EXPECT_EQ(copy->getDelta(), Vec2(100, 0));
    Node* other = Node::create();
    root->addChild(other);
    other->setPosition(0, 500);
    node->runAction(original);
    frames(3);
    // Started three frames after the original, so by the end the original has passed its fourth
    // quarter while the clone has done two.
    start(copy, other);
    frames(2);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3) << "the original ended on its own time";
    EXPECT_NEAR(other->getPositionX(), 50, 1e-3) << "the clone is half-way";
    EXPECT_NEAR(other->getPositionY(), 500, 1e-3);
    // A finished action lets go of its target; the clone is still running and keeps its own.
    EXPECT_EQ(original->getTarget(), nullptr);
    EXPECT_EQ(copy->getTarget(), other);
    original->release();
    copy->release();
}

TEST_F(IntervalActionTest, a_stopped_blink_gives_back_the_visibility_it_found) {
    // From visible, the node must reappear when the blink stops; from hidden, stopping must not
    // force it to show.
    for (bool startVisible : {true, false}) {
        node->setVisible(startVisible);
        Action* blink = Blink::create(1, 2);
        start(blink);
        frames(1);
        EXPECT_FALSE(node->isVisible()) << "second half of the first blink";
        node->stopAction(blink);
        EXPECT_EQ(node->isVisible(), startVisible);
    }
}

TEST_F(IntervalActionTest, actions_wait_while_their_node_is_off_stage_or_paused) {
    Node* offStage = Node::create();
    // No parent holds the node yet, so this reference keeps it alive until the root has taken it
    // over.
    offStage->retain();
    offStage->runAction(MoveBy::create(1, {100, 0}));
    // Enough frames to finish the move if it were running.
    frames(4);
    EXPECT_EQ(offStage->getPositionX(), 0.0f);
    root->addChild(offStage);
    offStage->release();
    // The first of these frames just begins the action at progress 0; the other two make half a
    // second, hence 50.
    frames(3);
    EXPECT_NEAR(offStage->getPositionX(), 50, 1e-3) << "starts counting when it enters";

    offStage->pause();
    frames(4);
    EXPECT_NEAR(offStage->getPositionX(), 50, 1e-3);
    offStage->resume();
    // The half left over from before the pause takes two frames, so the paused frames were not
    // counted.
    frames(2);
    EXPECT_NEAR(offStage->getPositionX(), 100, 1e-3);
}

} // namespace
