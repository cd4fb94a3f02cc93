/*
 * Runs actions that wrap or combine other actions on a node and checks how they share out time,
 * end their parts and hold their counts. Each test builds a composite, hands it to start(), which
 * already gives the actions their update at time 0, and then steps time with frames(n), 0.25 s a
 * frame unless a second argument sets the step. Results are read from the values and stops a
 * recording action stores, from callbacks, or from the node's position. Expected numbers therefore
 * depend on the step size as much as on the durations.
 */
#include "ActionFixture.h"
#include "RecordingAction.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/Speed.h"

#include <string>
#include <vector>

namespace {

using namespace engine;

// Keeps recording actions alive past the frames' pool drains.
class CompositeActionTest : public ActionFixture {
protected:
    // The action goes into _kept so that a test can still read its updates and stops after the
    // node has finished with it.
    RecordingAction* recording(float duration) {
        RecordingAction* action = RecordingAction::create(duration);
        _kept.pushBack(action);
        return action;
    }
    CountingInstant* counting() {
        CountingInstant* action = CountingInstant::create();
        _kept.pushBack(action);
        return action;
    }
    // The entry is captured by value because the string passed in may be a temporary that is gone
    // before the callback runs. The log is captured as a bare pointer, so it must outlive the
    // frames that run the action.
    CallFunc* logging(std::vector<std::string>* log, const std::string& entry) {
        return CallFunc::create([log, entry] { log->push_back(entry); });
    }

private:
    Vector<Action*> _kept;
};

TEST_F(CompositeActionTest, a_sequence_splits_its_time_and_ends_each_action_exactly_once) {
    RecordingAction* first = recording(0.3f);
    RecordingAction* second = recording(0.4f);
    RecordingAction* third = recording(0.3f);
    Sequence* sequence = Sequence::create({first, second, third});
    EXPECT_FLOAT_EQ(sequence->getDuration(), 1.0f);
    start(sequence);
    frames(3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "done on the frame that reaches 1 s";

    // Frames at 0, 0.25, 0.5, 0.75 and 1 s, none on a boundary.
    EXPECT_EQ(first->updates.size(), 3u);
    // The first action owns 0 to 0.3 s, so it sees the frames at 0 and 0.25 s and is then closed
    // with 1 on the frame at 0.5 s, which makes three updates.
    EXPECT_NEAR(first->updates[1], 0.25f / 0.3f, 1e-5);
    EXPECT_EQ(second->updates.size(), 2u);
    // The second action starts at 0.3 s: at 0.5 s it is (0.5 - 0.3) / 0.4 = 0.5 through, and the
    // frame at 0.75 s closes it.
    EXPECT_NEAR(second->updates[0], 0.5f, 1e-5);
    EXPECT_EQ(third->updates.size(), 2u);
    // The third starts at 0.7 s, so the 0.75 s frame finds it only 0.05 s in.
    EXPECT_NEAR(third->updates[0], 0.05f / 0.3f, 1e-4);
    for (RecordingAction* action : {first, second, third}) {
        EXPECT_EQ(action->updates.back(), 1.0f);
        // The exact comparison with 1.0f counts endings, so a second final update, or one that
        // stops just short of 1, fails here.
        EXPECT_EQ(std::count(action->updates.begin(), action->updates.end(), 1.0f), 1);
        EXPECT_EQ(action->stops, 1);
    }
}

TEST_F(CompositeActionTest, instant_actions_in_a_sequence_fire_once_even_when_one_frame_covers_all) {
    std::vector<std::string> log;
    CountingInstant* opening = counting();
    start(Sequence::create(opening, logging(&log, "a"), DelayTime::create(0.1f), logging(&log, "b"),
                           DelayTime::create(0.1f), logging(&log, "c")));
    EXPECT_EQ(opening->updates, std::vector<float>{1.0f}) << "a leading instant fires on the first frame";
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    // One step of 5 s passes both 0.1 s delays, so "b" and "c" must fire in order within a single
    // frame. The further frames show that nothing fires again afterwards.
    frames(1, 5.0f);
    frames(3, 5.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(opening->updates.size(), 1u);
}

TEST_F(CompositeActionTest, a_repeat_ends_each_round_once_and_ends_on_time) {
    RecordingAction* round = recording(0.3f);
    Repeat* repeat = Repeat::create(round, 3);
    EXPECT_NEAR(repeat->getDuration(), 0.9f, 1e-6);
    start(repeat);
    // Three frames reach 0.75 s, short of 0.9 s, and the fourth passes it. The rounds end at 0.3,
    // 0.6 and 0.9 s and are closed by the frames at 0.5, 0.75 and 1 s, one each.
    frames(3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(round->stops, 3);
    EXPECT_EQ(std::count(round->updates.begin(), round->updates.end(), 1.0f), 3);
    // A last value of 1 shows that the time left over after 0.9 s did not begin a fourth round.
    EXPECT_EQ(round->updates.back(), 1.0f);
}

TEST_F(CompositeActionTest, nested_repeats_and_sequences_keep_their_counts_with_large_steps) {
    int calls = 0;
    node->setPosition(0, 0);
    start(Repeat::create(
        Sequence::create(MoveBy::create(0.5f, {10, 0}), CallFunc::create([&calls] { ++calls; })), 3));
    // A step of 0.7 s completes one 0.5 s round and carries 0.2 s into the next: 10 + 10 * 0.2 /
    // 0.5 = 14. The 10 s step then finishes the other two rounds and must stop at 30.
    frames(1, 0.7f);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->getPositionX(), 14, 1e-3);
    frames(1, 10.0f);
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);

    int instantCalls = 0;
    // The repeated action takes no time, so all four rounds are over within start() and no frame
    // is needed.
    start(Repeat::create(CallFunc::create([&instantCalls] { ++instantCalls; }), 4));
    EXPECT_EQ(instantCalls, 4);
}

TEST_F(CompositeActionTest, repeat_forever_keeps_going_and_carries_time_over_rounds) {
    node->setPosition(0, 0);
    Action* forever = RepeatForever::create(MoveBy::create(0.5f, {10, 0}));
    start(forever);
    // 40 frames make 10 s, or 20 rounds of 10 points each. Time lost at the joins between rounds
    // would show up as a shorter distance.
    frames(40);
    EXPECT_NEAR(node->getPositionX(), 200, 1e-2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    int ticks = 0;
    Node* clock = Node::create();
    root->addChild(clock);
    // This one runs on a second node, so the running count of the fixture's node still speaks for
    // the move alone. A delay of 0.125 s is exact in binary, so adding it up leaves no rounding
    // error to cost a tick.
    start(RepeatForever::create(Sequence::create(DelayTime::create(0.125f), CallFunc::create([&ticks] { ++ticks; }))),
          clock);
    frames(9, 1.0f);
    EXPECT_EQ(ticks, 72) << "9 s hold 72 rounds of 0.125 s";
    node->stopAction(forever);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, speed_scales_the_inner_step_and_can_change_while_running) {
    node->setPosition(0, 0);
    Speed* fast = Speed::create(MoveBy::create(1, {100, 0}), 2);
    start(fast);
    // One 0.25 s frame at speed 2 is 0.5 s of the inner move, hence 50. At speed 0.5, two frames
    // add another 0.25 s, hence 75.
    frames(1);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    fast->setSpeed(0.5f);
    frames(2);
    EXPECT_NEAR(node->getPositionX(), 75, 1e-3);
    // A negative speed becomes 0, which holds the move in place instead of running it backwards.
    fast->setSpeed(-3);
    EXPECT_EQ(fast->getSpeed(), 0.0f);
    frames(2);
    EXPECT_NEAR(node->getPositionX(), 75, 1e-3);
    // Speed 4 turns one frame into a full second although only 0.25 s of the move is left, so the
    // position must stop at 100 and the action end.
    fast->setSpeed(4);
    frames(1);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, a_spawn_lasts_its_longest_action_and_ends_each_at_its_own_time) {
    RecordingAction* shorter = recording(0.5f);
    RecordingAction* longer = recording(1.0f);
    Spawn* spawn = Spawn::create(shorter, longer);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    start(spawn);
    frames(2);
    // The shorter action reaches 1 at 0.5 s and is stopped there while the spawn goes on; its
    // update count stays at three through the later frames.
    EXPECT_EQ(shorter->updates, (std::vector<float>{0, 0.5f, 1}));
    EXPECT_EQ(shorter->stops, 1);
    EXPECT_EQ(longer->stops, 0);
    frames(2);
    EXPECT_EQ(shorter->updates.size(), 3u);
    EXPECT_EQ(longer->updates, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(longer->stops, 1);

    RecordingAction* twice = recording(1);
    // The same object cannot fill two places in a spawn, since both would share one target and one
    // progress.
    EXPECT_EQ(Spawn::create(twice, twice), nullptr);
}

TEST_F(CompositeActionTest, composites_refuse_null_actions) {
    // The cast gives the null the type of an action pointer, so it is passed as an ordinary list
    // member. One null makes the whole composite null.
    EXPECT_EQ(Sequence::create(MoveBy::create(1, {1, 1}), static_cast<FiniteTimeAction*>(nullptr)), nullptr);
    EXPECT_EQ(Spawn::create({nullptr}), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(Speed::create(nullptr, 1), nullptr);
}

TEST_F(CompositeActionTest, a_sequence_retains_what_it_is_given_and_clones_only_when_asked) {
    RecordingAction* step = recording(1);
    Sequence* sequence = Sequence::create({step});
    EXPECT_EQ(sequence->getActions().at(0), step);
    Sequence* copy = sequence->clone();
    // Stops the test if the clone shares its action with the original, as the check on the
    // untouched step would then mean nothing.
    ASSERT_NE(copy->getActions().at(0), step);
    EXPECT_EQ(copy->getActions().at(0)->getDuration(), 1.0f);
    start(copy);
    frames(4);
    EXPECT_TRUE(step->updates.empty()) << "running the clone leaves the original untouched";
}

TEST_F(CompositeActionTest, reversing_a_sequence_reverses_the_order) {
    node->setPosition(0, 0);
    Sequence* forward = Sequence::create(MoveBy::create(1, {100, 0}), MoveBy::create(1, {0, 100}));
    Sequence* backward = forward->reverse();
    ASSERT_NE(backward, nullptr);
    start(Sequence::create(forward, backward));
    // Forward takes 2 s and ends at (100, 100). The third second undoes the upward move, leaving
    // (100, 0), and the fourth brings the node back to the start.
    frames(12);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3) << "at 3 s the up move has been undone first";
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
    frames(4);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3);
    // Removing a node cannot be undone, so one part without a reverse leaves the whole sequence
    // without one.
    EXPECT_EQ(Sequence::create(MoveBy::create(1, {1, 1}), RemoveSelf::create())->reverse(), nullptr);
}

TEST_F(CompositeActionTest, remove_self_in_a_sequence_ends_the_sequence_with_the_node) {
    std::vector<std::string> log;
    bool sawNode = false;
    Node* doomed = Node::create();
    root->addChild(doomed);
    // The callback compares the target with a pointer captured by value. After the removal at 0.5
    // s the test no longer follows that pointer and looks only at the root's children.
    start(Sequence::create(CallFuncN::create([&sawNode, doomed](Node* target) { sawNode = target == doomed; }),
                           DelayTime::create(0.5f), RemoveSelf::create(), logging(&log, "after removal")),
          doomed);
    EXPECT_TRUE(sawNode);
    frames(4);
    EXPECT_EQ(root->getChildrenCount(), 1u) << "only the fixture's node is left";
    EXPECT_TRUE(log.empty()) << "cleanup stopped the rest of the sequence";
}

TEST_F(CompositeActionTest, stopping_a_sequence_mid_way_stops_only_the_running_action) {
    RecordingAction* done = recording(0.5f);
    RecordingAction* running = recording(0.5f);
    RecordingAction* waiting = recording(0.5f);
    Action* sequence = Sequence::create(done, running, waiting);
    start(sequence);
    // At 0.75 s the first action has ended by itself, the second is halfway and the third has not
    // begun. Stopping must reach the second only, without a second stop for the first.
    frames(3);
    node->stopAction(sequence);
    EXPECT_EQ(done->stops, 1);
    EXPECT_EQ(running->stops, 1);
    EXPECT_EQ(running->getTarget(), nullptr);
    EXPECT_EQ(waiting->stops, 0);
    EXPECT_TRUE(waiting->updates.empty());
}

} // namespace
