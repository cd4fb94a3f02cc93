/*
 * Checks the exit dialog's layout and then what each way of answering it does to the dialog and to
 * the game. The layout test reads anchors and positions from the nodes, while the table test taps
 * at centres worked out from the same widths, so a layout change has to be carried into both.
 */
#include "DialogTest.h"

#include "dialogs/ExitDlg.h"

#include <functional>

namespace {

using engine::Director;
using engine::Vec2;
using slots_kelvo::ExitDlg;

// Yes is 300 wide and keep playing 360 on the 1200-wide background: a gap of 180.
const Vec2 kYes(180 + 150, 210);
// Keep playing hangs by its right edge at 1200 - 180 = 1020, and half of its 360 puts the centre
// at 840.
const Vec2 kKeepPlaying(1200 - 180 - 180, 210);

class ExitDialogTest : public DialogTest {};

TEST_F(ExitDialogTest, the_buttons_share_the_width_evenly_under_the_question_and_there_is_no_close_button) {
    ExitDlg* dialog = show(ExitDlg::create());
    ASSERT_NE(dialog, nullptr);
    engine::MenuItemSprite* yes = findButton(dialog, "bt_exit_yes_nor.png");
    EXPECT_EQ(yes->getAnchorPoint(), Vec2(0, 0.5f));
    // Three equal gaps are left over: (1200 - 300 - 360) / 3 = 180.
    EXPECT_EQ(yes->getPosition(), Vec2(180, 210));
    engine::MenuItemSprite* keepPlaying = findButton(dialog, "bt_keep_playing_nor.png");
    EXPECT_EQ(keepPlaying->getAnchorPoint(), Vec2(1, 0.5f));
    EXPECT_EQ(keepPlaying->getPosition(), Vec2(1200 - 180, 210));
    engine::Sprite* question = findPicture(dialog, "ic_exit_game.png");
    EXPECT_EQ(question->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(question->getPosition(), Vec2(600, 210 + 185));
    EXPECT_FALSE(closeButton(dialog)->isVisible());
    // Hiding the close button does not make the dialog unclosable; the back key row below depends
    // on this.
    EXPECT_TRUE(dialog->isClosable());
}

TEST_F(ExitDialogTest, yes_ends_the_game_and_the_other_ways_only_close) {
    struct Case {
        const char* name;
        std::function<void()> press;
        bool closes;
        bool ends;
    };
    const Case cases[] = {
        {"yes", [this] { tapOnBackground(kYes); }, true, true},
        {"keep playing", [this] { tapOnBackground(kKeepPlaying); }, true, false},
        {"back key", [this] { input.pressBack(); }, true, false},
        {"where the close button would be", [this] { tapOnBackground({1190, 790}); }, false, false},
    };
    for (const Case& c : cases) {
        ExitDlg* dialog = show(ExitDlg::create());
        c.press();
        EXPECT_EQ(inScene(dialog), !c.closes) << c.name;
        EXPECT_EQ(Director::getInstance()->isEnded(), c.ends) << c.name;
        // The yes row leaves the Director ended, so each row gets a rebuilt fixture. Calling
        // TearDown before SetUp keeps the pair balanced with the calls the test framework makes
        // around the test.
        TearDown();
        SetUp();
    }
}

} // namespace
