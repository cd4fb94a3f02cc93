/*
 * Checks which listeners hear a key event and in what order, by having the callbacks write to one
 * log. The tests attach listeners to scene nodes or under fixed priorities, then send keys through
 * InputDriver. The order they expect is negative fixed priorities, then scene nodes from the
 * top-most down, then positive fixed priorities, until a listener stops the event. They also cover
 * removal during dispatch and layers that switch their own keys on and off.
 */
#include "engine/events/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/KeyCode.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Director;
using engine::Event;
using engine::EventListenerKeyboard;
using engine::KeyCode;
using engine::Node;
using engine::Scene;

class KeyboardRoutingTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        input.stepFrames(1);
    }
    void TearDown() override { Director::destroyInstance(); }

    // The callbacks hold a pointer to the fixture and write to its log, so they may run only while
    // the fixture lives; TearDown() destroys the Director before that ends. The stops flag acts on
    // the release alone, so a press still travels on to the listeners below.
    EventListenerKeyboard* keys(const std::string& name, bool stops = false) {
        auto* listener = EventListenerKeyboard::create();
        listener->onKeyPressed = [this, name](KeyCode key, Event*) {
            log.push_back(name + " down " + std::to_string(static_cast<int>(key)));
        };
        listener->onKeyReleased = [this, name, stops](KeyCode key, Event* event) {
            log.push_back(name + " up " + std::to_string(static_cast<int>(key)));
            if (stops) {
                event->stopPropagation();
            }
        };
        return listener;
    }
    // The listener is bound to the node, so the node's place in the tree sets its turn: a child
    // comes before its parent, and a later sibling before an earlier one.
    Node* keysOnNode(Node* parent, const std::string& name, bool stops = false) {
        Node* node = Node::create();
        parent->addChild(node);
        dispatcher()->addEventListenerWithSceneGraphPriority(keys(name, stops), node);
        return node;
    }
    static engine::EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    Scene* scene = nullptr;
    InputDriver input;
    std::vector<std::string> log;
};

TEST_F(KeyboardRoutingTest, the_back_key_is_code_6_and_reaches_the_top_most_listener_first) {
    dispatcher()->addEventListenerWithFixedPriority(keys("late"), 1);
    Node* screen = keysOnNode(scene, "screen");
    keysOnNode(screen, "dialog");
    // This sends a press and then a release, so all the downs are logged before the first up.
    input.pressBack();
    EXPECT_EQ(static_cast<int>(KeyCode::KEY_BACK), 6);
    EXPECT_EQ(log, (std::vector<std::string>{"dialog down 6", "screen down 6", "late down 6", "dialog up 6",
                                             "screen up 6", "late up 6"}));
}

TEST_F(KeyboardRoutingTest, a_listener_that_stops_the_key_hides_it_from_those_below) {
    keysOnNode(scene, "screen");
    keysOnNode(scene, "dialog", true);
    // Only a release is sent, because that is the phase in which the listener stops the event.
    input.releaseKey(KeyCode::KEY_MENU);
    EXPECT_EQ(log, std::vector<std::string>{"dialog up " + std::to_string(static_cast<int>(KeyCode::KEY_MENU))});
}

TEST_F(KeyboardRoutingTest, removing_the_keyboard_listeners_leaves_the_others) {
    keysOnNode(scene, "screen");
    dispatcher()->addEventListenerWithFixedPriority(keys("fixed"), 1);
    bool touched = false;
    auto* touch = engine::EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](engine::Touch*, Event*) { return touched = true; };
    dispatcher()->addEventListenerWithFixedPriority(touch, 1);
    // The lobby drops every key listener from inside a key callback when a dialog opens.
    auto* remover = EventListenerKeyboard::create();
    // Priority -1 puts this ahead of the scene nodes, and it removes itself along with the rest
    // while the release is being dispatched. Both recorders therefore log the press, but neither
    // hears the release that was already under way.
    remover->onKeyReleased = [](KeyCode, Event*) { dispatcher()->removeEventListenersForType(Event::Type::KEYBOARD); };
    dispatcher()->addEventListenerWithFixedPriority(remover, -1);

    input.pressBack();
    EXPECT_EQ(log, (std::vector<std::string>{"screen down 6", "fixed down 6"}));
    log.clear();
    input.pressBack();
    input.tap(1, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(touched);
}

TEST_F(KeyboardRoutingTest, a_custom_listener_under_the_keyboard_id_is_not_handed_key_events) {
    int custom = 0;
    // The custom listener shares the ID of the keyboard listeners, so dispatch by ID alone would
    // hand it an event that is no EventCustom. The screen must still log its down and up.
    dispatcher()->addCustomEventListener(EventListenerKeyboard::LISTENER_ID, [&](engine::EventCustom*) { ++custom; });
    keysOnNode(scene, "screen");
    input.pressBack();
    EXPECT_EQ(custom, 0);
    EXPECT_EQ(log.size(), 2u);
}

// A layer that closes itself on the back key, as a dialog does.
class ClosingLayer : public engine::Layer {
public:
    static ClosingLayer* create(std::vector<std::string>* log) {
        auto* layer = new ClosingLayer(log);
        layer->init();
        layer->setKeyboardEnabled(true);
        layer->autorelease();
        return layer;
    }
    void onKeyReleased(KeyCode key, Event*) override {
        _log->push_back("closing layer");
        if (key == KeyCode::KEY_BACK) {
            // Removal may drop the last reference to the layer, so the log entry is written first
            // and no member is used after this call.
            removeFromParent();
        }
    }

private:
    explicit ClosingLayer(std::vector<std::string>* log) : _log(log) {}
    std::vector<std::string>* _log;
};

TEST_F(KeyboardRoutingTest, a_layer_with_keys_on_hears_them_through_its_handlers_until_turned_off) {
    keysOnNode(scene, "screen");
    scene->addChild(ClosingLayer::create(&log));
    // The first release reaches the layer and then the screen. By the second the layer has left
    // the scene, so only the screen adds an entry.
    input.releaseKey(KeyCode::KEY_BACK);
    input.stepFrames(1);
    input.releaseKey(KeyCode::KEY_BACK);
    EXPECT_EQ(log, (std::vector<std::string>{"closing layer", "screen up 6", "screen up 6"}));

    log.clear();
    ClosingLayer* silent = ClosingLayer::create(&log);
    scene->addChild(silent);
    // Keys were turned on in create(), so this tests turning them off while the layer is in the
    // scene; the one entry left is the screen's.
    silent->setKeyboardEnabled(false);
    input.releaseKey(KeyCode::KEY_MENU);
    EXPECT_EQ(log.size(), 1u);
}

} // namespace
