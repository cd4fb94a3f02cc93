/*
 * Checks the free spin summary: the two numbers it shows, and the end message it posts when it
 * goes. The fixture listens for that message and writes down whether it carried the fixture's own
 * result or some other object, so the tests can count the posts and identify their payload in one
 * comparison. Leaving by a button, by a key, by a scene change and by plain removal are all
 * expected to give the same single post.
 */
#include "DialogTest.h"

#include "core/SpinResult.h"
#include "dialogs/FreeSpinEnd.h"
#include "engine/nodes/Label.h"
#include "engine/runtime/Scheduler.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using slots_kelvo::FreeSpinEnd;
using slots_kelvo::SpinResult;

// Centre of the OK button on the background, used both as the expected position and as the place
// to tap.
const Vec2 kOkButton(600, 100);

class FreeSpinEndTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The labels' expected x of 400 is half of this width.
        addPicture("ic_free_spin_score.png", engine::Size(800, 500));
        result = new SpinResult();
        engine::NotificationCenter::getInstance()->addObserver(
            &watcher,
            [this](const engine::NotificationPayload& payload) {
                // Compares addresses, not contents, so an equal but separate result would still be
                // written down as another object.
                ends.push_back(payload.asObject() == result ? "the result" : "another object");
            },
            "MSG_ONFREESPIN_DLG_END");
    }
    void TearDown() override {
        // Listening stops before the result is released and the base is torn down, because the
        // callback reads both members and a late post would reach it.
        engine::NotificationCenter::getInstance()->removeAllObservers(&watcher);
        result->release();
        DialogTest::TearDown();
    }

    // The fixture owns one reference, taken by new in SetUp and given back in TearDown.
    SpinResult* result = nullptr;
    std::vector<std::string> ends;

private:
    // Carries no data; its address identifies the observer when it is added and removed.
    struct Watcher : engine::Ref {};
    Watcher watcher;
};

TEST_F(FreeSpinEndTest, shows_the_free_spins_above_the_session_win_without_separators) {
    FreeSpinEnd* summary = show(FreeSpinEnd::create(result, 1234567, 12));
    ASSERT_NE(summary, nullptr);
    engine::Sprite* score = findPicture(summary, "ic_free_spin_score.png");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getPosition(), Vec2(600, 400 + 50));
    std::vector<std::string> numbers;
    for (engine::Node* child : score->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child);
        ASSERT_NE(label, nullptr);
        // Text and height are joined so that one list comparison covers content, place and child
        // order. The cast drops the decimals that to_string would print for a float.
        numbers.push_back(label->getString() + " at " + std::to_string(static_cast<int>(label->getPositionY())));
        EXPECT_EQ(label->getPositionX(), 400);
        EXPECT_EQ(label->getScale(), 2);
        EXPECT_EQ(label->getTextColor(), engine::Color4B::YELLOW);
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"12 at 385", "1234567 at 110"}));
    EXPECT_FALSE(closeButton(summary)->isVisible());
    EXPECT_EQ(findButton(summary, "bt_ok_nor.png")->getPosition(), kOkButton);
}

TEST_F(FreeSpinEndTest, every_way_out_posts_the_end_once_with_the_sessions_result) {
    struct Case {
        const char* name;
        std::function<void(FreeSpinEnd*)> leave;
    };
    const Case cases[] = {
        {"the OK button", [this](FreeSpinEnd*) { tapOnBackground(kOkButton); }},
        {"the back key", [this](FreeSpinEnd*) { input.pressBack(); }},
        {"its scene goes", [this](FreeSpinEnd*) {
             // The member is moved to the new scene as well, so the fixture does not go on using
             // the one being replaced.
             scene = engine::Scene::create();
             engine::Director::getInstance()->replaceScene(scene);
         }},
        {"its parent takes it away", [](FreeSpinEnd* summary) { summary->removeFromParent(); }},
    };
    for (const Case& c : cases) {
        ends.clear();
        FreeSpinEnd* summary = show(FreeSpinEnd::create(result, 500, 10));
        ASSERT_NE(summary, nullptr);
        // Showing the summary must not post by itself, otherwise the single post expected below
        // could come from the wrong moment.
        EXPECT_TRUE(ends.empty()) << c.name;
        c.leave(summary);
        // The frames let a scene change take effect and would also bring out a second, delayed
        // post.
        input.stepFrames(3);
        EXPECT_FALSE(inScene(summary)) << c.name;
        EXPECT_EQ(ends, std::vector<std::string>{"the result"}) << c.name;
    }
}

TEST_F(FreeSpinEndTest, the_result_outlives_a_scene_that_goes_first) {
    show(FreeSpinEnd::create(result, 500, 10));
    // The play screen lets the last result go as its scene ends.
    SpinResult* last = result;
    // From here the watcher compares with a new object, so the summary's post of the old one reads
    // "another object". TearDown releases this new one, while the old one is released by the
    // queued function.
    result = new SpinResult();
    scene = engine::Scene::create();
    // The release is queued before the scene change is asked for, so the summary needs a reference
    // of its own to still have the result when it posts.
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread([last] { last->release(); });
    engine::Director::getInstance()->replaceScene(scene);
    input.stepFrames(3);
    EXPECT_EQ(ends, std::vector<std::string>{"another object"});
}

TEST_F(FreeSpinEndTest, no_summary_without_its_background) {
    removePicture(slots_kelvo::DialogLayer::DEFAULT_BACKGROUND);
    EXPECT_EQ(FreeSpinEnd::create(result, 500, 10), nullptr);
    input.stepFrames(2);
    EXPECT_TRUE(ends.empty()) << "a summary never shown posts nothing";
}

} // namespace
