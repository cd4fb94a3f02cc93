/*
 * Runs the spells page and the high roller page through the same checks from one table of pages.
 * Each row says how to create the page, which picture it stands on and, where there is one, which
 * picture lies on top. Positions and taps are worked out from the row's frame size, because the
 * two backgrounds differ in size. Between rows the fixture is rebuilt, so that an open page, a
 * recorded message or a removed picture does not carry over.
 */
#include "DialogTest.h"

#include "dialogs/SopLayer.h"
#include "dialogs/SpellInfo.h"

#include <functional>
#include <string>

namespace {

using engine::Size;
using engine::Vec2;
using slots_kelvo::DialogLayer;
using slots_kelvo::SopLayer;
using slots_kelvo::SpellInfo;

const Size kSpellsPicture(800, 500);
const Size kHighRollerPicture(1000, 700);

// Describes one page. The creator returns the base class, which lets pages of unrelated types
// share the loops below.
struct PageCase {
    const char* name;
    std::function<DialogLayer*()> create;
    // The picture the page is built on, and its size.
    const char* background;
    Size frame;
    // The explaining picture on the background and its centre; none when
    // the background is the picture.
    const char* picture;
    // Has meaning only when picture is set; the high roller row leaves it at the default.
    Vec2 pictureAt;
};

const PageCase kPages[] = {
    {"spells", [] { return SpellInfo::create(); }, DialogLayer::DEFAULT_BACKGROUND, kBackground,
     "ic_spells_info.png", Vec2(600, 400 + 50)},
    {"high roller", [] { return SopLayer::create(); }, "ic_high_roller_kelvo_info.png", kHighRollerPicture, nullptr,
     Vec2()},
};

class InfoPagesTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        addPicture("ic_spells_info.png", kSpellsPicture);
        addPicture("ic_high_roller_kelvo_info.png", kHighRollerPicture);
    }
    // Clears the record after TearDown, so that anything noted while the old page goes is not
    // counted in the next round, and before SetUp starts anew.
    void again() {
        TearDown();
        calls.clear();
        SetUp();
    }
    // A tap at a point of the page's background, from its bottom-left corner
    // (the background is centred on the 1920 x 1080 screen).
    void tapOnPage(const PageCase& page, Vec2 at) {
        // For the 1000 x 700 high roller page, OK at (500, 100) becomes 960 - 500 + 500 = 960 and
        // 540 - 350 + 100 = 290 on the screen.
        input.tap(960 - page.frame.width / 2 + at.x, 540 - page.frame.height / 2 + at.y);
    }
};

TEST_F(InfoPagesTest, a_page_shows_its_picture_over_an_ok_button_and_no_close_button) {
    for (const PageCase& page : kPages) {
        DialogLayer* dialog = show(page.create());
        ASSERT_NE(dialog, nullptr) << page.name;
        engine::Sprite* frame = findPicture(dialog, page.background);
        ASSERT_NE(frame, nullptr) << page.name;
        EXPECT_EQ(frame->getContentSize(), page.frame) << page.name;
        // The high roller row has no second picture, since its background, checked above, is
        // already the explaining one.
        if (page.picture) {
            engine::Sprite* picture = findPicture(frame, page.picture);
            ASSERT_NE(picture, nullptr) << page.name;
            EXPECT_EQ(picture->getPosition(), page.pictureAt) << page.name;
        }
        engine::MenuItemSprite* ok = findButton(dialog, "bt_ok_nor.png");
        ASSERT_NE(ok, nullptr) << page.name;
        EXPECT_EQ(ok->getPosition(), Vec2(page.frame.width / 2, 100)) << page.name;
        EXPECT_FALSE(closeButton(dialog)->isVisible()) << page.name;
        again();
    }
}

TEST_F(InfoPagesTest, the_ok_button_and_the_back_key_close_a_page_and_say_so) {
    for (const PageCase& page : kPages) {
        for (const bool byOk : {true, false}) {
            const std::string name = std::string(page.name) + (byOk ? " by OK" : " by the back key");
            // Watching starts anew in each round because the fixture is rebuilt at the end of the
            // previous one.
            watch(DialogLayer::MSG_ON_DLG_DISMISS);
            DialogLayer* dialog = show(page.create());
            ASSERT_NE(dialog, nullptr) << name;
            byOk ? tapOnPage(page, {page.frame.width / 2, 100}) : input.pressBack();
            // No frame is stepped first, so the page has to leave the scene within the tap or key
            // itself.
            EXPECT_FALSE(inScene(dialog)) << name;
            EXPECT_EQ(count(DialogLayer::MSG_ON_DLG_DISMISS), 1) << name;
            again();
        }
    }
}

TEST_F(InfoPagesTest, a_tap_beside_the_ok_button_leaves_the_page_open) {
    for (const PageCase& page : kPages) {
        DialogLayer* dialog = show(page.create());
        ASSERT_NE(dialog, nullptr) << page.name;
        tapOnPage(page, {page.frame.width / 2, page.frame.height / 2});
        // At the height of OK but 250 to the right of its centre: this catches a button that
        // answers across the whole row, which the tap in the middle of the page would miss.
        tapOnPage(page, {page.frame.width / 2 + 250, 100});
        EXPECT_TRUE(inScene(dialog)) << page.name;
        again();
    }
}

TEST_F(InfoPagesTest, a_page_without_its_picture_or_its_ok_button_is_not_made) {
    struct Case {
        const char* name;
        const char* missing;
        std::function<DialogLayer*()> create;
    };
    const Case cases[] = {
        {"spells without OK", "bt_ok_nor.png", [] { return SpellInfo::create(); }},
        {"high roller without OK", "bt_ok_nor.png", [] { return SopLayer::create(); }},
        {"high roller without its picture", "ic_high_roller_kelvo_info.png", [] { return SopLayer::create(); }},
    };
    for (const Case& c : cases) {
        // Each row takes away one thing its page cannot do without; again() then rebuilds the
        // fixture for the next row.
        removePicture(c.missing);
        EXPECT_EQ(c.create(), nullptr) << c.name;
        again();
    }
}

TEST_F(InfoPagesTest, the_spells_page_shows_without_its_picture) {
    // Unlike the high roller's, this picture only lies on the background, so the page is still
    // made and can be closed with OK.
    removePicture("ic_spells_info.png");
    SpellInfo* info = show(SpellInfo::create());
    ASSERT_NE(info, nullptr);
    EXPECT_NE(findButton(info, "bt_ok_nor.png"), nullptr);
}

} // namespace
