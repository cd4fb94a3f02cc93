/*
 * Sends touches through the engine and checks which listeners hear them and in what order. Pads
 * are nodes whose listeners append "name:phase" to one shared log, and tests compare the whole
 * log, so a missing, extra or misplaced call fails. Tests that loop over cases empty the scene and
 * the log before each one. Others call the input view directly or write their own handlers to look
 * at coordinates, claims and copied listeners.
 */
#include "UiTestScene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/EventTouch.h"
#include "engine/input/Touch.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Director;
using engine::Event;
using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::Scene;
using engine::Size;
using engine::Touch;
using engine::Vec2;

// Tests fill this by position, as in {false, true, nullptr}, so the order of the fields matters. A
// nullptr leaves onBegan empty, and the handler then skips it.
struct PadOptions {
    bool swallow = true;
    bool claims = true;
    std::function<void()> onBegan;
};

class TouchRoutingTest : public UiTestScene {
public:
    // A 100 x 100 node at `origin` whose node-bound listener claims touches
    // inside it and logs "name:phase".
    Node* pad(Node* parent, const std::string& name, Vec2 origin = Vec2(0, 0), int z = 0,
              PadOptions options = {}) {
        Node* node = Node::create();
        node->setContentSize(Size(100, 100));
        node->setPosition(origin);
        // With a null parent the node stays out of the tree, but its listener is registered all
        // the same.
        if (parent) {
            parent->addChild(node, z);
        }
        listenOn(node, name, options);
        return node;
    }

    // Binds a logging listener to a node that already exists. The handlers copy the name and
    // options, so these outlast the call, but they hold the node as a bare pointer.
    EventListenerTouchOneByOne* listenOn(Node* node, const std::string& name, PadOptions options = {}) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(options.swallow);
        listener->onTouchBegan = [this, node, name, options](Touch* touch, Event*) {
            // A miss returns before anything is logged, so a "began" entry means the touch hit the
            // node. It does not mean the pad claimed the touch, which options.claims decides
            // below.
            if (!node->hitTest(touch->getLocation())) {
                return false;
            }
            // The entry is written before onBegan runs, so it is there even when that callback
            // removes this node or its listener.
            log.push_back(name + ":began");
            if (options.onBegan) {
                options.onBegan();
            }
            return options.claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        // EXPECT is needed here because ASSERT macros return without a value, which a function
        // returning a pointer does not allow.
        EXPECT_TRUE(dispatcher()->addEventListenerWithSceneGraphPriority(listener, node));
        return listener;
    }

    static engine::EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    std::vector<std::string> log;
};

TEST_F(TouchRoutingTest, the_top_most_node_is_offered_a_touch_first) {
    // Each case builds two overlapping pads, "low" and "high", where "high" is drawn later.
    struct Case {
        const char* name;
        std::function<void(TouchRoutingTest&, Scene*)> build;
    };
    // Pads claim and swallow by default, so the first one offered the tap keeps it and the other
    // leaves no entry. Where siblings have equal z, the one added later is on top.
    const Case cases[] = {
        {"later sibling", [](TouchRoutingTest& t, Scene* s) { t.pad(s, "low"); t.pad(s, "high"); }},
        {"higher z added first",
         [](TouchRoutingTest& t, Scene* s) { t.pad(s, "high", Vec2(0, 0), 2); t.pad(s, "low", Vec2(0, 0), 1); }},
        {"child above its parent", [](TouchRoutingTest& t, Scene* s) { t.pad(t.pad(s, "low"), "high"); }},
        {"parent above its negative-z child",
         [](TouchRoutingTest& t, Scene* s) { t.pad(t.pad(s, "high"), "low", Vec2(0, 0), -1); }},
        {"child of a later sibling above an earlier sibling's child",
         [](TouchRoutingTest& t, Scene* s) {
             Node* first = Node::create();
             Node* second = Node::create();
             s->addChild(first);
             s->addChild(second);
             t.pad(second, "high");
             // The z of 100 ranks "low" only among the children of `first`. The whole of `second`
             // is drawn later, so "high" still wins.
             t.pad(first, "low", Vec2(0, 0), 100);
         }},
        {"global z-order beats the tree",
         [](TouchRoutingTest& t, Scene* s) {
             // "high" is added first and would lie below "low" by tree order. Only its global
             // z-order lifts it.
             t.pad(s, "high")->setGlobalZOrder(1);
             t.pad(s, "low");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This must silence the last case's listeners along with their nodes, or they would log
        // under the same names as the new pads.
        scene->removeAllChildren();
        log.clear();
        c.build(*this, scene);
        input.tap(50, 50);
        EXPECT_EQ(log, (std::vector<std::string>{"high:began", "high:ended"}));
    }
}

TEST_F(TouchRoutingTest, claiming_and_swallowing_decide_who_hears_a_touch) {
    struct Case {
        const char* name;
        bool highSwallows;
        bool highClaims;
        std::vector<std::string> expected;
    };
    // Each phase goes to all claimants before the next phase starts, hence both begans before
    // either move. Swallowing takes effect only with a claim: a swallowing pad that returns false
    // lets "low" have the touch and hears no move or end itself.
    const Case cases[] = {
        {"claimed and swallowed", true, true, {"high:began", "high:moved", "high:ended"}},
        {"claimed, not swallowed", false, true,
         {"high:began", "low:began", "high:moved", "low:moved", "high:ended", "low:ended"}},
        {"not claimed by a swallowing listener", true, false,
         {"high:began", "low:began", "low:moved", "low:ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        log.clear();
        pad(scene, "low");
        pad(scene, "high", Vec2(0, 0), 0, {c.highSwallows, c.highClaims, nullptr});
        input.touchDown(50, 50);
        input.touchMove(60, 60);
        input.touchUp(60, 60);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(TouchRoutingTest, node_bound_listeners_sit_between_negative_and_positive_fixed_priorities) {
    auto fixed = [this](const std::string& name, int priority) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, name](Touch*, Event*) {
            log.push_back(name);
            // No listener in this test claims the touch, the pad included, so it travels down the
            // whole order and the log shows every stop.
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
    };
    // The listeners are registered in an order that differs from the expected one, so only their
    // priorities can explain the result.
    fixed("positive", 1);
    pad(scene, "node", Vec2(0, 0), 0, {true, false, nullptr});
    fixed("negative", -1);
    input.tap(50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"negative", "node:began", "positive"}));
}

TEST_F(TouchRoutingTest, only_nodes_in_the_running_scene_hear_touches) {
    // Neither this node nor its child ever joins the scene, yet both have registered listeners
    // that a tap at 50, 50 would hit.
    Node* detached = Node::create();
    pad(detached, "detached child");
    listenOn(detached, "detached");
    Node* removed = pad(scene, "removed", Vec2(0, 0), 0, {false, true, nullptr});
    // The extra reference keeps the node alive while it has no parent. Removal without cleanup
    // must leave its listener in place, since the node is expected to hear touches again once it
    // is added back.
    removed->retain();
    removed->removeFromParentAndCleanup(false);
    pad(scene, "inside", Vec2(0, 0), -10, {false, true, nullptr});
    input.tap(50, 50);
    // No pad in the scene swallows, so the silence of the other nodes comes from their being
    // outside the running scene.
    EXPECT_EQ(log, (std::vector<std::string>{"inside:began", "inside:ended"}));

    log.clear();
    scene->addChild(removed, 10);
    // The test's own reference is dropped only after the scene has taken the node back; releasing
    // it earlier could destroy it.
    removed->release();
    input.tap(50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"removed:began", "inside:began", "removed:ended", "inside:ended"}));
}

TEST_F(TouchRoutingTest, a_pushed_scene_hears_touches_while_the_covered_one_does_not) {
    // Neither pad swallows, so the silence of "covered" under the dialog is due to its scene and
    // not to a swallowed touch.
    pad(scene, "covered", Vec2(0, 0), 0, {false, true, nullptr});
    Scene* dialogScene = Scene::create();
    pad(dialogScene, "dialog", Vec2(0, 0), 0, {false, true, nullptr});
    Director::getInstance()->pushScene(dialogScene);
    // A frame runs between the change of scene and the tap, here and after the pop, so the tap
    // meets the new running scene.
    input.stepFrames(1);
    input.tap(50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"dialog:began", "dialog:ended"}));

    log.clear();
    Director::getInstance()->popScene();
    input.stepFrames(1);
    input.tap(50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"covered:began", "covered:ended"}));
}

TEST_F(TouchRoutingTest, a_listener_removed_while_a_touch_is_offered_hears_no_more) {
    struct Case {
        const char* name;
        // Run from "high"'s touch-began; "high" does not swallow.
        std::function<void(Node* high, Node* low)> remove;
        std::vector<std::string> expected;
    };
    // Removal counts at once, even for listeners still waiting their turn. A removed "low" is
    // never offered the touch, while a removed "high" gets no end although its handler returns
    // true, and "low" is still served.
    const Case cases[] = {
        {"the lower node removed", [](Node*, Node* low) { low->removeFromParent(); },
         {"high:began", "high:ended"}},
        {"its own node removed", [](Node* high, Node*) { high->removeFromParent(); },
         {"high:began", "low:began", "low:ended"}},
        {"every touch listener removed",
         [](Node*, Node*) { dispatcher()->removeEventListenersForType(Event::Type::TOUCH); }, {"high:began"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        log.clear();
        Node* low = pad(scene, "low");
        // Declared before the pad is made because the callback captures it by reference: it is
        // null when the lambda is built and set by the time the tap runs it. The callback also
        // refers to other locals of this pass, so these nodes must be gone before the next pass
        // taps.
        Node* high = nullptr;
        bool done = false;
        high = pad(scene, "high", Vec2(0, 0), 1, {false, true, [&] {
                                                      if (!done) {
                                                          done = true;
                                                          c.remove(high, low);
                                                      }
                                                  }});
        input.tap(50, 50);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(TouchRoutingTest, removing_a_node_recursively_takes_its_descendants_listeners) {
    Node* parent = pad(scene, "parent", Vec2(0, 0), 0, {false, true, nullptr});
    pad(parent, "child", Vec2(0, 0), 0, {false, true, nullptr});
    pad(scene, "other", Vec2(0, 0), -1, {false, true, nullptr});
    // Both nodes stay in the scene, so only the loss of their listeners can silence them. "other"
    // lies below them and would hear the tap either way, as none of the three swallows.
    dispatcher()->removeEventListenersForTarget(parent, true);
    input.tap(50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"other:began", "other:ended"}));
}

TEST_F(TouchRoutingTest, touches_arrive_in_design_coordinates_with_their_history) {
    Director::getInstance()->setFrameSize(1920, 1080);
    Director::getInstance()->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_HEIGHT);
    std::vector<Vec2> seen;
    Node* node = Node::create();
    node->setContentSize(Size(1280, 720));
    scene->addChild(node);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        seen.push_back(touch->getLocation());
        return true;
    };
    listener->onTouchMoved = [&](Touch* touch, Event*) {
        seen.push_back(touch->getPreviousLocation());
        seen.push_back(touch->getDelta());
    };
    listener->onTouchEnded = [&](Touch* touch, Event*) { seen.push_back(touch->getStartLocation()); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);

    // All three calls must carry the same id, since that is what ties the move and the end to the
    // touch that began.
    const intptr_t id = 7;
    // 1920 x 1080 shows 1280 x 720 at scale 1.5; y runs down in the frame.
    const float downX = 300;
    const float downY = 1080 - 150;
    const float moveX = 450;
    const float moveY = 1080 - 300;
    Director::getInstance()->getInputView()->handleTouchesBegin(1, &id, &downX, &downY);
    Director::getInstance()->getInputView()->handleTouchesMove(1, &id, &moveX, &moveY);
    Director::getInstance()->getInputView()->handleTouchesEnd(1, &id, &moveX, &moveY);
    // Stops before the loop below indexes entries that were never recorded.
    ASSERT_EQ(seen.size(), 4u);
    // In order: the location at began, the previous location and the delta at moved, and the start
    // at ended. Down is 300 / 1.5 = 200 across and 150 / 1.5 = 100 up; the move reaches 300, 200,
    // which makes the delta 100, 100.
    const Vec2 expected[] = {Vec2(200, 100), Vec2(200, 100), Vec2(100, 100), Vec2(200, 100)};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(seen[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(seen[i].y, expected[i].y) << i;
    }
    EXPECT_EQ(Director::getInstance()->getInputView()->getActiveTouchCount(), 0u);
}

TEST_F(TouchRoutingTest, a_listener_disabled_mid_touch_lets_go_of_the_touch_when_it_ends) {
    Node* node = Node::create();
    node->setContentSize(Size(100, 100));
    scene->addChild(node);
    Touch* held = nullptr;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        held = touch;
        // The touch is asked about after it has ended, so the test holds its own reference until
        // the release at the end.
        held->retain();
        return true;
    };
    listener->onTouchEnded = [&](Touch*, Event*) { log.push_back("ended"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);

    input.touchDown(50, 50);
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(listener->hasClaimed(held));
    listener->setEnabled(false);
    input.touchUp(50, 50);
    // Enabled again before the check, so the lost claim cannot be put down to the listener being
    // disabled. The empty log shows that the end handler was not called, although the claim was
    // dropped.
    listener->setEnabled(true);
    EXPECT_FALSE(listener->hasClaimed(held));
    EXPECT_TRUE(log.empty());
    held->release();
}

TEST_F(TouchRoutingTest, copies_of_one_listener_answer_each_for_its_own_node) {
    // One set of handlers, as a game arms a row of pictures with it.
    auto* original = EventListenerTouchOneByOne::create();
    original->setSwallowTouches(true);
    // The handlers capture no node. Each copy finds its own through the event's current target,
    // which is what lets one set serve several nodes.
    original->onTouchBegan = [this](Touch* touch, Event* event) {
        Node* target = event->getCurrentTarget();
        if (!target || !target->hitTest(touch->getLocation())) {
            return false;
        }
        log.push_back(target->getName() + ":began");
        return true;
    };
    original->onTouchEnded = [this](Touch*, Event* event) { log.push_back(event->getCurrentTarget()->getName() + ":ended"); };
    std::vector<EventListenerTouchOneByOne*> copies;
    for (int i = 0; i < 3; ++i) {
        Node* node = Node::create();
        node->setName("pad" + std::to_string(i));
        node->setContentSize(Size(100, 100));
        // The pads cover x 0..100, 150..250 and 300..400, so the taps below at 200, 50 and 125 hit
        // pad1, pad0 and the gap between them.
        node->setPosition(i * 150.0f, 0);
        scene->addChild(node);
        EventListenerTouchOneByOne* copy = original->clone();
        ASSERT_NE(copy, original);
        EXPECT_TRUE(copy->isSwallowTouches());
        EXPECT_FALSE(copy->isRegistered());
        ASSERT_TRUE(dispatcher()->addEventListenerWithSceneGraphPriority(copy, node));
        copies.push_back(copy);
    }
    // Registering the copies leaves the original unbound, so it can go on serving as a pattern.
    EXPECT_FALSE(original->isRegistered());

    input.tap(200, 50);
    input.tap(50, 50);
    input.tap(125, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"pad1:began", "pad1:ended", "pad0:began", "pad0:ended"}));

    // A copy made while its original holds a touch does not hold it too.
    log.clear();
    input.touchDown(50, 50);
    Node* lateNode = Node::create();
    lateNode->setName("late");
    scene->addChild(lateNode);
    // copies[0] holds the touch at this moment. Had the clone taken over that claim, the touch-up
    // below would also log "late:ended".
    ASSERT_TRUE(dispatcher()->addEventListenerWithSceneGraphPriority(copies[0]->clone(), lateNode));
    input.touchUp(50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"pad0:began", "pad0:ended"}));
}

} // namespace
