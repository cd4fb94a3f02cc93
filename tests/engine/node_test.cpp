/*
 * Checks the scene tree's Node: its transforms, draw order, child bookkeeping, colour cascade, and
 * what happens as it enters and leaves the running tree. No scene is started; a root node has
 * onEnter called on it by hand, and frames are stepped through the Director. Probe nodes record
 * their enter and exit calls in a log owned by the test, and their hooks change the tree from
 * inside those calls. Each test ends with the held roots released and the Director destroyed, so
 * none inherits another's state.
 */
#include "RecordingAction.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::AffineTransform;
using engine::Color3B;
using engine::Director;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::Vec3;

// The time step of each frame. A quarter is exact in binary, so summed frame times carry no
// rounding error.
constexpr float kFrame = 0.25f;

// A node that writes its life-cycle calls into a shared log and can run a
// test's code from inside them.
class Probe : public Node {
public:
    // The constructor is private, so a probe comes from here already initialised and in the
    // autorelease pool. A test that runs frames while the probe has no parent must retain it.
    static Probe* create(std::vector<std::string>* log, const std::string& name) {
        auto* probe = new Probe(log, name);
        return engine::autoreleasedOrNull(probe, probe->init());
    }
    // The name is logged before the base call, which enters the children, so a parent comes ahead
    // of them in the log. The hook runs last, when the node is already running, so a child added
    // in it enters at once.
    void onEnter() override {
        _log->push_back("enter " + getName());
        Node::onEnter();
        if (onEnterHook) {
            onEnterHook();
        }
    }
    // The hook runs before the base call, while the children have not yet exited, so it can still
    // remove nodes that are waiting for their own exit.
    void onExit() override {
        _log->push_back("exit " + getName());
        if (onExitHook) {
            onExitHook();
        }
        Node::onExit();
    }
    void update(float) override { ++updates; }

    std::function<void()> onEnterHook;
    std::function<void()> onExitHook;
    int updates = 0;

private:
    Probe(std::vector<std::string>* log, const std::string& name) : _log(log) { setName(name); }
    // Borrowed from the test; the log must outlive every enter and exit the probe goes through.
    std::vector<std::string>* _log;
};

class NodeTest : public ::testing::Test {
protected:
    // The roots go first, while the Director whose scheduler and dispatcher serve the nodes still
    // exists.
    void TearDown() override {
        for (Node* node : _held) {
            node->release();
        }
        Director::destroyInstance();
    }

    // A root that behaves as if it were the running scene; held by the test.
    Node* makeRunningRoot() {
        Node* root = Node::create();
        // Without this the pool would hold the only reference, and the root would not outlast it.
        // TearDown gives the reference back.
        root->retain();
        root->onEnter();
        _held.push_back(root);
        return root;
    }
    // Each pass is one whole Director frame, which drives the schedules and actions of running
    // nodes.
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            Director::getInstance()->mainLoop(kFrame);
        }
    }

private:
    std::vector<Node*> _held;
};

void expectNear(const Vec2& actual, const Vec2& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// One row sets up a node and states where nodePoint, given in the node's own space, must land in
// its parent's space.
struct TransformCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    Size size;
    Vec2 scale;
    float rotation;
    Vec3 rotation3D;
    Vec2 skew;
    bool ignoreAnchor;
    Vec2 nodePoint;
    Vec2 parentPoint;
};

// For the row where rotation pivots on the anchor, the anchor is at (50, 25) in the node and sits
// at (200, 200) in the parent. The point (100, 25) is 50 to its right; a clockwise quarter turn
// puts it 50 below, at (200, 150). Ignoring the anchor only moves the node: in the last row (0, 0)
// scales to (-100, -50) from the anchor, and adding the anchor's (50, 25) gives (-50, -25).
TEST_F(NodeTest, node_to_parent_transform_maps_points_as_documented) {
    const TransformCase cases[] = {
        {"position only", {10, 20}, {0, 0}, {100, 50}, {1, 1}, 0, {}, {}, false, {100, 50}, {110, 70}},
        {"anchor sits at the position", {10, 20}, {0.5f, 0.5f}, {100, 50}, {1, 1}, 0, {}, {}, false, {0, 0}, {-40, -5}},
        {"ignored anchor puts the origin at the position", {10, 20}, {0.5f, 0.5f}, {100, 50}, {1, 1}, 0, {}, {}, true,
         {0, 0}, {10, 20}},
        {"scale pivots on the anchor", {0, 0}, {0.5f, 0.5f}, {100, 50}, {2, 2}, 0, {}, {}, false, {100, 50}, {100, 50}},
        {"separate x and y scales", {0, 0}, {0, 0}, {10, 10}, {2, 3}, 0, {}, {}, false, {1, 1}, {2, 3}},
        {"rotation is clockwise", {0, 0}, {0, 0}, {10, 10}, {1, 1}, 90, {}, {}, false, {1, 0}, {0, -1}},
        {"rotation pivots on the anchor", {200, 200}, {0.5f, 0.5f}, {100, 50}, {1, 1}, 90, {}, {}, false, {100, 25},
         {200, 150}},
        {"skew x shears with height", {0, 0}, {0, 0}, {10, 10}, {1, 1}, 0, {}, {45, 0}, false, {0, 10}, {10, 10}},
        {"skew y shears with width", {0, 0}, {0, 0}, {10, 10}, {1, 1}, 0, {}, {0, 45}, false, {10, 0}, {10, 10}},
        {"turning around y narrows x", {0, 0}, {0, 0}, {10, 10}, {1, 1}, 0, {0, 60, 0}, {}, false, {10, 10}, {5, 10}},
        {"turning around x narrows y", {0, 0}, {0, 0}, {10, 10}, {1, 1}, 0, {60, 0, 0}, {}, false, {10, 10}, {10, 5}},
        {"ignored anchor still scales around it", {0, 0}, {0.5f, 0.5f}, {100, 50}, {2, 2}, 0, {}, {}, true, {0, 0},
         {-50, -25}},
    };
    for (const TransformCase& c : cases) {
        Node* node = Node::create();
        node->setContentSize(c.size);
        node->setAnchorPoint(c.anchor);
        node->setPosition(c.position);
        node->setScale(c.scale.x, c.scale.y);
        node->setRotation3D(c.rotation3D);
        // The rows that tilt in 3D have a rotation of 0, so setRotation never touches what
        // setRotation3D has set for them.
        if (c.rotation != 0) {
            node->setRotation(c.rotation);
        }
        node->setSkewX(c.skew.x);
        node->setSkewY(c.skew.y);
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        expectNear(node->getNodeToParentTransform().apply(c.nodePoint), c.parentPoint, c.name);
    }
}

// The child point turns to (10, -1) in the parent, doubles to (20, -2) and shifts by 100 to (120,
// 98). The grandchild adds a skew and uneven scales, so the round trips also cover a matrix that
// is more than a turn and a uniform scale.
TEST_F(NodeTest, nested_transforms_compose_and_convert_both_ways) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition(10, 0);
    child->setRotation(90);
    child->setContentSize(Size(4, 2));
    child->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    Node* grandchild = Node::create();
    grandchild->setPosition(3, 1);
    grandchild->setSkewX(20);
    grandchild->setScale(0.5f, 1.5f);
    parent->addChild(child);
    child->addChild(grandchild);

    // The child's anchor (2, 1) sits at (10, 0) in the parent; (3, 1) is 1 to its right, which turns to 1 below.
    expectNear(child->convertToWorldSpace(Vec2(3, 1)), Vec2(120, 98), "child point to world");
    // The AR calls measure from the anchor, so (1, 0) is the same point as (3, 1) above. The
    // anchor itself is at 100 + 2 * 10 = 120, 100 in the world.
    expectNear(child->convertToWorldSpaceAR(Vec2(1, 0)), Vec2(120, 98), "AR point to world");
    expectNear(child->convertToNodeSpaceAR(Vec2(120, 100)), Vec2(0, 0), "world anchor to AR space");

    const Vec2 points[] = {{0, 0}, {1, 2}, {-7.5f, 3.25f}, {40, -12}};
    for (const Node* node : {parent, child, grandchild}) {
        for (const Vec2& point : points) {
            expectNear(node->convertToNodeSpace(node->convertToWorldSpace(point)), point, "round trip");
        }
    }
}

TEST_F(NodeTest, bounding_box_is_in_parent_space_and_hit_test_uses_the_content_rect) {
    Node* parent = Node::create();
    parent->setPosition(50, 50);
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    node->setRotation(90);
    parent->addChild(node);

    // The quarter turn swaps the sides of the 100 x 50 node around its centre at the parent's
    // origin, and the parent's own position does not count.
    const Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), -25, 1e-3f);
    EXPECT_NEAR(box.getMaxX(), 25, 1e-3f);
    EXPECT_NEAR(box.getMinY(), -50, 1e-3f);
    EXPECT_NEAR(box.getMaxY(), 50, 1e-3f);

    // In world space the rotated node spans x 25..75 and y 0..100.
    EXPECT_TRUE(node->hitTest(Vec2(50, 95)));
    // Unrotated, the node would span x 0..100 and y 25..75, so this point would hit and the one
    // before would miss. Both answers depend on the rotation being applied.
    EXPECT_FALSE(node->hitTest(Vec2(80, 50)));
    // A zero scale has no inverse. An affine map without one inverts to the identity, which would
    // leave (50, 50) on the edge of the content rect, so the miss has to come from treating the
    // singular case apart.
    node->setScale(0);
    EXPECT_FALSE(node->hitTest(Vec2(50, 50)));
}

TEST_F(NodeTest, draw_order_is_by_z_then_arrival_with_negative_z_before_the_parent) {
    Node* parent = Node::create();
    parent->setName("parent");
    // The children arrive with mixed z values, and two pairs share one: "b" and "e" at -1, "a" and
    // "c" at 0. Arrival decides the order within each pair.
    const std::pair<const char*, int> children[] = {{"a", 0}, {"b", -1}, {"c", 0}, {"d", 1}, {"e", -1}};
    for (const auto& [name, z] : children) {
        Node* child = Node::create();
        child->setName(name);
        parent->addChild(child, z);
    }
    // Reordering counts as a new arrival among equals.
    parent->reorderChild(parent->getChildByName("a"), 0);
    parent->getChildByName("c")->setLocalZOrder(2);
    // At z 2, "c" would be drawn last, but hiding it keeps it out of an ordinary visit.
    parent->getChildByName("c")->setVisible(false);

    std::vector<std::string> visible;
    parent->visit([&](Node* node, const AffineTransform&) { visible.push_back(node->getName()); });
    EXPECT_EQ(visible, (std::vector<std::string>{"b", "e", "parent", "a", "d"}));

    std::vector<std::string> all;
    // The final true brings hidden nodes into the visit, so "c" appears in its sorted place at the
    // end.
    parent->visit([&](Node* node, const AffineTransform&) { all.push_back(node->getName()); },
                  AffineTransform::IDENTITY, true);
    EXPECT_EQ(all, (std::vector<std::string>{"b", "e", "parent", "a", "d", "c"}));
}

TEST_F(NodeTest, visit_hands_each_node_its_world_transform) {
    Node* root = Node::create();
    root->setPosition(5, 5);
    Node* child = Node::create();
    child->setPosition(10, 0);
    child->setScale(3);
    root->addChild(child);
    std::vector<AffineTransform> seen;
    // The starting transform is applied on top of the root's own. The child's (1, 1) becomes (3,
    // 3), then (13, 3) in the root, (18, 8) after the root's position and (118, 8) after the
    // start.
    root->visit([&](Node*, const AffineTransform& toWorld) { seen.push_back(toWorld); },
                AffineTransform::translation(100, 0));
    ASSERT_EQ(seen.size(), 2u);
    expectNear(seen[0].apply(Vec2(0, 0)), Vec2(105, 5), "root");
    expectNear(seen[1].apply(Vec2(1, 1)), Vec2(118, 8), "child");
}

TEST_F(NodeTest, tag_and_name_lookups_find_the_first_child_and_removal_by_them_releases_it) {
    Node* parent = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    first->setName("twin");
    second->setName("twin");
    parent->addChild(first, 0, 5);
    // The lower z sorts this child ahead of the one that was added first.
    parent->addChild(second, -3, 5);
    parent->sortAllChildren();
    // The lookup goes by the children's order, which sorting set.
    EXPECT_EQ(parent->getChildByTag(5), second);
    EXPECT_EQ(parent->getChildByName("twin"), second);
    EXPECT_EQ(parent->getChildByTag(6), nullptr);
    EXPECT_EQ(parent->getChildByName(""), nullptr);

    // Keeps the child alive for the checks after its removal, whatever the pool does.
    first->retain();
    EXPECT_EQ(first->getReferenceCount(), 3u);  // pool, parent, test
    // One call removes one match. The first takes "second", which sorts ahead, and the repeat
    // takes "first", dropping its count from 3 to 2.
    parent->removeChildByTag(5);
    parent->removeChildByTag(5);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(first->getReferenceCount(), 2u);
    first->release();
}

// Each refused call must leave both nodes as they were, which the parents and child counts at the
// end confirm.
TEST_F(NodeTest, refuses_children_that_have_a_parent_or_would_make_a_cycle) {
    Node* root = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    root->addChild(child);
    child->addChild(grandchild);
    Node* elsewhere = Node::create();

    elsewhere->addChild(child);
    // The root has no parent, so looking at its parent is not enough to refuse it; the cycle shows
    // only on walking up from the grandchild.
    grandchild->addChild(root);
    child->addChild(child);
    root->addChild(nullptr);
    EXPECT_EQ(child->getParent(), root);
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(elsewhere->getChildrenCount(), 0u);
    EXPECT_EQ(child->getChildrenCount(), 1u);
}

TEST_F(NodeTest, opacity_and_colour_cascade_only_from_cascading_parents) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 128, 0));
    child->setOpacity(128);
    child->setColor(Color3B(128, 255, 255));

    // Displayed opacity is the node's own times the parent's displayed one: 128 * 128 / 255 is 64.
    // Colour works the same way per channel, so 128 under 255 stays 128 and 255 under 0 becomes 0.
    // The node's own values do not change.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 128, 0));
    EXPECT_EQ(child->getOpacity(), 128);
    // The child does not cascade, so the grandchild keeps its own.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);

    // Switching the cascade on updates the children at once, with no value set again: 255 * 64 /
    // 255 is 64.
    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    // A change at the top travels through every cascading level: the child now shows its own 128,
    // and so does the grandchild.
    parent->setOpacity(255);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 255, 255));

    Node* joining = Node::create();
    parent->setOpacity(51);
    // Joining a cascading parent applies its opacity immediately, and leaving brings back the
    // child's own 255.
    parent->addChild(joining);
    EXPECT_EQ(joining->getDisplayedOpacity(), 51);
    joining->removeFromParent();
    EXPECT_EQ(joining->getDisplayedOpacity(), 255);
}

TEST_F(NodeTest, the_user_object_is_retained_until_replaced) {
    Node* node = Node::create();
    Node* payload = Node::create();
    node->setUserObject(payload);
    EXPECT_EQ(payload->getReferenceCount(), 2u);
    // The count stays at 2, one for the pool and one for the node, so setting the same object
    // again neither leaks nor loses a reference.
    node->setUserObject(payload);
    EXPECT_EQ(payload->getReferenceCount(), 2u);
    node->setUserObject(nullptr);
    EXPECT_EQ(payload->getReferenceCount(), 1u);
}

// The log shows depth-first order: everything below "a" comes before its sibling "b", on the way
// in and on the way out. The plain holder between them and the root logs nothing but passes the
// calls on.
TEST_F(NodeTest, enter_and_exit_run_parent_first_through_the_whole_subtree) {
    std::vector<std::string> log;
    Node* root = makeRunningRoot();
    Probe* a = Probe::create(&log, "a");
    a->addChild(Probe::create(&log, "a1"));
    a->addChild(Probe::create(&log, "a2"));
    Probe* b = Probe::create(&log, "b");
    Node* holder = Node::create();
    holder->addChild(a);
    holder->addChild(b);
    root->addChild(holder);
    EXPECT_TRUE(b->isRunning());
    root->removeChild(holder);
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter a1", "enter a2", "enter b", "exit a", "exit a1",
                                             "exit a2", "exit b"}));
}

// The child lists change while the node is walking them, and each probe must still be told exactly
// what applies to it. "b" is removed before its turn, so it neither enters nor exits. The two new
// nodes enter on being added, ahead of "c", and are not entered again when the walk goes on.
TEST_F(NodeTest, children_added_or_removed_during_enter_and_exit_enter_and_exit_once) {
    std::vector<std::string> log;
    Node* root = makeRunningRoot();
    Node* holder = Node::create();
    Probe* a = Probe::create(&log, "a");
    Probe* b = Probe::create(&log, "b");
    Probe* c = Probe::create(&log, "c");
    holder->addChild(a);
    holder->addChild(b);
    holder->addChild(c);
    a->onEnterHook = [&] {
        a->addChild(Probe::create(&log, "a-new"));
        holder->addChild(Probe::create(&log, "sibling-new"));
        b->removeFromParent();
    };
    // Removing "c" from here makes it exit on the spot, before the children of "a", and the holder
    // must not exit it a second time.
    a->onExitHook = [&] { c->removeFromParent(); };
    root->addChild(holder);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter a-new", "enter sibling-new", "enter c"}));
    log.clear();
    root->removeChild(holder);
    EXPECT_EQ(log, (std::vector<std::string>{"exit a", "exit c", "exit a-new", "exit sibling-new"}));
    // The children left are "a" and "sibling-new".
    EXPECT_EQ(holder->getChildrenCount(), 2u);
}

TEST_F(NodeTest, schedules_and_actions_run_only_while_the_node_is_in_the_running_tree) {
    std::vector<std::string> log;
    Node* root = makeRunningRoot();
    Probe* probe = Probe::create(&log, "p");
    // Frames run while the probe has no parent, so the test needs its own reference to it.
    probe->retain();
    int ticks = 0;
    probe->scheduleUpdate();
    // An interval of 0 means once per frame.
    probe->schedule([&](float) { ++ticks; }, 0, "tick");
    RecordingAction* action = RecordingAction::create(10.0f);
    probe->runAction(action);
    runFrames(2);
    EXPECT_EQ(probe->updates, 0);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(action->updates.empty());

    root->addChild(probe);
    runFrames(2);
    EXPECT_EQ(probe->updates, 2);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(action->updates.size(), 2u);

    // Leaving without cleanup only pauses the schedule and the action; both stay attached for the
    // next time the node enters.
    probe->removeFromParentAndCleanup(false);
    runFrames(2);
    EXPECT_EQ(probe->updates, 2);
    EXPECT_TRUE(probe->isScheduled("tick"));
    EXPECT_EQ(probe->getNumberOfRunningActions(), 1u);

    root->addChild(probe);
    runFrames(1);
    EXPECT_EQ(ticks, 3);
    // The recorded values are fractions of the 10 second duration. The first step counts as 0, and
    // each later frame adds 0.25 / 10 = 0.025. The third value follows straight on, so the two
    // frames outside the tree were not counted.
    EXPECT_EQ(action->updates, (std::vector<float>{0.0f, 0.025f, 0.05f}));

    // Removal cleans up by default, which drops the schedule and the action for good.
    root->removeChild(probe);
    EXPECT_FALSE(probe->isScheduled("tick"));
    EXPECT_EQ(probe->getNumberOfRunningActions(), 0u);
    probe->release();
}

TEST_F(NodeTest, owned_listeners_pause_outside_the_running_tree_and_go_with_cleanup) {
    Node* root = makeRunningRoot();
    Node* node = Node::create();
    root->addChild(node);
    engine::EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    int heard = 0;
    auto* listener = engine::EventListenerCustom::create("ping", [&](engine::EventCustom*) { ++heard; });
    // The test's own reference lets it ask about the listener after the dispatcher has let go of
    // it.
    listener->retain();
    ASSERT_TRUE(dispatcher->addEventListenerWithOwner(listener, node));
    dispatcher->dispatchCustomEvent("ping");
    node->retain();
    node->removeFromParentAndCleanup(false);
    dispatcher->dispatchCustomEvent("ping");
    root->addChild(node);
    dispatcher->dispatchCustomEvent("ping");
    // The first and third events are heard; the second came while the node was outside the tree.
    EXPECT_EQ(heard, 2);
    root->removeChild(node);
    EXPECT_FALSE(listener->isRegistered());
    node->release();
    listener->release();
}

TEST_F(NodeTest, pause_and_resume_hold_a_running_nodes_schedules_and_actions) {
    Node* root = makeRunningRoot();
    Node* node = Node::create();
    root->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0, "tick");
    RecordingAction* action = RecordingAction::create(10.0f);
    node->runAction(action);
    node->pause();
    runFrames(2);
    node->resume();
    runFrames(1);
    // One call, not three: frames that pass during a pause are not made up for on resuming.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(action->updates.size(), 1u);
}

} // namespace
