/*
 * Drives a long-press menu with scripted touches and compares what came of them with an expected
 * list. The layer below, the items' callbacks and the notification observer all append to one list
 * as they fire, so a comparison covers both which events came and their order. Tests let time pass
 * by stepping frames, counted at 60 to the second, which puts the half second of a long press at
 * 30 frames.
 */
#include "play/LongpressMenu.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/menu/MenuItem.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec2;
using slots_kelvo::LongpressMenu;

// Two 100 x 100 items, A at (300, 300) and B at (700, 300), in a long-press
// menu over a layer whose own touch listener writes down what reaches it.
class LongpressMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FIXED_HEIGHT);
        scene = engine::Scene::create();
        director->runWithScene(scene);

        engine::Layer* below = engine::Layer::create();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            events.push_back("below saw the touch");
            return true;
        };
        // The listener follows the layer's place in the scene graph, and the menu is added after
        // the layer. An entry from here on a touch that hits an item shows that the menu does not
        // keep the touch to itself.
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
        scene->addChild(below);

        a = item("A", Vec2(300, 300));
        b = item("B", Vec2(700, 300));
        menu = LongpressMenu::create({a, b});
        ASSERT_NE(menu, nullptr);
        menu->setPosition(0, 0);
        scene->addChild(menu);
        // The address of `watcher` is the key under which TearDown finds this observer again.
        engine::NotificationCenter::getInstance()->addObserver(
            &watcher,
            [this](const engine::NotificationPayload& payload) {
                // Items are told apart by pointer. A payload that is neither of them becomes "?",
                // so a wrong sender fails the comparison instead of passing for A or B.
                events.push_back(std::string("long press on ") + (payload.asObject() == a   ? "A"
                                                                  : payload.asObject() == b ? "B"
                                                                                            : "?"));
            },
            LongpressMenu::MSG_MENU_LONG_PRESSED);
        input.stepFrames(1);
    }

    void TearDown() override {
        // The observer's lambda holds `this`, so it is taken off while both the fixture and the
        // center still exist.
        engine::NotificationCenter::getInstance()->removeAllObservers(&watcher);
        engine::Director::destroyInstance();
        engine::NotificationCenter::destroyInstance();
    }

    engine::MenuItem* item(const std::string& name, Vec2 at) {
        // `name` is captured by value because the callback runs long after this call has returned.
        engine::MenuItem* made =
            engine::MenuItem::create([this, name](engine::Ref*) { events.push_back(name + " ran"); });
        made->setContentSize(engine::Size(100, 100));
        made->setPosition(at);
        return made;
    }

    // Adding 0.5 rounds to the nearest frame, so a product a hair under a whole number loses none:
    // 0.45 s gives 27 frames, 0.6 s gives 36 and 0 s gives none.
    void wait(float seconds) { input.stepFrames(static_cast<int>(seconds * 60 + 0.5f)); }

    engine::Scene* scene = nullptr;
    engine::MenuItem* a = nullptr;
    engine::MenuItem* b = nullptr;
    LongpressMenu* menu = nullptr;
    InputDriver input;
    struct Watcher : engine::Ref {};
    Watcher watcher;
    std::vector<std::string> events;
};

// One touch: down at `from`, `before` seconds, a move to `over`, `after`
// seconds, up at `over`.
struct TouchCase {
    const char* name;
    Vec2 from;
    float before;
    Vec2 over;
    float after;
    // The whole of `events` must equal this, so an extra entry fails a case just as a missing one
    // does.
    std::vector<std::string> expected;
};

TEST_F(LongpressMenuTest, a_touch_is_a_tap_a_long_press_or_nothing_by_how_long_and_where_it_is_held) {
    const Vec2 onA(300, 300);
    const Vec2 onB(700, 300);
    const Vec2 offItems(500, 600);
    const TouchCase cases[] = {
        {"held 0.6 s on A", onA, 0.6f, onA, 0.1f, {"below saw the touch", "long press on A"}},
        {"held on A, then moved onto B", onA, 0.6f, onB, 0.2f, {"below saw the touch", "long press on A"}},
        {"moved onto B before the half second", onA, 0.2f, onB, 0.5f, {"below saw the touch", "long press on B"}},
        {"released after 0.3 s", onA, 0.3f, onA, 0.0f, {"below saw the touch", "A ran"}},
        {"released just before the half second", onA, 0.45f, onA, 0.0f, {"below saw the touch", "A ran"}},
        {"moved off before the half second", onA, 0.2f, offItems, 0.6f, {"below saw the touch"}},
        {"begun outside every item", offItems, 0.6f, onA, 0.1f, {"below saw the touch"}},
    };
    for (const TouchCase& c : cases) {
        events.clear();
        input.touchDown(c.from.x, c.from.y);
        wait(c.before);
        // The move is sent even when `over` equals `from`, so a move that stays on the item must
        // not disturb a tap or a long press.
        input.touchMove(c.over.x, c.over.y);
        wait(c.after);
        input.touchUp(c.over.x, c.over.y);
        // Waits past another half second after the release. A press timer left running would fire
        // here and add an entry, and the next case starts with nothing pending.
        wait(0.6f);
        EXPECT_EQ(events, c.expected) << c.name;
        EXPECT_FALSE(a->isSelected()) << c.name;
        EXPECT_FALSE(b->isSelected()) << c.name;
    }
}

TEST_F(LongpressMenuTest, the_long_press_shows_the_item_unpressed_at_once) {
    input.touchDown(300, 300);
    EXPECT_TRUE(a->isSelected());
    wait(0.6f);
    // The finger is still down here, so it is the long press and not the release that ends the
    // pressed look.
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(menu->isLongPressed());
    input.touchUp(300, 300);
    EXPECT_EQ(events, (std::vector<std::string>{"below saw the touch", "long press on A"}));
}

TEST_F(LongpressMenuTest, a_cancelled_touch_reports_no_long_press) {
    input.touchDown(300, 300);
    wait(0.2f);
    input.touchCancel(300, 300);
    // With the 12 frames before the cancel this makes 48, well past the 30 at which an uncancelled
    // touch would report.
    wait(0.6f);
    EXPECT_EQ(events, std::vector<std::string>{"below saw the touch"});
}

TEST_F(LongpressMenuTest, the_next_touch_after_a_long_press_is_an_ordinary_tap) {
    input.touchDown(300, 300);
    wait(0.6f);
    input.touchUp(300, 300);
    // Drops the first touch's entries, so the list below belongs to the tap on B alone.
    events.clear();
    input.tap(700, 300);
    wait(0.6f);
    EXPECT_EQ(events, (std::vector<std::string>{"below saw the touch", "B ran"}));
}

TEST_F(LongpressMenuTest, a_menu_without_items_or_with_a_null_item) {
    LongpressMenu* empty = LongpressMenu::createWithArray(engine::Vector<engine::MenuItem*>());
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->getChildren().empty());
    // One null entry refuses the whole menu; it is not skipped to build a menu from the rest.
    EXPECT_EQ(LongpressMenu::create({a, nullptr}), nullptr);
    LongpressMenu* single = LongpressMenu::createWithItem(item("C", Vec2(100, 100)));
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->getChildren().size(), 1u);
}

} // namespace
