/*
 * Checks how widgets turn presses into events and clicks, who gets a touch under clipping or with
 * a switch off, and how a panel manages its background nodes. The touch tests put panels into the
 * fixture's scene whose listeners append words to one log, play touches through the input driver
 * and compare the whole log, so order and missing events count too. The word "floor" marks a touch
 * that reached what lies beneath the panels.
 */
#include "TouchLogScene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Layout;
using engine::Size;
using engine::Vec2;
using engine::Widget;
using Type = Widget::TouchEventType;

class WidgetTest : public TouchLogScene {
protected:
    // A 100 x 100 panel with its lower-left corner at (100, 100).
    Layout* panel() {
        Layout* layout = Layout::create();
        layout->setContentSize(Size(100, 100));
        layout->setPosition(100, 100);
        scene->addChild(layout);
        layout->addTouchEventListener([this](engine::Ref*, Type type) {
            // Indexed by the numeric value of the event type, so the words have to stay in the
            // order of the enum.
            const char* names[] = {"began", "moved", "ended", "canceled"};
            log.push_back(names[static_cast<int>(type)]);
        });
        layout->addClickEventListener([this](engine::Ref*) { log.push_back("click"); });
        return layout;
    }
    // A touchable panel of `size` at the origin of `parent` that logs "child" when clicked.
    Layout* clickableChild(engine::Node* parent, Size size) {
        // Only clicks are logged here, so a full tap on a child leaves a single word.
        Layout* child = Layout::create();
        child->setContentSize(size);
        child->setTouchEnabled(true);
        child->addClickEventListener([this](engine::Ref*) { log.push_back("child"); });
        parent->addChild(child);
        return child;
    }
};

TEST_F(WidgetTest, a_press_on_a_widget_is_a_click_only_when_released_over_it) {
    struct Case {
        const char* name;
        std::vector<InputDriver::TouchStep> steps;
        std::vector<std::string> expected;
    };
    // The panel covers 100 to 200 on both axes. A press begun inside keeps reporting moves
    // outside, and the place of the release decides: (150, 160) gives a click, (300, 300) a
    // cancel. A press begun outside never reaches the panel, even when released over it.
    const Case cases[] = {
        {"tap", {{'d', 150, 150}, {'u', 150, 150}}, {"began", "ended", "click"}},
        {"out and back", {{'d', 150, 150}, {'m', 300, 300}, {'m', 150, 160}, {'u', 150, 160}},
         {"began", "moved", "moved", "ended", "click"}},
        {"released outside", {{'d', 150, 150}, {'m', 300, 300}, {'u', 300, 300}}, {"began", "moved", "canceled"}},
        {"cancelled", {{'d', 150, 150}, {'c', 150, 150}}, {"began", "canceled"}},
        {"begins outside", {{'d', 50, 50}, {'u', 150, 150}}, {"floor"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        panel()->setTouchEnabled(true);
        input.play(c.steps);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(WidgetTest, a_panel_swallows_touches_inside_only_while_touch_is_on_and_it_can_take_them) {
    struct Case {
        const char* name;
        std::function<void(Layout*)> set;
        Vec2 at;
        std::vector<std::string> expected;
    };
    // Touch is off until turned on, and disabling or hiding the panel overrides it. Without
    // swallowing, the floor gets the press right after the panel, hence "floor" between "began"
    // and "ended".
    const Case cases[] = {
        {"touch on, inside", [](Layout* l) { l->setTouchEnabled(true); }, Vec2(150, 150),
         {"began", "ended", "click"}},
        {"touch on, outside", [](Layout* l) { l->setTouchEnabled(true); }, Vec2(250, 150), {"floor"}},
        {"touch off", [](Layout*) {}, Vec2(150, 150), {"floor"}},
        {"touch turned off again", [](Layout* l) { l->setTouchEnabled(true); l->setTouchEnabled(false); },
         Vec2(150, 150), {"floor"}},
        {"not swallowing", [](Layout* l) { l->setTouchEnabled(true); l->setSwallowTouches(false); }, Vec2(150, 150),
         {"began", "floor", "ended", "click"}},
        {"disabled", [](Layout* l) { l->setTouchEnabled(true); l->setEnabled(false); }, Vec2(150, 150), {"floor"}},
        {"hidden", [](Layout* l) { l->setTouchEnabled(true); l->setVisible(false); }, Vec2(150, 150), {"floor"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        c.set(panel());
        input.tap(c.at.x, c.at.y);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(WidgetTest, a_clipping_panel_keeps_touches_off_the_parts_of_its_children_outside_it) {
    Layout* clip = panel();
    // The child spans x from 100 to 400 while the panel ends at 200. The tap at 250 hits it until
    // clipping is on, then falls to the floor; 150 lies inside both. The panel logs nothing
    // itself, as its touch stays off.
    clickableChild(clip, Size(300, 100));
    floor();
    input.tap(250, 150);
    clip->setClippingEnabled(true);
    input.tap(250, 150);
    input.tap(150, 150);
    EXPECT_EQ(log, (std::vector<std::string>{"child", "floor", "child"}));
}

// The dimmed part of an overlay hides a widget under it; its hole shows it.
TEST_F(WidgetTest, a_widget_under_an_inverted_clipping_node_takes_touches_only_in_the_holes) {
    engine::DrawNode* hole = engine::DrawNode::create();
    hole->drawSolidRect({100, 100}, {200, 200}, engine::Color4F::WHITE);
    engine::ClippingNode* overlay = engine::ClippingNode::create(hole);
    // Once inverted, the node's content counts only outside the drawn square. The child covers 0
    // to 300, yet (150, 150) lies in the square and reaches the floor, while (250, 250) hits the
    // child.
    overlay->setInverted(true);
    scene->addChild(overlay);
    clickableChild(overlay, Size(300, 300));
    floor();
    input.tap(150, 150);
    input.tap(250, 250);
    EXPECT_EQ(log, (std::vector<std::string>{"floor", "child"}));
}

TEST_F(WidgetTest, a_panel_keeps_its_background_colour_and_picture_as_children_under_its_content) {
    addPicture("bg.png", 40, 30);
    Layout* layout = Layout::create();
    // This content is there before any background, so the background nodes made later still have
    // to be drawn below it.
    layout->addChild(engine::Node::create());
    layout->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    layout->setBackGroundColor(engine::Color3B(10, 20, 30));
    layout->setBackGroundColorOpacity(128);
    layout->setBackGroundImage("bg.png");
    // The size comes last and the existing background has to follow it: the colour layer becomes
    // 200 wide and the picture moves to the middle, (100, 50).
    layout->setContentSize(Size(200, 100));

    engine::LayerColor* colour = layout->getBackGroundColorLayer();
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->getParent(), layout);
    EXPECT_EQ(colour->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(colour->getOpacity(), 128);
    EXPECT_EQ(colour->getContentSize().width, 200);
    ASSERT_NE(layout->getBackGroundImage(), nullptr);
    EXPECT_EQ(layout->getBackGroundImage()->getPosition().x, 100);
    EXPECT_EQ(layout->getBackGroundImage()->getPosition().y, 50);

    std::vector<engine::Node*> drawn;
    layout->visit([&](engine::Node* node, const engine::AffineTransform&) { drawn.push_back(node); });
    // Colour and picture have to come first; the other two are the panel itself and its content,
    // whose order is left open.
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0], colour);
    EXPECT_EQ(drawn[1], static_cast<engine::Node*>(layout->getBackGroundImage()));

    layout->setBackGroundColorType(Layout::BackGroundColorType::NONE);
    layout->setBackGroundImage("");
    EXPECT_EQ(layout->getBackGroundColorLayer(), nullptr);
    EXPECT_EQ(layout->getChildrenCount(), 1u);
    // A picture that does not exist leaves the panel without one.
    layout->setBackGroundImage("nowhere.png");
    EXPECT_EQ(layout->getBackGroundImage(), nullptr);
    EXPECT_EQ(layout->getChildrenCount(), 1u);
}

TEST_F(WidgetTest, a_callback_may_remove_the_widget_it_reports_on) {
    Layout* layout = panel();
    layout->setTouchEnabled(true);
    // Takes the place of the listener set by panel(): the log below has one "click", not two.
    layout->addClickEventListener([&](engine::Ref*) {
        log.push_back("click");
        // The scene lets go of the panel while the panel's own callback is still running, so the
        // dispatch has to cope with a widget that leaves midway.
        layout->removeFromParent();
    });
    floor();
    input.tap(150, 150);
    input.stepFrames(1);
    // The same spot now reaches only the floor, as the removed panel takes no more touches.
    input.tap(150, 150);
    EXPECT_EQ(log, (std::vector<std::string>{"began", "ended", "click", "floor"}));
}

} // namespace
