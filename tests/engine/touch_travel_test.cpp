// The one rule that tells a tap from a drag, and rows of buttons inside a
// scrolling list that follow it: a tap presses, a drag scrolls, never both.
#include "UiTestScene.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/TouchTravel.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

#include <string>
#include <vector>

namespace {

using engine::TouchTravel;
using engine::Vec2;

TEST(TouchTravelTest, a_touch_stays_a_tap_under_twenty_points_on_both_axes_and_a_drag_stays_a_drag) {
    const struct {
        const char* name;
        std::vector<Vec2> path;
        bool tap;
    } cases[] = {
        {"still", {{100, 100}}, true},
        {"19 on both axes", {{119, 81}}, true},
        {"20 across", {{120, 100}}, false},
        {"20 down", {{100, 80}}, false},
        {"out and back", {{100, 130}, {100, 100}}, false},
        {"wobbling inside the limit", {{110, 90}, {90, 110}, {105, 95}}, true},
    };
    for (const auto& c : cases) {
        TouchTravel travel;
        travel.begin(Vec2(100, 100));
        bool drag = false;
        for (const Vec2& at : c.path) {
            drag = travel.moveTo(at);
        }
        EXPECT_EQ(travel.isTap(), c.tap) << c.name;
        EXPECT_EQ(drag, !c.tap) << c.name;
    }
    TouchTravel again;
    again.begin(Vec2(0, 0));
    again.moveTo(Vec2(50, 0));
    again.begin(Vec2(0, 0));
    EXPECT_TRUE(again.isTap()) << "a new touch starts as a tap";
}

// A menu for buttons inside a scrolling list: it lets the list hear the
// touch and drops the press of a touch that is no tap.
class RowMenu : public engine::Menu {
public:
    static RowMenu* create(engine::MenuItem* item) {
        auto* menu = new RowMenu();
        engine::Vector<engine::MenuItem*> items;
        items.pushBack(item);
        menu->initWithArray(items);
        menu->getTouchListener()->setSwallowTouches(false);
        menu->setPosition(0, 0);
        menu->autorelease();
        return menu;
    }
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override {
        if (!isTap(touch)) {
            dropSelectedItem();
        }
        Menu::onTouchEnded(touch, event);
    }
};

class ButtonRowsTest : public UiTestScene {
protected:
    // A 200 x 300 list at the origin showing the top three of five rows
    // 200 x 100; row r lies on screen at y 200 − 100 r .. 300 − 100 r. Each
    // row holds a menu button 80 x 80 centred at x 60 and a widget button
    // 80 x 80 centred at x 150, both at the row's middle.
    engine::ListView* rows() {
        engine::ListView* list = engine::ListView::create();
        list->setContentSize(engine::Size(200, 300));
        for (int r = 0; r < 5; ++r) {
            engine::Layout* row = engine::Layout::create();
            row->setContentSize(engine::Size(200, 100));
            row->setAnchorPoint(Vec2(0, 0));
            engine::MenuItem* menuButton =
                engine::MenuItem::create([this, r](engine::Ref*) { log.push_back("menu " + std::to_string(r)); });
            menuButton->setContentSize(engine::Size(80, 80));
            menuButton->setPosition(60, 50);
            row->addChild(RowMenu::create(menuButton));
            engine::Widget* widgetButton = engine::Widget::create();
            widgetButton->setContentSize(engine::Size(80, 80));
            widgetButton->setPosition(Vec2(150, 50));
            widgetButton->setTouchEnabled(true);
            widgetButton->addClickEventListener(
                [this, r](engine::Ref*) { log.push_back("widget " + std::to_string(r)); });
            row->addChild(widgetButton);
            list->pushBackCustomItem(row);
        }
        scene->addChild(list);
        return list;
    }
    // Down at the first point, a move to each of the others, up at the last.
    void gesture(const std::vector<Vec2>& path) {
        input.touchDown(path.front().x, path.front().y);
        for (size_t i = 1; i < path.size(); ++i) {
            input.touchMove(path[i].x, path[i].y);
        }
        input.touchUp(path.back().x, path.back().y);
    }

    std::vector<std::string> log;
};

TEST_F(ButtonRowsTest, a_tap_presses_the_button_under_it_and_a_drag_scrolls_without_pressing_any) {
    const struct {
        const char* name;
        std::vector<Vec2> path;
        std::vector<std::string> pressed;
        float containerY;
    } cases[] = {
        {"tap on a menu button", {{60, 150}}, {"menu 1"}, -200},
        {"tap on a widget button", {{150, 250}}, {"widget 0"}, -200},
        {"19 points is still a tap", {{60, 150}, {60, 169}}, {"menu 1"}, -200},
        {"19 points on a widget button", {{150, 150}, {169, 131}}, {"widget 1"}, -200},
        {"20 points up scrolls a menu row", {{60, 150}, {60, 160}, {60, 170}}, {}, -180},
        {"20 points up scrolls a widget row", {{150, 150}, {150, 160}, {150, 170}}, {}, -180},
        {"out and back scrolls and presses nothing", {{60, 150}, {60, 180}, {60, 150}}, {}, -200},
        {"out and back on a widget button", {{150, 150}, {150, 180}, {150, 150}}, {}, -200},
        {"sideways is no tap either", {{60, 150}, {85, 150}}, {}, -200},
        // Row 3's buttons lie below the view, where the list hides them.
        {"a hidden row's menu button", {{60, -50}}, {}, -200},
        {"a hidden row's widget button", {{150, -50}}, {}, -200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        log.clear();
        engine::ListView* list = rows();
        ASSERT_EQ(list->getInnerContainerPosition(), Vec2(0, -200));
        gesture(c.path);
        EXPECT_EQ(log, c.pressed);
        EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, c.containerY));
    }
}

TEST_F(ButtonRowsTest, a_row_scrolled_into_view_takes_taps_and_one_scrolled_out_does_not) {
    engine::ListView* list = rows();
    list->jumpToBottom();
    ASSERT_EQ(list->getInnerContainerPosition(), Vec2(0, 0));
    // Row 3 is now at y 100..200 and row 0 above the view, at 400..500.
    input.tap(60, 150);
    input.tap(60, 450);
    input.tap(150, 450);
    EXPECT_EQ(log, std::vector<std::string>{"menu 3"});
}

} // namespace
