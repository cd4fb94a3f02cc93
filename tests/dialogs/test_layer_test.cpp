/*
 * Checks the scrolling map page in builds that define KELVO_DEV_TOOLS: the order and layout of its
 * items, and how it closes. The fixture registers pictures of fixed sizes before a test creates
 * the page, because the expected item widths follow from them. The layout test then walks the list
 * by index against a table.
 */
#ifdef KELVO_DEV_TOOLS

#include "DialogTest.h"

#include "dialogs/TestLayer.h"
#include "engine/ui/ListView.h"

#include <string>
#include <vector>

namespace {

using engine::Vec2;
using slots_kelvo::TestLayer;

class TestLayerTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        addPicture(TestLayer::BACKGROUND, {1920, 1080});
        for (int i = 1; i <= TestLayer::MACHINE_PICTURES; ++i) {
            addPicture("kelvo" + std::to_string(i) + ".png", {600, 700});
        }
        // At the 0.8 scale checked below, this width gives the bridge item's 500 x 0.8 = 400.
        addPicture("bridge01.png", {500, 120});
    }
};

TEST_F(TestLayerTest, the_map_alternates_machines_and_bridges_between_two_spacers) {
    TestLayer* page = show(TestLayer::create());
    ASSERT_NE(page, nullptr);
    engine::ListView* map = page->getMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getDirection(), engine::ScrollView::Direction::HORIZONTAL);
    EXPECT_EQ(map->getContentSize(), engine::Size(1920, 1080));
    EXPECT_EQ(map->getPosition(), Vec2(960, 540));

    // A null picture marks a spacer, which must have no children; its pictureY is not checked.
    struct Item {
        const char* picture;
        float width;
        float pictureY;
        int z;
    };
    // Machines 0.8 x 600 wide; bridges 400 wide, 200 below the middle, drawn on top.
    const std::vector<Item> expected = {
        {nullptr, 200, 0, 0},          {"kelvo1.png", 480, 540, 0},   {"bridge01.png", 400, 340, 100},
        {"kelvo2.png", 480, 540, 0},   {"bridge01.png", 400, 340, 100}, {"kelvo3.png", 480, 540, 0},
        {"bridge01.png", 400, 340, 100}, {"kelvo4.png", 480, 540, 0},   {"bridge01.png", 400, 340, 100},
        {"kelvo5.png", 480, 540, 0},   {nullptr, 200, 0, 0},
    };
    // Stops the test on a wrong count, since the loop indexes the map by the table's size.
    ASSERT_EQ(map->getItems().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        engine::Widget* item = map->getItem(static_cast<int>(i));
        EXPECT_EQ(item->getContentSize(), engine::Size(expected[i].width, 1080)) << i;
        EXPECT_EQ(item->getLocalZOrder(), expected[i].z) << i;
        if (!expected[i].picture) {
            EXPECT_EQ(item->getChildrenCount(), 0u) << i;
            continue;
        }
        engine::Sprite* picture = findPicture(item, expected[i].picture);
        ASSERT_NE(picture, nullptr) << i;
        EXPECT_EQ(picture->getScale(), 0.8f) << i;
        // Anchored at the left middle and placed at x 0, a scaled picture fills its item's width
        // exactly. Machines sit at half of 1080, and bridges at 540 - 200 = 340.
        EXPECT_EQ(picture->getAnchorPoint(), Vec2(0, 0.5f)) << i;
        EXPECT_EQ(picture->getPosition(), Vec2(0, expected[i].pictureY)) << i;
    }
}

TEST_F(TestLayerTest, only_the_back_key_closes_it) {
    TestLayer* page = show(TestLayer::create());
    // The button exists but is hidden, while the page still counts as closable, which is what the
    // back key needs.
    EXPECT_FALSE(closeButton(page)->isVisible());
    EXPECT_TRUE(page->isClosable());
    input.pressBack();
    EXPECT_FALSE(inScene(page));
}

} // namespace

#endif
