/*
 * Checks the notice about a refused gift: its text and OK button, and that closing it calls the
 * opener's callback exactly once whichever way the player takes.
 */
#include "DialogTest.h"

#include "dialogs/GiftRefusedDlg.h"
#include "engine/nodes/Label.h"

#include <functional>

namespace {

using slots_kelvo::GiftRefusedDlg;

// The OK button's centre on the background.
const engine::Vec2 kOk(600, 160);

class GiftRefusedTest : public DialogTest {
protected:
    // Searches depth first and returns the first label met, or null when the tree has none. A
    // label placed ahead of the message would be found instead of it.
    static engine::Label* message(engine::Node* root) {
        for (engine::Node* child : root->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) {
                return label;
            }
            if (engine::Label* found = message(child)) {
                return found;
            }
        }
        return nullptr;
    }
};

TEST_F(GiftRefusedTest, tells_that_the_gift_stays_for_later) {
    // An opener may pass no callback; the dialog must still be made.
    GiftRefusedDlg* dialog = show(GiftRefusedDlg::create(nullptr));
    ASSERT_NE(dialog, nullptr);
    engine::Label* text = message(dialog);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), GiftRefusedDlg::MESSAGE);
    EXPECT_NE(findButton(dialog, "bt_ok_nor.png"), nullptr);
    EXPECT_TRUE(dialog->isClosable());
}

TEST_F(GiftRefusedTest, every_way_out_closes_it_and_tells_the_opener_once) {
    struct Case {
        const char* name;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"ok", [this] { tapOnBackground(kOk); }},
        {"close button", [this] { tapOnBackground({1190, 790}); }},
        {"back key", [this] { input.pressBack(); }},
    };
    for (const Case& c : cases) {
        // The callback holds a reference to this counter, so the dialog has to be torn down before
        // the round ends.
        int closed = 0;
        GiftRefusedDlg* dialog = show(GiftRefusedDlg::create([&closed] { ++closed; }));
        c.press();
        // The extra frames give a second, delayed call the chance to show itself in the count.
        input.stepFrames(2);
        EXPECT_FALSE(inScene(dialog)) << c.name;
        EXPECT_EQ(closed, 1) << c.name;
        TearDown();
        SetUp();
    }
}

} // namespace
