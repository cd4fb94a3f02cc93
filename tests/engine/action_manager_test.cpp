/*
 * Drives the action manager with fixed frames through the director's main loop and checks when
 * actions step, stop and leave. RecordingAction logs every progress value and stop, so most
 * expectations compare whole sequences. The first step of an interval action shows progress 0
 * whatever the frame's length, so one second takes five frames here. Frames drain the autorelease
 * pool, so a test that reads an action after a frame may have removed it retains it first.
 */
#include "RecordingAction.h"

#include "engine/actions/ActionManager.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::ActionManager;
using engine::Director;
using engine::Node;

// A quarter is exact in binary, so the summed progress values can be compared for equality.
constexpr float kFrame = 0.25f;

class ActionManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        director = Director::getInstance();
        manager = director->getActionManager();
        node = Node::create();
        other = Node::create();
        node->retain();
        other->retain();
    }
    void TearDown() override {
        // The nodes are released while the director and its manager still exist, since actions may
        // still be running on them.
        node->release();
        other->release();
        Director::destroyInstance();
    }

    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            director->mainLoop(kFrame);
        }
    }

    Director* director = nullptr;
    ActionManager* manager = nullptr;
    // Held by the fixture: frames drain the pool.
    Node* node = nullptr;
    // A second target, to show that pausing, tag lookup and a refused second add concern one
    // target only.
    Node* other = nullptr;
};

TEST_F(ActionManagerTest, interval_progress_starts_at_zero_and_ends_with_one_stop) {
    auto* action = RecordingAction::create(1.0f);
    action->retain();
    manager->addAction(action, node, false);
    EXPECT_EQ(action->getTarget(), node);
    // Five frames take the progress from 0 to 1; the sixth shows that a finished action gets no
    // further update or stop.
    runFrames(6);
    EXPECT_EQ(action->updates, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(action->stops, 1);
    // Stopping clears the target but leaves the original target readable.
    EXPECT_EQ(action->getTarget(), nullptr);
    EXPECT_EQ(action->getOriginalTarget(), node);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 0u);
    // The manager's reference is gone: only the test's remains.
    EXPECT_EQ(action->getReferenceCount(), 1u);
    action->release();
}

TEST_F(ActionManagerTest, zero_duration_and_instant_actions_finish_on_their_first_step) {
    auto* zero = RecordingAction::create(0.0f);
    auto* instant = CountingInstant::create();
    zero->retain();
    instant->retain();
    manager->addAction(zero, node, false);
    manager->addAction(instant, node, false);
    // Having no duration does not make an action done before it has been stepped; its single
    // update then goes straight to 1, without a 0 first.
    EXPECT_FALSE(zero->isDone());
    EXPECT_FALSE(instant->isDone());
    runFrames(3);
    EXPECT_EQ(zero->updates, std::vector<float>{1.0f});
    EXPECT_EQ(instant->updates, std::vector<float>{1.0f});
    EXPECT_EQ(manager->getNumberOfRunningActions(), 0u);
    zero->release();
    instant->release();
}

TEST_F(ActionManagerTest, interval_progress_is_clamped_and_ignores_negative_frames) {
    auto* action = RecordingAction::create(2.0f);
    action->startWithTarget(node);
    // The first step only starts the clock, so its 0.3 is dropped. The -1 counts as no time and
    // repeats 0, then 1 of 2 seconds gives 0.5, and 6 of 2 seconds is cut to 1.
    for (float dt : {0.3f, -1.0f, 1.0f, 5.0f}) {
        action->step(dt);
    }
    EXPECT_EQ(action->updates, (std::vector<float>{0.0f, 0.0f, 0.5f, 1.0f}));
    EXPECT_TRUE(action->isDone());
    // Starting again begins from zero.
    action->startWithTarget(node);
    EXPECT_FALSE(action->isDone());
    // Again the first step after a start gives 0, not 0.5.
    action->step(1.0f);
    EXPECT_EQ(action->updates.back(), 0.0f);
}

TEST_F(ActionManagerTest, a_paused_target_stands_still_and_resumes_where_it_was) {
    auto* held = RecordingAction::create(1.0f);
    auto* free = RecordingAction::create(1.0f);
    manager->addAction(held, node, false);
    manager->addAction(free, other, false);
    runFrames(1);
    manager->pauseTarget(node);
    // During these two frames the free action moves on to 0.5 while the held one keeps its single
    // update. After resuming, the held one shows 0.25 and not 0.75, so paused time is not made up.
    runFrames(2);
    EXPECT_EQ(held->updates.size(), 1u);
    EXPECT_EQ(free->updates.size(), 3u);
    manager->resumeTarget(node);
    runFrames(1);
    EXPECT_EQ(held->updates, (std::vector<float>{0.0f, 0.25f}));
}

TEST_F(ActionManagerTest, pausing_a_target_without_actions_makes_later_ones_start_paused) {
    // The pause is remembered for a target the manager has no actions for yet.
    manager->pauseTarget(node);
    auto* action = RecordingAction::create(1.0f);
    manager->addAction(action, node, false);
    runFrames(2);
    EXPECT_TRUE(action->updates.empty());
    EXPECT_TRUE(manager->isTargetPaused(node));
    // Removing the target's actions also clears its paused state.
    manager->removeAllActionsFromTarget(node);
    EXPECT_FALSE(manager->isTargetPaused(node));
}

TEST_F(ActionManagerTest, tags_find_and_remove_the_first_match) {
    auto* first = RecordingAction::create(1.0f);
    auto* second = RecordingAction::create(1.0f);
    auto* untagged = RecordingAction::create(1.0f);
    first->setTag(7);
    second->setTag(7);
    manager->addAction(first, node, false);
    manager->addAction(second, node, false);
    manager->addAction(untagged, node, false);
    EXPECT_EQ(manager->getActionByTag(7, node), first);
    EXPECT_EQ(manager->getActionByTag(7, other), nullptr);
    // The invalid tag finds nothing, although an untagged action is running on this node.
    EXPECT_EQ(manager->getActionByTag(engine::Action::INVALID_TAG, node), nullptr);
    manager->removeActionByTag(7, node);
    EXPECT_EQ(first->stops, 1);
    EXPECT_EQ(manager->getActionByTag(7, node), second);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 2u);
    // Three actions became two when the first match was removed; this takes the remaining tagged
    // one and leaves the untagged one.
    manager->removeAllActionsByTag(7, node);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 1u);
}

TEST_F(ActionManagerTest, refuses_null_arguments_and_an_action_already_running) {
    auto* action = RecordingAction::create(1.0f);
    manager->addAction(nullptr, node, false);
    manager->addAction(action, nullptr, false);
    EXPECT_EQ(manager->getNumberOfRunningActions(), 0u);
    manager->addAction(action, node, false);
    // A running action cannot be given to a second target: the call is ignored and the first
    // target stays.
    manager->addAction(action, other, false);
    EXPECT_EQ(manager->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(action->getTarget(), node);
}

// What an action does from inside its own update, and what must hold after.
struct ReentryCase {
    const char* name;
    std::function<void(ActionManager*, Node* target, RecordingAction* self, RecordingAction* sibling)> during;
    // Counted over all targets. Both actions last ten seconds, so only the case's own call can
    // change the number from 2.
    size_t runningAfterFrame;
    // A nonzero value also tells the test that the sibling was removed before its turn and must
    // have no updates.
    int siblingStops;
};

// Makes googletest print a case by its name.
void PrintTo(const ReentryCase& param, std::ostream* out) {
    *out << param.name;
}

class ActionManagerReentryTest : public ActionManagerTest, public ::testing::WithParamInterface<ReentryCase> {};

TEST_P(ActionManagerReentryTest, changes_from_inside_a_step_are_safe) {
    const ReentryCase& param = GetParam();
    RecordingAction* sibling = RecordingAction::create(10.0f);
    sibling->retain();
    // Limits the change to the first update, so an action still running in the second frame does
    // not repeat it.
    bool done = false;
    // The lambda captures this variable by reference, so it sees the action assigned below by the
    // time it is called.
    RecordingAction* self = nullptr;
    self = RecordingAction::create(10.0f, [&](float) {
        if (!done) {
            done = true;
            param.during(manager, node, self, sibling);
        }
    });
    // A case may remove this action while its own update is running, so the test holds a reference
    // of its own.
    self->retain();
    manager->addAction(self, node, false);
    // Added second, so it is stepped after the acting one and can be removed before its turn.
    manager->addAction(sibling, node, false);
    runFrames(1);
    EXPECT_EQ(manager->getNumberOfRunningActions(), param.runningAfterFrame) << param.name;
    EXPECT_EQ(sibling->stops, param.siblingStops) << param.name;
    // A sibling removed before its turn was not stepped in that frame.
    EXPECT_EQ(sibling->updates.size(), param.siblingStops ? 0u : 1u) << param.name;
    // One more frame shows that the manager still runs after the change.
    runFrames(1);
    self->release();
    sibling->release();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActionManagerReentryTest,
    ::testing::Values(
        ReentryCase{"removes itself", [](ActionManager* m, Node*, RecordingAction* self,
                                         RecordingAction*) { m->removeAction(self); },
                    1, 0},
        ReentryCase{"removes its sibling", [](ActionManager* m, Node*, RecordingAction*,
                                              RecordingAction* sibling) { m->removeAction(sibling); },
                    1, 1},
        ReentryCase{"removes every action of its target",
                    [](ActionManager* m, Node* target, RecordingAction*, RecordingAction*) {
                        m->removeAllActionsFromTarget(target);
                    },
                    0, 1},
        ReentryCase{"adds an action to its own target",
                    [](ActionManager* m, Node* target, RecordingAction*, RecordingAction*) {
                        m->addAction(RecordingAction::create(10.0f), target, false);
                    },
                    3, 0}),
    [](const auto& info) {
        // Googletest allows only letters, digits and underscores in these names, so the spaces are
        // replaced.
        std::string name = info.param.name;
        for (char& c : name) {
            if (c == ' ') {
                c = '_';
            }
        }
        return name;
    });

TEST_F(ActionManagerTest, an_action_added_during_a_frame_first_steps_in_the_next) {
    // Not retained: the manager receives it during the first frame's update, before that frame
    // drains the pool.
    RecordingAction* late = RecordingAction::create(1.0f);
    manager->addAction(RecordingAction::create(1.0f, [&](float t) {
                           if (t == 0.0f) {
                               manager->addAction(late, other, false);
                           }
                       }),
                       node, false);
    runFrames(1);
    EXPECT_TRUE(late->updates.empty());
    runFrames(1);
    EXPECT_EQ(late->updates, std::vector<float>{0.0f});
}

TEST_F(ActionManagerTest, removing_its_target_from_the_tree_during_a_step_drops_the_target_safely) {
    Node* parent = Node::create();
    parent->retain();
    // Makes the parent a running node without a scene, so that the child added next runs its
    // actions.
    parent->onEnter();
    Node* child = Node::create();
    parent->addChild(child);
    RecordingAction* sibling = RecordingAction::create(1.0f);
    sibling->retain();
    // Leaving the tree must end both of the child's actions. This callback is therefore not called
    // again in the second frame, when the child may already be freed.
    child->runAction(RecordingAction::create(1.0f, [&](float) { child->removeFromParent(); }));
    child->runAction(sibling);
    // The frame's drain may free the child: the parent held its last reference.
    runFrames(2);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(sibling->stops, 1);
    EXPECT_TRUE(sibling->updates.empty());
    EXPECT_EQ(manager->getNumberOfRunningActions(), 0u);
    sibling->release();
    parent->release();
}

} // namespace
