/*
 * Checks actions that finish at once: hiding, showing, flipping, placing, calling a function and
 * removing a node. The fixture supplies the scene root, a ready node and the calls that start an
 * action and run frames. Tests start an action and look at the node straight away, then check what
 * its reverse does or that it has none.
 */
#include "ActionFixture.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/FlipX.h"
#include "engine/actions/FlipY.h"
#include "engine/actions/Hide.h"
#include "engine/actions/Place.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Show.h"
#include "engine/actions/ToggleVisibility.h"
#include "engine/nodes/Sprite.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;

class InstantActionTest : public ActionFixture {};

TEST_F(InstantActionTest, each_instant_changes_its_node_on_the_first_frame_and_its_reverse_undoes_it) {
    struct Case {
        std::string name;
        std::function<ActionInstant*()> make;
        // Has to be false before the action runs, or the check after it would prove nothing.
        std::function<bool(Sprite*)> changed;
    };
    const std::vector<Case> cases = {
        {"Hide", Hide::create, [](Sprite* s) { return !s->isVisible(); }},
        {"Show", Show::create, [](Sprite* s) { return s->isVisible(); }},
        {"ToggleVisibility", ToggleVisibility::create, [](Sprite* s) { return !s->isVisible(); }},
        {"FlipX", [] { return FlipX::create(true); }, [](Sprite* s) { return s->isFlippedX(); }},
        {"FlipY", [] { return FlipY::create(true); }, [](Sprite* s) { return s->isFlippedY(); }},
    };
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::create();
        root->addChild(sprite);
        // Show is checked from hidden, the others from the defaults.
        sprite->setVisible(c.name != "Show");
        ActionInstant* action = c.make();
        ActionInstant* undo = action->reverse();
        ASSERT_NE(undo, nullptr) << c.name;
        // Nothing else holds the reverse while the first action runs, so it needs a reference of
        // its own until it has been started.
        undo->retain();
        start(action, sprite);
        EXPECT_TRUE(c.changed(sprite)) << c.name;
        // The action is already finished and off the node's list, with no further frames run.
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u) << c.name;
        start(undo, sprite);
        undo->release();
        EXPECT_FALSE(c.changed(sprite)) << c.name << " reversed";
    }
}

TEST_F(InstantActionTest, place_and_calls_act_on_the_node_they_run_on) {
    int calls = 0;
    Node* seen = nullptr;
    start(Place::create({12, 34}));
    EXPECT_EQ(node->getPosition(), Vec2(12, 34));
    start(CallFunc::create([&calls] { ++calls; }));
    start(CallFuncN::create([&seen](Node* target) { seen = target; }));
    // Extra frames would reveal a function called more than once.
    frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, node);
    EXPECT_EQ(CallFunc::create(nullptr), nullptr);
    EXPECT_EQ(CallFuncN::create(nullptr), nullptr);
    EXPECT_EQ(Place::create({1, 1})->reverse(), nullptr);
}

TEST_F(InstantActionTest, remove_self_takes_the_node_out_with_or_without_cleanup) {
    for (bool cleanup : {true, false}) {
        Node* leaving = Node::create();
        root->addChild(leaving);
        // Removal takes away the parent's reference; this one keeps the node valid for the checks
        // that follow.
        leaving->retain();
        // Due long after the test ends, so it is gone only if cleanup cancelled it, not because it
        // fired.
        leaving->scheduleOnce([](float) {}, 10, "later");
        start(RemoveSelf::create(cleanup), leaving);
        EXPECT_EQ(leaving->getParent(), nullptr);
        EXPECT_EQ(leaving->isScheduled("later"), !cleanup) << "cleanup " << cleanup;
        leaving->release();
    }
    EXPECT_EQ(RemoveSelf::create()->reverse(), nullptr);
}

} // namespace
