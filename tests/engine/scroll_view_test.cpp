/*
 * Drives a ScrollView with simulated touches and stepped frames, then checks where its inner
 * container ends up. Y grows upwards: a container 300 high in a view 100 high lies at y = -200
 * when its top shows and at y = 0 when its bottom shows. The fixture puts a view into the scene
 * and records the events it sends. The tests then drag it, jump, start timed scrolls or resize the
 * container, and compare positions.
 */
#include "UiTestScene.h"
#include "engine/ui/ScrollView.h"

#include <string>
#include <vector>

namespace {

using engine::ScrollView;
using engine::Size;
using engine::Vec2;
using Event = ScrollView::EventType;

class ScrollViewTest : public UiTestScene {
protected:
    // A 100 x 100 view at (100, 100) onto a 300 x 300 container, top-left showing.
    ScrollView* view(ScrollView::Direction direction, bool bounce) {
        ScrollView* made = ScrollView::create();
        made->setContentSize(Size(100, 100));
        made->setPosition(100, 100);
        made->setDirection(direction);
        made->setBounceEnabled(bounce);
        // Comes after the view's own size, since the starting offset depends on both heights: 100
        // - 300 = -200.
        made->setInnerContainerSize(Size(300, 300));
        made->addEventListener([this](engine::Ref*, Event type) { events.push_back(type); });
        scene->addChild(made);
        return made;
    }

    std::vector<Event> events;
};

TEST_F(ScrollViewTest, a_drag_moves_the_container_by_the_finger_within_its_limits) {
    using Direction = ScrollView::Direction;
    // whileHeld is the position after the last move with the finger still down, settled the one 30
    // frames after release. They differ only in the rows where a bounce pulls the container back.
    struct Case {
        const char* name;
        Direction direction;
        bool bounce;
        Vec2 drag;
        Vec2 whileHeld;
        Vec2 settled;
    };
    // The container starts at (0, -200): its top-left corner in the view's top-left corner.
    const Case cases[] = {
        {"up within the content", Direction::VERTICAL, false, Vec2(0, 50), Vec2(0, -150), Vec2(0, -150)},
        {"sideways on a vertical view", Direction::VERTICAL, false, Vec2(-50, 0), Vec2(0, -200), Vec2(0, -200)},
        {"under the tap limit", Direction::VERTICAL, false, Vec2(0, 19), Vec2(0, -200), Vec2(0, -200)},
        {"at the tap limit", Direction::VERTICAL, false, Vec2(0, 20), Vec2(0, -180), Vec2(0, -180)},
        {"past the end without bounce", Direction::VERTICAL, false, Vec2(0, 400), Vec2(0, 0), Vec2(0, 0)},
        {"past the end with bounce", Direction::VERTICAL, true, Vec2(0, 400), Vec2(0, 25), Vec2(0, 0)},
        {"past the start with bounce", Direction::VERTICAL, true, Vec2(0, -20), Vec2(0, -220), Vec2(0, -200)},
        {"both ways", Direction::BOTH, false, Vec2(-50, 50), Vec2(-50, -150), Vec2(-50, -150)},
        {"horizontal past the start", Direction::HORIZONTAL, true, Vec2(60, 0), Vec2(25, -200), Vec2(0, -200)},
        {"no direction", Direction::NONE, true, Vec2(50, 50), Vec2(0, -200), Vec2(0, -200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous view lies in the same spot and could take the touch meant for the new one.
        scene->removeAllChildren();
        ScrollView* scroll = view(c.direction, c.bounce);
        ASSERT_EQ(scroll->getInnerContainerPosition(), Vec2(0, -200));
        const Vec2 from(150, 150);
        const Vec2 to = from + c.drag;
        input.touchDown(from.x, from.y);
        // Four equal moves. A drag of 19 arrives as 4.75, 9.5, 14.25 and 19 and stays under the
        // tap limit; a drag of 20 reaches it on the last move, and the container then takes the
        // whole distance: -200 + 20 = -180.
        for (int i = 1; i <= 4; ++i) {
            const Vec2 at = from + c.drag * (static_cast<float>(i) / 4);
            input.touchMove(at.x, at.y);
        }
        // With bounce the overshoot is capped at 25: a drag of 400 from -200 is held at 25 instead
        // of 200, while a drag of -20 stays under the cap at -220.
        EXPECT_EQ(scroll->getInnerContainerPosition(), c.whileHeld);
        input.touchUp(to.x, to.y);
        input.stepFrames(30);
        EXPECT_EQ(scroll->getInnerContainerPosition(), c.settled);
        EXPECT_FALSE(scroll->isAutoScrolling());
    }
}

TEST_F(ScrollViewTest, jumps_and_timed_scrolls_go_to_the_named_place) {
    ScrollView* scroll = view(ScrollView::Direction::BOTH, false);
    // The container has 200 to travel on each axis, so 50 percent down is -200 + 100 = -100, and
    // 25 percent across is -50.
    scroll->jumpToPercentVertical(50);
    EXPECT_EQ(scroll->getInnerContainerPosition(), Vec2(0, -100));
    scroll->jumpToPercentHorizontal(25);
    EXPECT_EQ(scroll->getInnerContainerPosition(), Vec2(-50, -100));
    // Percentages above 100 count as 100, which is the bottom at y = 0.
    scroll->jumpToPercentVertical(250);
    EXPECT_EQ(scroll->getInnerContainerPosition(), Vec2(-50, 0));
    scroll->jumpToTop();
    scroll->jumpToRight();
    EXPECT_EQ(scroll->getInnerContainerPosition(), Vec2(-200, -200));

    // The jump to 250 percent already reached the bottom; dropping earlier events leaves only
    // those of the timed scroll to be counted.
    events.clear();
    scroll->scrollToBottom(0.5f, true);
    input.stepFrames(15);
    // Half of the 30 frames that a scroll of 0.5 seconds takes. Only the bounds are checked, so
    // the pacing of the movement stays free.
    const Vec2 halfway = scroll->getInnerContainerPosition();
    EXPECT_GT(halfway.y, -200);
    EXPECT_LT(halfway.y, 0);
    input.stepFrames(15);
    EXPECT_EQ(scroll->getInnerContainerPosition(), Vec2(-200, 0));
    EXPECT_EQ(events.back(), Event::AUTOSCROLL_ENDED);
    EXPECT_EQ(std::count(events.begin(), events.end(), Event::SCROLL_TO_BOTTOM), 1);
}

TEST_F(ScrollViewTest, a_touch_during_a_timed_scroll_stops_it) {
    ScrollView* scroll = view(ScrollView::Direction::VERTICAL, false);
    scroll->scrollToBottom(1.0f, false);
    input.stepFrames(30);
    input.touchDown(150, 150);
    // Read after the touch, halfway through the scroll. The next 30 frames would have carried it
    // to the bottom had the touch not ended it.
    const Vec2 held = scroll->getInnerContainerPosition();
    input.stepFrames(30);
    EXPECT_EQ(scroll->getInnerContainerPosition(), held);
    EXPECT_FALSE(scroll->isAutoScrolling());
    input.touchUp(150, 150);
}

TEST_F(ScrollViewTest, the_container_is_never_smaller_than_the_view_and_keeps_its_top_in_place) {
    ScrollView* scroll = view(ScrollView::Direction::VERTICAL, false);
    // Both sides are raised to the view's 100, so nothing is left to scroll and the offset is 0.
    scroll->setInnerContainerSize(Size(50, 40));
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(100, 100));
    EXPECT_EQ(scroll->getInnerContainerPosition(), Vec2(0, 0));
    // Growing by 400 moves the origin down by 400, which leaves the top edge at -400 + 500 = 100,
    // the top of the view.
    scroll->setInnerContainerSize(Size(100, 500));
    EXPECT_EQ(scroll->getInnerContainerPosition(), Vec2(0, -400));
    engine::Node* child = engine::Node::create();
    // Children added to the view land in its container, so that they scroll with it, and keep the
    // tag given as the last argument.
    scroll->addChild(child, 3, 9);
    EXPECT_EQ(child->getParent(), scroll->getInnerContainer());
    EXPECT_EQ(child->getTag(), 9);
}

} // namespace
