/*
 * Opens the pay table over pictures held as cached textures, taps its buttons at screen positions,
 * and reads back the page number, the page sprite, the arrows and the texture cache. The page
 * count follows the search paths and not the cache: four pages without a file for the fifth, five
 * with one. Cache and search paths outlast a dialog, so tests that loop over cases run the
 * fixture's tear-down and set-up by hand between them.
 */
#include "DialogTest.h"

#include "dialogs/PayTable.h"
#include "engine/storage/FileUtils.h"
#include "engine/textures/TextureCache.h"
#include "support/PictureFiles.h"
#include "support/TempFolder.h"

#include <string>
#include <vector>

namespace {

using engine::Size;
using engine::Vec2;
using slots_kelvo::PayTable;

// The viewer's pictures as cached textures, so that the back button's
// clean-up shows in the texture cache. Each page has a size of its own.
const Size kPayTableBackground(1600, 1000);
// Works out to (160, 40): half of the 1600 x 1000 background taken from the point (960, 540).
const Vec2 kPayTableOrigin(960 - 800, 540 - 500);
const Size kArrow(120, 120);
// Indexed by the page number, which counts from 0, so kPages[3] is "ic_paytable_p4.png".
const char* const kPages[] = {"ic_paytable_p1.png", "ic_paytable_p2.png", "ic_paytable_p3.png",
                              "ic_paytable_p4.png", "ic_paytable_p5.png"};
// The fifth page's picture is in the list although the dialog has four pages in that test, since
// SetUp caches it in any case.
const char* const kDroppedOnBack[] = {"bt_paytable_back_nor.png",
                                      "bt_paytable_back_hl.png",
                                      "bt_paytable_prepage_nor.png",
                                      "bt_paytable_prepage_hl.png",
                                      "bt_paytable_nextpage_nor.png",
                                      "bt_paytable_nextpage_hl.png",
                                      "ic_paytable_p1.png",
                                      "ic_paytable_p2.png",
                                      "ic_paytable_p3.png",
                                      "ic_paytable_p4.png",
                                      "ic_paytable_p5.png"};
const char* const kKeptOnBack[] = {"bt_pre_page_dis.png", "bt_next_page_dis.png"};

// Gives 1000 x 600 for page 0 and 1040 x 640 for page 4, so a page that changes its picture but
// not its size fails the size check.
Size pageSize(int page) { return Size(1000 + 10 * page, 600 + 10 * page); }

class PayTableTest : public DialogTest {
protected:
    // Also runs between the cases of a loop, so it must put back what a case has dropped from the
    // cache.
    void SetUp() override {
        DialogTest::SetUp();
        cacheTexture("paytable_bg.png", kPayTableBackground);
        for (int page = 0; page < 5; ++page) {
            cacheTexture(kPages[page], pageSize(page));
        }
        for (const char* button : {"bt_paytable_back_nor.png", "bt_paytable_back_hl.png"}) {
            cacheTexture(button, kButton);
        }
        for (const char* arrow : {"bt_paytable_prepage_nor.png", "bt_paytable_prepage_hl.png", "bt_pre_page_dis.png",
                                  "bt_paytable_nextpage_nor.png", "bt_paytable_nextpage_hl.png",
                                  "bt_next_page_dis.png"}) {
            cacheTexture(arrow, kArrow);
        }
    }
    // Without the emptied path list, the package of one case would still offer its fifth page to
    // the next.
    void TearDown() override {
        engine::FileUtils::getInstance()->setSearchPaths({});
        DialogTest::TearDown();
    }

    static void cacheTexture(const std::string& name, Size size) {
        engine::Director::getInstance()->getTextureCache()->addTexture(name, engine::Texture2D::create(name, size));
    }
    static bool cached(const std::string& name) {
        return engine::Director::getInstance()->getTextureCache()->getTextureForKey(name) != nullptr;
    }
    // A machine package that has the fifth page: its file on the search paths.
    void withFifthPage() {
        // A 2 x 2 picture will do: the file only makes the page exist, while the size checked
        // later is still that of the cached texture, 1040 x 640.
        ASSERT_TRUE(picture_files::writeFile(package.path() + "ic_paytable_p5.png",
                                             picture_files::encodePng(2, 2, picture_files::patternRgba(2, 2))));
        engine::FileUtils::getInstance()->addSearchPath(package.path(), true);
    }
    // Takes a point on the background: (150, 105) becomes (310, 145) on the screen.
    void tapOnPayTable(Vec2 at) { input.tap(kPayTableOrigin.x + at.x, kPayTableOrigin.y + at.y); }
    void pressPrevious() { tapOnPayTable({150, 105}); }
    void pressNext() { tapOnPayTable({1600 - 150, 105}); }
    void pressBackButton() { tapOnPayTable({800, 105}); }

    static engine::MenuItemSprite* previous(PayTable* table) {
        return findButton(table, "bt_paytable_prepage_nor.png");
    }
    static engine::MenuItemSprite* next(PayTable* table) { return findButton(table, "bt_paytable_nextpage_nor.png"); }
    // The page sprite: the picture centred on the background.
    static engine::Sprite* page(PayTable* table) { return findPicture(table, table->getCurrentPageImage()); }

    TempFolder package;
};

// The expected middle (800, 500) is half the background's size. The sprite is looked up by the
// current page's picture, so a page number without its sprite gives null here.
TEST_F(PayTableTest, it_opens_on_the_first_page_with_only_the_way_forward_open) {
    PayTable* table = show(PayTable::create(nullptr));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getCurrentPage(), 0);
    EXPECT_EQ(table->getPageCount(), 4);
    engine::Sprite* shown = page(table);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getPictureName(), "ic_paytable_p1.png");
    EXPECT_EQ(shown->getContentSize(), pageSize(0));
    EXPECT_EQ(shown->getPosition(), Vec2(800, 500));
    EXPECT_EQ(findButton(table, "bt_paytable_back_nor.png")->getPosition(), Vec2(800, 105));
    EXPECT_EQ(previous(table)->getPosition(), Vec2(150, 105));
    EXPECT_EQ(next(table)->getPosition(), Vec2(1600 - 150, 105));
    EXPECT_FALSE(previous(table)->isEnabled());
    EXPECT_TRUE(next(table)->isEnabled());
    // Hidden, and yet the dialog is closable: the player leaves by the back button on the page or
    // by the back key.
    EXPECT_FALSE(closeButton(table)->isVisible());
    EXPECT_TRUE(table->isClosable());
}

// Traced for "beyond the last page": three presses go from page 0 to page 3, the last of four,
// where the next arrow is disabled, so the fourth press changes nothing.
TEST_F(PayTableTest, the_arrows_page_through_four_or_five_pages_and_close_at_the_ends) {
    struct Case {
        const char* name;
        bool fifthPage;
        std::vector<char> presses;
        int page;
        bool previousEnabled;
        bool nextEnabled;
    };
    const Case cases[] = {
        {"next, next, previous", false, {'>', '>', '<'}, 1, true, true},
        {"to the fourth and last page", false, {'>', '>', '>'}, 3, true, false},
        {"beyond the last page", false, {'>', '>', '>', '>'}, 3, true, false},
        {"to the fifth page of a package that has it", true, {'>', '>', '>', '>'}, 4, true, false},
        {"the fourth page of five", true, {'>', '>', '>'}, 3, true, true},
        {"back to the first page", false, {'>', '<'}, 0, false, true},
        {"before the first page", false, {'<'}, 0, false, true},
    };
    for (const Case& c : cases) {
        // The package has to be in place before the dialog is made, as the page count is checked
        // before the first press.
        if (c.fifthPage) {
            withFifthPage();
        }
        PayTable* table = show(PayTable::create(nullptr));
        ASSERT_NE(table, nullptr) << c.name;
        EXPECT_EQ(table->getPageCount(), c.fifthPage ? 5 : 4) << c.name;
        for (char press : c.presses) {
            press == '>' ? pressNext() : pressPrevious();
        }
        EXPECT_EQ(table->getCurrentPage(), c.page) << c.name;
        ASSERT_NE(page(table), nullptr) << c.name;
        EXPECT_EQ(page(table)->getPictureName(), kPages[c.page]) << c.name;
        EXPECT_EQ(page(table)->getContentSize(), pageSize(c.page)) << c.name;
        EXPECT_EQ(previous(table)->isEnabled(), c.previousEnabled) << c.name;
        EXPECT_EQ(next(table)->isEnabled(), c.nextEnabled) << c.name;
        // Gives the next case a fresh fixture. The last round ends with SetUp as well, so that the
        // framework's own TearDown again has a fixture to take down.
        TearDown();
        SetUp();
    }
}

TEST_F(PayTableTest, a_disabled_arrow_shows_its_disabled_picture) {
    PayTable* table = show(PayTable::create(nullptr));
    ASSERT_NE(table, nullptr);
    auto* disabled = dynamic_cast<engine::Sprite*>(previous(table)->getDisabledImage());
    ASSERT_NE(disabled, nullptr);
    EXPECT_EQ(disabled->getPictureName(), "bt_pre_page_dis.png");
    EXPECT_TRUE(disabled->isVisible());
    for (int i = 0; i < 3; ++i) {
        pressNext();
    }
    disabled = dynamic_cast<engine::Sprite*>(next(table)->getDisabledImage());
    ASSERT_NE(disabled, nullptr);
    EXPECT_EQ(disabled->getPictureName(), "bt_next_page_dis.png");
    EXPECT_TRUE(disabled->isVisible());
}

TEST_F(PayTableTest, the_back_button_closes_and_drops_the_textures_the_back_key_only_closes) {
    struct Case {
        const char* name;
        bool byBackButton;
    };
    for (const Case& c : {Case{"back button", true}, Case{"back key", false}}) {
        PayTable* table = show(PayTable::create(nullptr));
        ASSERT_NE(table, nullptr);
        c.byBackButton ? pressBackButton() : input.pressBack();
        // The dialog must be gone at once, whereas the textures are looked at only after one more
        // frame.
        EXPECT_FALSE(inScene(table)) << c.name;
        input.stepFrames(1);
        for (const char* name : kDroppedOnBack) {
            // After the back button these names must be gone; after the back key the same names
            // must still be cached.
            EXPECT_EQ(cached(name), !c.byBackButton) << c.name << " " << name;
        }
        for (const char* name : kKeptOnBack) {
            EXPECT_TRUE(cached(name)) << c.name << " " << name;
        }
        EXPECT_FALSE(cached("paytable_bg.png")) << c.name << ": a dialog's background always goes with it";
        TearDown();
        SetUp();
    }
}

} // namespace
