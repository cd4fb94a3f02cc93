/*
 * Checks the spinner dialog: it appears at full size without buttons, keeps turning as frames are
 * stepped, and goes away when its parent removes it or, if it was created closable, on the back
 * key, which also runs its cancel callback.
 */
#include "DialogTest.h"

#include "dialogs/LoadingLayer.h"

#include <cmath>

namespace {

using engine::KeyCode;
using slots_kelvo::LoadingLayer;

class BusyDialogTest : public DialogTest {};

TEST_F(BusyDialogTest, the_spinner_is_the_whole_dialog_shown_at_once_without_buttons) {
    LoadingLayer* busy = show(LoadingLayer::create(false), 16);
    ASSERT_NE(busy, nullptr);
    engine::Sprite* spinner = findPicture(busy, "ic_dlg_loading.png");
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->getPosition(), engine::Vec2(960, 540));
    EXPECT_EQ(spinner->getScale(), 1) << "no pop-in";
    EXPECT_EQ(spinner->getChildrenCount(), 0u) << "no close button, no menu";
    EXPECT_EQ(closeButton(busy), nullptr);
}

TEST_F(BusyDialogTest, it_turns_one_full_turn_every_two_seconds_until_removed) {
    LoadingLayer* busy = LoadingLayer::create(false);
    busy->setTag(103);
    scene->addChild(busy, 16);
    engine::Sprite* spinner = findPicture(busy, "ic_dlg_loading.png");
    // The first frame starts the turn; each later one moves it 0.05 s, 9 degrees.
    input.stepFrames(11, 0.05f);
    EXPECT_NEAR(spinner->getRotation(), 90, 1e-3);
    // 40 frames of 9 degrees make 360, which brings the spinner back to 90. fmod accepts a
    // rotation that has counted on to 450 as well as one that has wrapped.
    input.stepFrames(40, 0.05f);
    EXPECT_NEAR(std::fmod(spinner->getRotation(), 360.0f), 90, 1e-2) << "it keeps turning";

    scene->removeChildByTag(103);
    input.stepFrames(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(BusyDialogTest, the_back_key_removes_only_a_closable_one_and_runs_its_cancel_callback) {
    struct Case {
        bool closable;
        KeyCode key;
        bool closes;
    };
    const Case cases[] = {
        {true, KeyCode::KEY_BACK, true},
        {false, KeyCode::KEY_BACK, false},
        {true, KeyCode::KEY_BACKSPACE, false},
    };
    for (const Case& c : cases) {
        int cancelled = 0;
        LoadingLayer* busy = show(LoadingLayer::create(c.closable));
        // The callback counts in a local of this pass, so the dialog must be gone before the pass
        // ends. One that survives its key is removed with exit(true), after both checks.
        busy->setCancelCallback([&cancelled] { ++cancelled; });
        input.pressKey(c.key);
        input.releaseKey(c.key);
        EXPECT_EQ(inScene(busy), !c.closes) << c.closable;
        EXPECT_EQ(cancelled, c.closes ? 1 : 0) << c.closable;
        if (inScene(busy)) {
            busy->exit(true);
        }
        input.stepFrames(1);
    }
}

} // namespace
