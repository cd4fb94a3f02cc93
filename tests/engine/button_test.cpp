/*
 * Checks a button's state pictures, its click handling and its title label. Touches go through the
 * simulated input of the UiTestScene base, so a test covers the path from a screen position to the
 * listener, which only raises a counter. The button() helper registers the pictures and places the
 * button, and shown() reduces its visible state to a string.
 */
#include "UiTestScene.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"

#include <string>
#include <vector>

namespace {

using engine::Button;

class ButtonTest : public UiTestScene {
protected:
    // A 80 x 30 button centred at (200, 200).
    Button* button(const std::string& disabled = "off.png") {
        // Registered before the button is created, because a normal picture that can't be found
        // makes create() return null.
        for (const char* name : {"up.png", "down.png", "off.png"}) {
            addPicture(name, 80, 30);
        }
        Button* made = Button::create("up.png", "down.png", disabled);
        made->setPosition(200, 200);
        made->addClickEventListener([this](engine::Ref*) { ++clicks; });
        scene->addChild(made);
        return made;
    }
    static std::string shown(Button* made) {
        std::string names;
        // Names are joined without a separator, so two pictures visible at once give a string that
        // matches no expected name. A state without a picture has a null entry and is skipped.
        for (engine::Sprite* picture : {made->getNormalImage(), made->getPressedImage(), made->getDisabledImage()}) {
            if (picture && picture->isVisible()) {
                names += picture->getPictureName();
            }
        }
        return names;
    }

    int clicks = 0;
};

TEST_F(ButtonTest, shows_the_pressed_picture_while_held_and_clicks_on_release) {
    Button* made = button();
    EXPECT_EQ(made->getContentSize(), engine::Size(80, 30));
    EXPECT_EQ(shown(made), "up.png");
    // The button covers x 160 to 240 and y 185 to 215, so this press lands inside. Dragging to
    // (300, 300) leaves it, and letting go there is no click.
    input.touchDown(230, 210);
    EXPECT_EQ(shown(made), "down.png");
    input.touchMove(300, 300);
    EXPECT_EQ(shown(made), "up.png");
    input.touchUp(300, 300);
    EXPECT_EQ(clicks, 0);
    input.tap(200, 200);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, a_disabled_button_shows_its_disabled_picture_and_ignores_taps) {
    Button* made = button();
    made->setEnabled(false);
    EXPECT_EQ(shown(made), "off.png");
    input.tap(200, 200);
    EXPECT_EQ(clicks, 0);
    Button* plain = button("");
    plain->setEnabled(false);
    EXPECT_EQ(shown(plain), "up.png");
}

TEST_F(ButtonTest, the_title_is_a_centred_label_that_keeps_its_text_across_font_changes) {
    Button* made = button();
    EXPECT_EQ(made->getTitleLabel(), nullptr);
    EXPECT_EQ(made->getTitleText(), "");
    // The text is set first, so the font changes that follow have to carry it over. The label
    // doesn't exist until a title is set.
    made->setTitleText("Collect");
    made->setTitleFontSize(30);
    made->setTitleFontName("font_title.ttf");
    made->setTitleColor(engine::Color3B::YELLOW);
    engine::Label* title = made->getTitleLabel();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getParent(), made);
    EXPECT_EQ(title->getString(), "Collect");
    EXPECT_EQ(title->getFontName(), "font_title.ttf");
    EXPECT_EQ(title->getFontSize(), 30);
    EXPECT_EQ(title->getTextColor().g, engine::Color3B::YELLOW.g);
    EXPECT_EQ(title->getTextColor().b, engine::Color3B::YELLOW.b);
    // Half of 80 x 30, in the button's own space.
    EXPECT_EQ(title->getPosition(), engine::Vec2(40, 15));
    EXPECT_EQ(Button::create(""), nullptr);
}

TEST_F(ButtonTest, a_missing_normal_picture_makes_no_button_and_a_missing_state_picture_no_state) {
    addPicture("up.png", 80, 30);
    EXPECT_EQ(Button::create("nowhere.png", "up.png"), nullptr);
    Button* made = Button::create("up.png", "nowhere_down.png", "nowhere_off.png");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getPressedImage(), nullptr);
    EXPECT_EQ(made->getDisabledImage(), nullptr);
    // Only the normal picture became a child.
    EXPECT_EQ(made->getChildrenCount(), 1u);
    made->setEnabled(false);
    EXPECT_EQ(shown(made), "up.png");
    // New pictures without a normal one leave the old ones in place.
    EXPECT_FALSE(made->loadTextures("nowhere.png", "", ""));
    EXPECT_EQ(made->getNormalImage()->getPictureName(), "up.png");
    EXPECT_EQ(made->getContentSize(), engine::Size(80, 30));
}

} // namespace
