// The automatic player's eyes and finger: which menu item it finds in a
// scene, and that a touch at the item's centre presses that item and no
// other, through a design resolution with bars and a scaled panel.
#include "StandInMenus.h"
#include "desktop/MenuItemFinder.h"
#include "desktop/TouchDriver.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/InputView.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "support/PictureFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using desktop::MenuItemQuery;
using stand_in_menus::menuIn;
using engine::Director;
using engine::Vec2;

const char* const kOkPicture = "bt_ok_nor.png";

// Builds one scene for both the finder and the touch tests. Items that must be found stand beside
// items that each fail for a single reason, so a wrong find points to the rule that broke.
class MenuItemFinderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A real PNG on disk, since the sprite further down loads its picture by file name through
        // the search path.
        const std::vector<unsigned char> png = picture_files::encodePng(4, 4, picture_files::patternRgba(4, 4));
        std::ofstream(pictures.path() + kOkPicture, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        engine::FileUtils::getInstance()->setSearchPaths({pictures.path()});
        // Bars above and below the design area, and a scale below 1.
        Director::getInstance()->setFrameSize(1000, 1000);
        Director::getInstance()->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::SHOW_ALL);

        scene = engine::Scene::create();
        engine::Menu* bar = menuIn(scene);
        spin = item(bar, 17, "spin", Vec2(300, 200));
        item(bar, 30, "hidden", Vec2(500, 200))->setVisible(false);
        item(bar, 31, "disabled", Vec2(700, 200))->setEnabled(false);
        // Visible and enabled, but with no area a finger could hit.
        item(bar, 34, "no size", Vec2(900, 200))->setContentSize(engine::Size::ZERO);
        // Shares tag 40 and its position with "above", so the tag alone cannot decide between
        // them; the recorded names tell which one was pressed.
        item(bar, 40, "below", Vec2(1100, 200));
        engine::Menu* disabledMenu = menuIn(scene);
        // The item in this menu stays enabled itself, so the finder has to look at the menu as
        // well as the item.
        disabledMenu->setEnabled(false);
        item(disabledMenu, 32, "in a disabled menu", Vec2(1300, 200));

        engine::Layer* panel = engine::Layer::create();
        panel->setPosition(900, 600);
        panel->setScale(0.5f);
        scene->addChild(panel);
        // The position is relative to the panel, so both the finder's centre and the touch must go
        // through the panel's offset and half scale to meet at this item.
        lobby = item(menuIn(panel), 24, "lobby", Vec2(100, 80));

        engine::Layer* collapsed = engine::Layer::create();
        // The item below keeps its own size and flags; its parent's zero scale alone leaves
        // nothing to touch.
        collapsed->setScale(0);
        scene->addChild(collapsed);
        item(menuIn(collapsed), 33, "scaled to nothing", Vec2(300, 600));

        engine::Node* plain = engine::Node::create();
        scene->addChild(plain);
        // Has a tag and a size but hangs under a plain node, with no menu to pass a touch on to
        // it.
        engine::MenuItem* outsideMenu = engine::MenuItem::create();
        outsideMenu->setTag(35);
        outsideMenu->setContentSize(engine::Size(100, 50));
        plain->addChild(outsideMenu);

        // Added last, so drawn over "below" at the same place.
        engine::Menu* top = menuIn(scene);
        above = item(top, 40, "above", Vec2(1100, 200));
        engine::Sprite* look = engine::Sprite::create(kOkPicture);
        // A failed assertion here ends SetUp; the test body is then skipped, while TearDown still
        // runs.
        ASSERT_NE(look, nullptr);
        // Gets no tag or name here, so the query by picture is what has to find it.
        ok = engine::MenuItemSprite::create(look, nullptr, [this](engine::Ref*) { pressed.push_back("ok"); });
        ok->setPosition(1500, 800);
        top->addChild(ok);

        Director::getInstance()->runWithScene(scene);
        // One frame runs before a test searches or touches the scene.
        Director::getInstance()->mainLoop(1.0f / 60);
    }
    void TearDown() override {
        // The Director and the pool are shared by the whole process, so they go after each test
        // and the next one starts with fresh ones.
        Director::destroyInstance();
        engine::PoolManager::destroyInstance();
    }

    // An item that records its name when pressed.
    engine::MenuItem* item(engine::Menu* menu, int tag, const std::string& name, Vec2 at) {
        // The name is captured by value because the callback runs long after this call's argument
        // is gone. It also holds the fixture, which must outlive the item.
        return stand_in_menus::itemIn(menu, tag, name, at, [this, name] { pressed.push_back(name); });
    }

public:
    // These members are public because the table in the first test forms pointers such as
    // &MenuItemFinderTest::spin, which C++ refuses a derived test class for protected members.
    TempFolder pictures;
    engine::Scene* scene = nullptr;
    engine::MenuItem* spin = nullptr;
    engine::MenuItem* lobby = nullptr;
    engine::MenuItem* above = nullptr;
    engine::MenuItem* ok = nullptr;
    // Names in the order of the presses, so a double press or a second item shows up as an extra
    // entry.
    std::vector<std::string> pressed;
};

TEST_F(MenuItemFinderTest, only_an_item_a_finger_could_press_is_found) {
    const struct {
        const char* what;
        MenuItemQuery query;
        engine::MenuItem* MenuItemFinderTest::*expected;
    } cases[] = {
        {"by tag", MenuItemQuery::byTag(17), &MenuItemFinderTest::spin},
        {"by name, in a moved and scaled panel", MenuItemQuery::byName("lobby"), &MenuItemFinderTest::lobby},
        {"by the picture it shows", MenuItemQuery::byPicture(kOkPicture), &MenuItemFinderTest::ok},
        {"of two at one place, the one drawn on top", MenuItemQuery::byTag(40), &MenuItemFinderTest::above},
        {"hidden", MenuItemQuery::byTag(30), nullptr},
        {"disabled", MenuItemQuery::byTag(31), nullptr},
        {"in a disabled menu", MenuItemQuery::byTag(32), nullptr},
        {"under a parent scaled to nothing", MenuItemQuery::byTag(33), nullptr},
        {"of no size", MenuItemQuery::byTag(34), nullptr},
        {"in no menu", MenuItemQuery::byTag(35), nullptr},
        {"a name nothing has", MenuItemQuery::byName("nobody"), nullptr},
        {"a picture nothing shows", MenuItemQuery::byPicture("bt_cancel_nor.png"), nullptr},
    };
    for (const auto& testCase : cases) {
        // A null member pointer stands for "nothing may be found" and must not be applied to the
        // fixture, hence the check first.
        engine::MenuItem* expected = testCase.expected ? this->*testCase.expected : nullptr;
        EXPECT_EQ(desktop::findTouchableItem(scene, testCase.query), expected) << testCase.what;
    }
    // With no scene at all the search answers null, even for a tag that the fixture's scene does
    // have.
    EXPECT_EQ(desktop::findTouchableItem(nullptr, MenuItemQuery::byTag(17)), nullptr);
}

TEST_F(MenuItemFinderTest, a_touch_at_the_centre_of_what_was_found_presses_that_item_alone) {
    const struct {
        MenuItemQuery query;
        const char* pressed;
    } cases[] = {
        {MenuItemQuery::byTag(17), "spin"},
        {MenuItemQuery::byName("lobby"), "lobby"},
        {MenuItemQuery::byTag(40), "above"},
        {MenuItemQuery::byPicture(kOkPicture), "ok"},
    };
    // One finger serves all the cases, so each must end with it lifted or the next press would be
    // ignored.
    desktop::TouchDriver finger;
    for (const auto& testCase : cases) {
        // The list lasts across the cases; without this the second one would still hold "spin".
        pressed.clear();
        engine::MenuItem* found = desktop::findTouchableItem(scene, testCase.query);
        ASSERT_NE(found, nullptr) << testCase.pressed;
        finger.press(desktop::worldCentre(*found));
        EXPECT_TRUE(finger.isDown());
        EXPECT_TRUE(pressed.empty()) << "pressed on the way down";
        // A frame passes while the finger is down, so press and release do not fall within the
        // same frame.
        Director::getInstance()->mainLoop(1.0f / 60);
        finger.release();
        EXPECT_FALSE(finger.isDown());
        // Comparing the whole list demands exactly one press: an empty list, a repeat or a
        // neighbour's name all fail.
        EXPECT_EQ(pressed, std::vector<std::string>{testCase.pressed});
    }
}

TEST_F(MenuItemFinderTest, design_points_map_to_the_frame_pixels_that_show_them) {
    // 1920 x 1080 shown at 1000 / 1920 of its size, centred between bars 218.75 pixels high.
    const struct {
        Vec2 design;
        Vec2 frame;
    } cases[] = {
        {Vec2(0, 0), Vec2(0, 781.25f)},
        {Vec2(1920, 1080), Vec2(1000, 218.75f)},
        {Vec2(960, 540), Vec2(500, 500)},
    };
    for (const auto& testCase : cases) {
        // The y axis turns over: design y grows upwards, frame y downwards. Design (0, 0) is the
        // bottom left, so its y is 218.75 for the bar plus 562.5 for the picture, 781.25.
        const Vec2 frame = desktop::TouchDriver::worldToFrame(testCase.design);
        EXPECT_NEAR(frame.x, testCase.frame.x, 1e-3) << testCase.design.x << ", " << testCase.design.y;
        EXPECT_NEAR(frame.y, testCase.frame.y, 1e-3) << testCase.design.x << ", " << testCase.design.y;
    }
}

// Uses no fixture and no scene; the Director comes into being on first use, and the test has to
// destroy it itself.
TEST(TouchDriver, a_second_press_or_release_in_a_row_does_nothing) {
    desktop::TouchDriver finger;
    // A release before any press must leave the finger up.
    finger.release();
    EXPECT_FALSE(finger.isDown());
    finger.press(Vec2(10, 10));
    // The finger is already down, so this must not begin a second touch; the count below stays at
    // 1.
    finger.press(Vec2(20, 20));
    EXPECT_EQ(Director::getInstance()->getInputView()->getActiveTouchCount(), 1u);
    finger.release();
    finger.release();
    EXPECT_EQ(Director::getInstance()->getInputView()->getActiveTouchCount(), 0u);
    Director::destroyInstance();
}

} // namespace
