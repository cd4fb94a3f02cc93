// The menu for buttons in scrolling lists: a touch that moves 20 points or
// more is a drag and activates nothing, and the list under it still scrolls.
#include "app/ScrollableMenu.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/ScrollView.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;
using slots_kelvo::ScrollableMenu;

// The button: 200 x 100, centred on (500, 500).
const Vec2 kButton(500, 500);

// Runs a scene with one button and feeds it touches through InputDriver. A press is observed
// through the button's callback, which counts activated up.
class ScrollableMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FIXED_HEIGHT);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        input.stepFrames(1);
    }
    void TearDown() override { engine::Director::destroyInstance(); }

    engine::MenuItemSprite* makeButton() {
        engine::Texture2D* texture = engine::Texture2D::create("button.png", engine::Size(200, 100));
        auto* item = engine::MenuItemSprite::create(engine::Sprite::createWithTexture(texture), nullptr,
                                                    [this](engine::Ref*) { ++activated; });
        item->setPosition(kButton);
        return item;
    }

    // Declared first, so it is the last of these members to be destroyed. TearDown comes before
    // that, so the director goes away while the pool still exists.
    engine::AutoreleasePool pool;
    engine::Scene* scene = nullptr;
    InputDriver input;
    int activated = 0;
};

TEST_F(ScrollableMenuTest, a_move_under_twenty_points_on_both_axes_is_a_tap) {
    struct Case {
        Vec2 move;
        bool activates;
    };
    // The limit holds for each axis by itself, not for the distance: {19, 19} is about 26.9 points
    // away and still a tap, while {20, 0} is a drag. Exactly 20 already counts as a drag, in
    // either direction.
    const Case cases[] = {
        {{0, 0}, true},   {{19, 19}, true},  {{-19, -19}, true}, {{19.9f, 0}, true}, {{20, 0}, false},
        {{0, 20}, false}, {{-20, 0}, false}, {{0, -20}, false},  {{30, 5}, false},
    };
    ScrollableMenu* menu = ScrollableMenu::createWithItem(makeButton());
    ASSERT_NE(menu, nullptr);
    // With the menu at the origin, the button's position inside the menu is also its position on
    // the screen, so touches at kButton hit its centre.
    menu->setPosition(Vec2::ZERO);
    scene->addChild(menu);
    input.stepFrames(1);
    for (const Case& c : cases) {
        // The cases share one menu, so the count starts again for each of them.
        activated = 0;
        input.drag(kButton, kButton + c.move, 2);
        EXPECT_EQ(activated, c.activates ? 1 : 0) << c.move.x << ", " << c.move.y;
        EXPECT_FALSE(static_cast<engine::MenuItem*>(menu->getChildren().at(0))->isSelected());
        // A refused drag must end like a tap, with the button unselected and the menu waiting.
        // Otherwise the next touch would start from a stale state.
        EXPECT_EQ(menu->getState(), engine::Menu::State::WAITING);
    }
}

TEST_F(ScrollableMenuTest, a_drag_that_starts_on_a_button_scrolls_the_list_under_it_and_presses_nothing) {
    engine::ScrollView* list = engine::ScrollView::create();
    list->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    list->setContentSize(engine::Size(1920, 1080));
    // The content is 2080 points wider than the view, which gives the horizontal drag room to
    // scroll.
    list->setInnerContainerSize(engine::Size(4000, 1080));
    scene->addChild(list);
    ScrollableMenu* menu = ScrollableMenu::create({makeButton()});
    menu->setPosition(Vec2::ZERO);
    list->addChild(menu);
    input.stepFrames(1);
    const float before = list->getInnerContainerPosition().x;

    input.touchDown(kButton.x, kButton.y);
    // The first move, 50 points, is already past the limit of 20, so the menu has to give up the
    // press while the finger is still down.
    input.touchMove(kButton.x - 50, kButton.y);
    input.touchMove(kButton.x - 100, kButton.y);
    EXPECT_LT(list->getInnerContainerPosition().x, before) << "the list moves with the finger";
    input.touchUp(kButton.x - 100, kButton.y);
    // Gives the list time to settle after the release. It must not spring back to where it
    // started, and no late activation may come in.
    input.stepFrames(30);
    EXPECT_LT(list->getInnerContainerPosition().x, before);
    EXPECT_EQ(activated, 0);
    // One null item makes the whole create() return null instead of a menu with a gap, so callers
    // have to check the result.
    EXPECT_EQ(ScrollableMenu::create({nullptr}), nullptr) << "a null item is refused";
}

} // namespace
