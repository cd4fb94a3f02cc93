/*
 * Checks how a check box changes its ticked state, what it reports to its listener, and which of
 * its five pictures are visible in each state. The box() helper registers the pictures, builds a
 * box in the scene and writes each reported event to log. Taps go through the simulated input of
 * the UiTestScene base, while the picture test sets the state directly.
 */
#include "UiTestScene.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/CheckBox.h"

#include <string>
#include <vector>

namespace {

using engine::CheckBox;

class CheckBoxTest : public UiTestScene {
protected:
    // A 60 x 40 box centred at (100, 100).
    CheckBox* box(const std::string& crossDisabled = "tick_off.png") {
        addPicture("box.png", 60, 40);
        for (const char* name : {"box_down.png", "tick.png", "box_off.png", "tick_off.png"}) {
            addPicture(name, 60, 40);
        }
        CheckBox* made = CheckBox::create("box.png", "box_down.png", "tick.png", "box_off.png", crossDisabled);
        made->setPosition(100, 100);
        made->addEventListener([this](engine::Ref*, CheckBox::EventType type) {
            log.push_back(type == CheckBox::EventType::SELECTED ? "selected" : "unselected");
        });
        scene->addChild(made);
        return made;
    }

    std::vector<std::string> log;
};

TEST_F(CheckBoxTest, each_click_toggles_the_box_and_reports_the_new_state) {
    CheckBox* made = box();
    EXPECT_EQ(made->getContentSize(), engine::Size(60, 40));
    input.tap(100, 100);
    EXPECT_TRUE(made->isSelected());
    // The box covers x 70 to 130 and y 80 to 120, so this tap is inside and clears the tick. The
    // next one is outside and changes nothing.
    input.tap(120, 110);
    input.tap(300, 300);
    EXPECT_FALSE(made->isSelected());
    // Setting the state from code doesn't reach the listener, so log still holds just the two
    // taps.
    made->setSelected(true);
    EXPECT_EQ(log, (std::vector<std::string>{"selected", "unselected"}));
    made->setEnabled(false);
    input.tap(100, 100);
    EXPECT_TRUE(made->isSelected());
}

TEST_F(CheckBoxTest, the_pictures_shown_follow_the_state) {
    struct Case {
        const char* name;
        bool selected;
        bool pressed;
        bool enabled;
        // Visible pictures in the order the loop below visits them: the three backgrounds, then
        // the two crosses.
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"clear", false, false, true, {"box.png"}},
        {"ticked", true, false, true, {"box.png", "tick.png"}},
        {"pressed", false, true, true, {"box_down.png"}},
        {"ticked and disabled", true, false, false, {"box_off.png", "tick_off.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CheckBox* made = box();
        made->setSelected(c.selected);
        made->setHighlighted(c.pressed);
        made->setEnabled(c.enabled);
        std::vector<std::string> shown;
        for (engine::Sprite* picture : {made->getBackGround(), made->getBackGroundSelected(),
                                        made->getBackGroundDisabled(), made->getCross(), made->getCrossDisabled()}) {
            // No null check is needed, since box() has registered all five pictures for these
            // cases.
            if (picture->isVisible()) {
                shown.push_back(picture->getPictureName());
            }
        }
        EXPECT_EQ(shown, c.shown);
    }
    CheckBox* noDisabledCross = box("");
    noDisabledCross->setSelected(true);
    noDisabledCross->setEnabled(false);
    EXPECT_TRUE(noDisabledCross->getCross()->isVisible());
    EXPECT_EQ(CheckBox::create("", "a.png", "b.png", "", ""), nullptr);
}

TEST_F(CheckBoxTest, a_missing_background_makes_no_box_and_other_missing_pictures_are_left_out) {
    addPicture("box.png", 60, 40);
    addPicture("tick.png", 30, 30);
    EXPECT_EQ(CheckBox::create("nowhere.png", "", "tick.png", "", ""), nullptr);
    CheckBox* made = CheckBox::create("box.png", "nowhere_down.png", "tick.png", "nowhere_off.png", "");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getBackGroundSelected(), nullptr);
    EXPECT_EQ(made->getBackGroundDisabled(), nullptr);
    // The background and the cross. The pictures that were not found add no child.
    EXPECT_EQ(made->getChildrenCount(), 2u);
    // The size is that of the 60 x 40 background, not of the smaller tick.
    EXPECT_EQ(made->getContentSize(), engine::Size(60, 40));
}

} // namespace
