/*
 * Runs frame animations and progress actions on a stage and checks, step by step, which picture a
 * sprite shows or which percentage a timer has. The base fixture supplies the stage and the
 * helpers that start an action and let frames pass. One frame lasts a quarter of a second here, so
 * an animation with a delay of 0.25 moves on by one picture per frame.
 */
#include "ActionFixture.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/ProgressTo.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture2D.h"

#include <vector>

namespace {

using namespace engine;

// A sprite on stage and a sheet of three frames side by side.
class FrameActionTest : public ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        Texture2D* sheet = Texture2D::create("sheet.png", Size(300, 100));
        for (int i = 0; i < 3; ++i) {
            frameList.pushBack(SpriteFrame::create(sheet, Rect(100.0f * i, 0, 100, 100)));
        }
        // It covers part of the same area as the first frame but is a separate object, so
        // shownFrame() gives -1 for it.
        original = SpriteFrame::create(sheet, Rect(0, 0, 10, 10));
        // The test keeps its own reference because the sprite shows other frames in between, and
        // the pointer is still compared afterwards.
        original->retain();
        sprite = Sprite::createWithSpriteFrame(original);
        root->addChild(sprite);
    }
    void TearDown() override {
        original->release();
        frameList.clear();
        ActionFixture::TearDown();
    }
    // The index in frameList of the frame the sprite shows; -1 for any other.
    int shownFrame() const { return static_cast<int>(frameList.getIndex(sprite->getSpriteFrame())); }

    Vector<SpriteFrame*> frameList;
    SpriteFrame* original = nullptr;
    Sprite* sprite = nullptr;
};

TEST_F(FrameActionTest, animate_steps_through_the_frames_of_each_loop_and_ends_on_the_last) {
    Animate* animate = Animate::create(Animation::create(frameList, 0.25f, 2));
    EXPECT_FLOAT_EQ(animate->getDuration(), 1.5f);
    start(animate, sprite);
    // The first picture must be there as soon as the action starts, before any time has passed.
    std::vector<int> shown = {shownFrame()};
    for (int i = 0; i < 7; ++i) {
        frames(1);
        shown.push_back(shownFrame());
    }
    // Three pictures of 0.25 seconds played twice take 1.5 seconds, or six frames. The seventh
    // changes nothing, so the last picture stays.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 1, 2, 2, 2}));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(FrameActionTest, animate_gives_back_the_original_frame_when_asked_also_when_stopped_early) {
    for (bool stopEarly : {false, true}) {
        Animation* animation = Animation::create(frameList, 0.25f);
        animation->setRestoreOriginalFrame(true);
        Action* animate = Animate::create(animation);
        start(animate, sprite);
        frames(1);
        EXPECT_EQ(shownFrame(), 1);
        if (stopEarly) {
            sprite->stopAction(animate);
        } else {
            // Together with the frame above this makes 0.75 seconds, the full length of the three
            // pictures.
            frames(2);
        }
        EXPECT_EQ(sprite->getSpriteFrame(), original) << (stopEarly ? "stopped" : "ended");
    }
}

TEST_F(FrameActionTest, animate_reversed_plays_the_frames_backwards_and_ignores_other_nodes) {
    Animate* forward = Animate::create(Animation::create(frameList, 0.25f));
    // Only its reverse and its clone are run, so nothing else would keep this action alive while
    // the frames pass.
    forward->retain();
    start(forward->reverse(), sprite);
    std::vector<int> shown = {shownFrame()};
    frames(1);
    shown.push_back(shownFrame());
    frames(1);
    shown.push_back(shownFrame());
    EXPECT_EQ(shown, (std::vector<int>{2, 1, 0}));

    // With no target given, the clone runs on the fixture's plain node, which has no picture to
    // change, and must still end after its three frames.
    start(forward->clone());
    frames(3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "a plain node just lets the time pass";
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    forward->release();
}

TEST_F(FrameActionTest, progress_actions_move_a_timer_percentage) {
    ProgressTimer* timer = ProgressTimer::create(Sprite::create());
    root->addChild(timer);
    timer->setPercentage(20);
    // It starts from the timer's current 20, so halfway through it stands at 20 + (60 - 20) / 2 =
    // 40.
    start(ProgressTo::create(1, 60), timer);
    frames(2);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 40);
    frames(2);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 60);

    ProgressFromTo* fromTo = ProgressFromTo::create(1, 100, 0);
    start(fromTo, timer);
    // The starting value is applied at once, replacing the 60 left by the previous action; a
    // quarter of the way from 100 to 0 is then 75.
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
    frames(1);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 75);
    ProgressFromTo* back = fromTo->reverse();
    EXPECT_FLOAT_EQ(back->getFromPercentage(), 0);
    EXPECT_FLOAT_EQ(back->getToPercentage(), 100);
    EXPECT_EQ(ProgressTo::create(1, 50)->reverse(), nullptr);
}

} // namespace
