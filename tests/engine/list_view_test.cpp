/*
 * Checks where a ListView places its items, how its container scrolls and how touches turn into
 * selection. The y axis points up, so the first item of a vertical list has the highest y, and a
 * list longer than its view starts with its container at a negative y. Layout is read straight
 * after a change, while the touch tests put the list into the scene and drive it through
 * InputDriver. Selection events, row clicks and button presses share one log, because their order
 * matters too.
 */
#include "UiTestScene.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

#include <string>
#include <vector>

namespace {

using engine::Layout;
using engine::ListView;
using engine::Size;
using engine::Vec2;
using engine::Widget;

class ListViewTest : public UiTestScene {
protected:
    static Layout* row(float width, float height, Vec2 anchor = Vec2(0, 0)) {
        Layout* made = Layout::create();
        made->setContentSize(Size(width, height));
        made->setAnchorPoint(anchor);
        return made;
    }

    // A 200 x 300 vertical list at the origin holding rows 200 x 100.
    ListView* list(int rows) {
        ListView* made = ListView::create();
        made->setContentSize(Size(200, 300));
        for (int i = 0; i < rows; ++i) {
            made->pushBackCustomItem(row(200, 100));
        }
        made->addEventListener([this](engine::Ref*, ListView::EventType type) {
            // Any type other than the start event is logged as "end".
            log.push_back(type == ListView::EventType::ON_SELECTED_ITEM_START ? "start" : "end");
        });
        scene->addChild(made);
        return made;
    }

    std::vector<std::string> log;
};

TEST_F(ListViewTest, items_are_laid_out_from_the_leading_edge_with_margin_and_gravity) {
    using Gravity = ListView::Gravity;
    struct Case {
        const char* name;
        ListView::Direction direction;
        Gravity gravity;
        Size inner;
        std::vector<Vec2> positions;
    };
    // Items: 100 x 50 anchored at (0, 0), 60 x 80 anchored at (0.5, 0.5); margin 10; view 200 x 300.
    const Case cases[] = {
        {"vertical, left", ListView::Direction::VERTICAL, Gravity::LEFT, Size(200, 300), {{0, 250}, {30, 200}}},
        {"vertical, centred", ListView::Direction::VERTICAL, Gravity::CENTER_HORIZONTAL, Size(200, 300),
         {{50, 250}, {100, 200}}},
        {"vertical, right", ListView::Direction::VERTICAL, Gravity::RIGHT, Size(200, 300), {{100, 250}, {170, 200}}},
        {"horizontal, top", ListView::Direction::HORIZONTAL, Gravity::TOP, Size(200, 300), {{0, 250}, {140, 260}}},
        {"horizontal, bottom", ListView::Direction::HORIZONTAL, Gravity::BOTTOM, Size(200, 300),
         {{0, 0}, {140, 40}}},
        {"horizontal, centred", ListView::Direction::HORIZONTAL, Gravity::CENTER_VERTICAL, Size(200, 300),
         {{0, 125}, {140, 150}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListView* view = ListView::create();
        view->setDirection(c.direction);
        view->setContentSize(Size(200, 300));
        view->setGravity(c.gravity);
        view->setItemsMargin(10);
        view->pushBackCustomItem(row(100, 50));
        view->pushBackCustomItem(row(60, 80, Vec2(0.5f, 0.5f)));
        // The items need only 50 + 10 + 80 = 140 in height or 100 + 10 + 60 = 170 in width, so the
        // container keeps the size of the view.
        EXPECT_EQ(view->getInnerContainerSize(), c.inner);
        for (size_t i = 0; i < c.positions.size(); ++i) {
            EXPECT_FLOAT_EQ(view->getItem(static_cast<int>(i))->getPosition().x, c.positions[i].x) << i;
            EXPECT_FLOAT_EQ(view->getItem(static_cast<int>(i))->getPosition().y, c.positions[i].y) << i;
        }
    }
}

TEST_F(ListViewTest, a_long_list_grows_its_container_and_shows_its_first_item_at_the_top) {
    ListView* view = list(5);
    EXPECT_EQ(view->getInnerContainerSize(), Size(200, 500));
    // Five rows make 500, so lining the container's top up with the 300-high view puts its lower
    // edge at 300 - 500 = -200.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -200));
    EXPECT_FLOAT_EQ(view->getItem(0)->getPosition().y, 400);
    EXPECT_FLOAT_EQ(view->getItem(4)->getPosition().y, 0);
}

TEST_F(ListViewTest, inserting_and_removing_items_keeps_indices_and_layout_in_step) {
    ListView* view = list(0);
    Layout* a = row(200, 100);
    Layout* b = row(200, 100);
    Layout* c = row(200, 100);
    view->pushBackCustomItem(a);
    view->pushBackCustomItem(c);
    view->insertCustomItem(b, 1);
    // A null item and one that is already in the list are both ignored, so the count stays at
    // three.
    view->insertCustomItem(nullptr, 0);
    view->pushBackCustomItem(a);
    ASSERT_EQ(view->getItems().size(), 3u);
    EXPECT_EQ(view->getIndex(b), 1);
    // Three rows fill the view exactly: a at 200, b at 100 and c at 0.
    EXPECT_FLOAT_EQ(b->getPosition().y, 100);

    view->removeItem(0);
    // An index past the end changes nothing; only a has been removed.
    view->removeItem(7);
    EXPECT_EQ(view->getIndex(a), -1);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(view->getIndex(c), 1);
    // The container does not shrink below the 300-high view, so b moves up to the top at 300 - 100
    // = 200.
    EXPECT_FLOAT_EQ(b->getPosition().y, 200);
    EXPECT_EQ(view->getItem(5), nullptr);
    view->removeAllItems();
    EXPECT_TRUE(view->getItems().empty());
}

TEST_F(ListViewTest, a_tap_selects_the_item_and_a_drag_does_not) {
    struct Case {
        const char* name;
        bool itemsTakeTouches;
        float dragBy;
        std::vector<std::string> expected;
        Vec2 containerAfter;
    };
    // Five rows under a 300-high view showing the top three: a tap at y 150 is on row 1.
    const Case cases[] = {
        {"tap on a plain row", false, 0, {"start", "end"}, Vec2(0, -200)},
        {"tap on a pressable row", true, 0, {"start", "end", "row click"}, Vec2(0, -200)},
        {"small wobble", true, 5, {"start", "end", "row click"}, Vec2(0, -200)},
        {"drag on a plain row", false, 40, {"start"}, Vec2(0, -160)},
        {"drag on a pressable row", true, 40, {"start", "row cancelled"}, Vec2(0, -160)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list of the previous case has to go, or it would lie under the new one and could
        // still take touches.
        scene->removeAllChildren();
        log.clear();
        ListView* view = list(5);
        for (Widget* item : view->getItems()) {
            item->setTouchEnabled(c.itemsTakeTouches);
            item->addTouchEventListener([this](engine::Ref*, Widget::TouchEventType type) {
                if (type == Widget::TouchEventType::ENDED) {
                    log.push_back("row click");
                } else if (type == Widget::TouchEventType::CANCELED) {
                    log.push_back("row cancelled");
                }
            });
        }
        input.drag(Vec2(100, 150), Vec2(100, 150 + c.dragBy));
        // This holds for the drags too, although they get no end event.
        EXPECT_EQ(view->getCurSelectedIndex(), 1);
        EXPECT_EQ(log, c.expected);
        // These frames would expose any scrolling that went on after the finger was lifted.
        input.stepFrames(30);
        EXPECT_EQ(view->getInnerContainerPosition(), c.containerAfter);
    }
}

TEST_F(ListViewTest, a_drag_that_starts_on_a_button_of_a_non_swallowing_menu_scrolls_the_list) {
    ListView* view = list(5);
    engine::MenuItem* button = engine::MenuItem::create([this](engine::Ref*) { log.push_back("button"); });
    button->setContentSize(Size(80, 80));
    button->setPosition(100, 50);
    engine::Menu* menu = engine::Menu::create({button});
    // A menu that swallowed the touch would keep it from the list, and nothing would scroll.
    menu->getTouchListener()->setSwallowTouches(false);
    menu->setPosition(0, 0);
    // With its anchor at the lower left corner and the size of a row, the menu covers row 1
    // exactly, so the button's centre lies at (100, 150) on screen.
    menu->setIgnoreAnchorPointForPosition(false);
    menu->setAnchorPoint(Vec2(0, 0));
    menu->setContentSize(Size(200, 100));
    view->getItem(1)->addChild(menu);

    // Row 1 lies at y 100..200 on screen; the button covers y 110..190.
    input.touchDown(100, 150);
    EXPECT_TRUE(button->isSelected());
    input.touchMove(100, 170);
    // The two moves add up to 40, the same distance the container has travelled from -200.
    input.touchMove(100, 190);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -160));
    EXPECT_TRUE(view->isDragging());
    // The button scrolled along with the finger, from y 110..190 to 150..230, so the touch still
    // ends inside it.
    input.touchUp(100, 190);
    // The list saw a drag, so no selection; the plain menu still fires the
    // button it tracked (a scrolling menu subclass is what drops it).
    EXPECT_EQ(log, (std::vector<std::string>{"start", "button"}));
}

} // namespace
