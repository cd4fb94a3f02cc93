/*
 * Checks the dialog shown when a live room is full, and the choice between it and a plain message
 * for other refusal codes. The first test leaves the dialog by each way out and counts the calls
 * of its close callback; the second asks the factory for a dialog by code and looks at its type
 * and picture.
 */
#include "DialogTest.h"

#include "dialogs/LiveFullDlg.h"

#include <functional>
#include <string>

namespace {

using slots_kelvo::LiveFullDlg;
using slots_kelvo::NoticeDlg;

class LiveFullDlgTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        addPicture("bg_live_dlg.png", {1000, 700});
        addPicture("ic_live_player_full.png", {600, 300});
    }
    void tap(engine::Node* button) {
        ASSERT_NE(button, nullptr);
        const engine::Vec2 at = button->convertToWorldSpace(engine::Vec2(button->getContentSize()) / 2);
        input.tap(at.x, at.y);
    }
};

TEST_F(LiveFullDlgTest, tells_that_the_room_is_full_and_every_way_out_closes_it_once) {
    const struct {
        const char* name;
        std::function<void(LiveFullDlg*)> leave;
    } cases[] = {
        {"ok", [this](LiveFullDlg* dialog) { tap(findButton(dialog, "bt_ok_nor.png")); }},
        {"close button", [this](LiveFullDlg* dialog) { tap(closeButton(dialog)); }},
        {"back key", [this](LiveFullDlg*) { input.pressBack(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted rather than flagged, so a callback that ran twice would show as 2.
        int closed = 0;
        LiveFullDlg* dialog = show(LiveFullDlg::create([&closed] { ++closed; }));
        ASSERT_NE(dialog, nullptr);
        EXPECT_NE(findPicture(dialog, "ic_live_player_full.png"), nullptr);
        EXPECT_TRUE(dialog->isClosable());
        c.leave(dialog);
        input.stepFrames(30);
        EXPECT_FALSE(inScene(dialog));
        EXPECT_EQ(closed, 1);
        // Rebuilds the fixture, so the next way out starts with no earlier dialog or key press
        // behind it.
        TearDown();
        SetUp();
    }
}

TEST_F(LiveFullDlgTest, a_full_room_gets_its_dialog_and_any_other_refusal_a_message) {
    const struct {
        int code;
        // Only 514 means full here; its neighbour 513 and the negative code must get the general
        // notice.
        bool full;
    } cases[] = {{514, true}, {513, false}, {505, false}, {-1, false}};
    for (const auto& c : cases) {
        NoticeDlg* dialog = show(slots_kelvo::createRoomRefusedDlg(c.code, nullptr));
        ASSERT_NE(dialog, nullptr) << c.code;
        // The factory returns the base type, so the cast tells which dialog was made.
        EXPECT_EQ(dynamic_cast<LiveFullDlg*>(dialog) != nullptr, c.full) << c.code;
        EXPECT_EQ(findPicture(dialog, "ic_live_player_full.png") != nullptr, c.full) << c.code;
        // Taken down before the next code, so one dialog stands at a time.
        dialog->removeFromParent();
    }
}

} // namespace
