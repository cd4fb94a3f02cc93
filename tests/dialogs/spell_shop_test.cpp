/*
 * Builds store replies as JSON text, hands them to the spell store dialog and checks its page,
 * tabs, package buttons and ways of closing. Tests that show the store go through openWith, which
 * puts the dialog in the scene before the reply arrives; helpers then read the buttons back
 * through their child tags. Skus are numbered by position in the reply, so the expected spell0 to
 * spell3 follow the order of kUneven and not the order on screen. A test that opens the store
 * repeatedly exits it and steps a frame before opening the next one.
 */
#include "ShopDialogTest.h"

#include "dialogs/SpellShop.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/textures/TextureCache.h"
#include "state/ShopItem.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using slots_kelvo::SpellShop;

// These object types double as tab identifiers: a package's objType decides which tab lists it,
// and the same value goes to create and getTab.
constexpr int kBomb = 10002;
constexpr int kWild = 10009;
constexpr int kBoost5 = 10004;

struct Package {
    int objType;
    long long count;
    double price;
    double originalPrice;
};

// Gives each package one item and a sku from its index, so the first is spell0. std::to_string
// writes six decimals, so 4.99 travels as 4.990000 and a button reading "$4.99" also shows that
// the store formats the parsed number itself.
std::string spellReply(const std::vector<Package>& packages, bool onSale) {
    std::string list;
    int n = 0;
    for (const Package& p : packages) {
        // The comma goes before every package but the first, so an empty list still gives a valid
        // empty array.
        list += std::string(list.empty() ? "" : ",") + R"({"sku":"spell)" + std::to_string(n++) +
                R"(","realPrice":)" + std::to_string(p.price) + R"(,"originalPrice":)" +
                std::to_string(p.originalPrice) + R"(,"items":[{"objType":)" + std::to_string(p.objType) +
                R"(,"objCount":)" + std::to_string(p.count) + "}]}";
    }
    // The sale flag covers the whole reply, while original prices are sent either way. That lets
    // the sale test change nothing but the flag.
    return std::string(R"({"code":200,"spellOnSale":)") + (onSale ? "true" : "false") + R"(,"shopSpell":[)" + list +
           "]}";
}

// Bombs three, wild one, boost x5 none.
const std::vector<Package> kUneven = {{kBomb, 10, 4.99, 6}, {kWild, 3, 1.99, 2.99}, {kBomb, 3, 1.99, 2.99},
                                      {kBomb, 5, 2, 3}};

// What a package button shows and sells.
struct Shown {
    std::string count;
    std::string price;
    std::string sku;
    // True only when the button has both the hot background and the hot badge.
    bool hot;
};

// Lets EXPECT_EQ compare whole vectors of buttons, order included.
bool operator==(const Shown& a, const Shown& b) {
    return a.count == b.count && a.price == b.price && a.sku == b.sku && a.hot == b.hot;
}
// Googletest uses this to print the buttons when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "{" << s.count << " " << s.price << " " << s.sku << (s.hot ? " hot" : "") << "}";
}

class SpellShopTest : public ShopDialogTest {
protected:
    // The page is built from the reply, so getPage is null after this returns if the reply was an
    // error.
    SpellShop* openWith(int tab, const std::string& json) {
        SpellShop* shop = show(SpellShop::create("play_scene", tab));
        dispatch("listShopSpellCB", reply(json));
        input.stepFrames(1);
        return shop;
    }
    // The casts are unchecked: each package button has to be a MenuItemImage with a Sprite as its
    // normal image, labels under both tags and a ShopItem as its user object.
    static std::vector<Shown> shown(SpellShop* shop) {
        std::vector<Shown> buttons;
        for (engine::MenuItem* button : shop->getPackageButtons()) {
            auto* image = static_cast<engine::MenuItemImage*>(button);
            auto* normal = static_cast<engine::Sprite*>(image->getNormalImage());
            buttons.push_back({static_cast<engine::Label*>(button->getChildByTag(SpellShop::COUNT_TAG))->getString(),
                               static_cast<engine::Label*>(button->getChildByTag(SpellShop::PRICE_TAG))->getString(),
                               static_cast<slots_kelvo::ShopItem*>(button->getUserObject())->sku,
                               normal->getPictureName() == "bt_spells_store_hot_package_nor.png" &&
                                   findPicture(button, "ic_spells_store_hot.png") != nullptr});
        }
        return buttons;
    }
    // Goes through a tap on the tab itself, not a call to the store. Pressing the tab that is
    // already shown must leave it shown.
    void pressTab(SpellShop* shop, int objType) { tapOn(shop->getTab(objType)); }
};

// The reply lists bombs as 10, 3 and 5 with the wild package between them. Sorted by count they
// become spell2, spell3 and spell0, and the one in third place is hot. A tab with fewer than three
// packages has no hot button.
TEST_F(SpellShopTest, each_tab_shows_exactly_its_own_packages_smallest_first_the_third_hot) {
    struct Case {
        int tab;
        std::vector<Shown> buttons;
    };
    // The last case returns to the first tab, so buttons left over from an earlier tab or added
    // twice would show up.
    const Case cases[] = {
        {kBomb, {{"3", "$1.99", "spell2", false}, {"5", "$2", "spell3", false}, {"10", "$4.99", "spell0", true}}},
        {kWild, {{"3", "$1.99", "spell1", false}}},
        {kBoost5, {}},
        {kBomb, {{"3", "$1.99", "spell2", false}, {"5", "$2", "spell3", false}, {"10", "$4.99", "spell0", true}}},
    };
    SpellShop* shop = openWith(kBomb, spellReply(kUneven, false));
    for (const Case& c : cases) {
        pressTab(shop, c.tab);
        EXPECT_EQ(shop->getShownTab(), c.tab);
        EXPECT_EQ(shown(shop), c.buttons) << "tab " << c.tab;
    }
}

TEST_F(SpellShopTest, the_buttons_share_the_page_width_evenly_and_a_button_buys_its_own_package) {
    // The bomb page is 1600 wide, buttons 300: three leave gaps of (1600 - 900) / 3.
    SpellShop* shop = openWith(kBomb, spellReply(kUneven, false));
    // The gap is 700 / 3, about 233.3, which puts the left edges near 233.3, 766.7 and 1300. The
    // third button therefore ends exactly at the page's right edge, 1600.
    const float gap = (1600.0f - 900) / 3;
    ASSERT_EQ(shop->getPackageButtons().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        engine::MenuItem* button = shop->getPackageButtons().at(i);
        EXPECT_EQ(button->getPosition(), Vec2(gap * static_cast<float>(i + 1) + 300 * static_cast<float>(i), 36)) << i;
        EXPECT_EQ(button->getAnchorPoint(), Vec2(0, 0)) << i;
        EXPECT_EQ(button->getChildByTag(SpellShop::ICON_TAG)->getPosition(), Vec2(120, 400 - 120)) << i;
        EXPECT_EQ(button->getChildByTag(SpellShop::COUNT_TAG)->getPosition(), Vec2(300 - 95, 400 - 110)) << i;
        EXPECT_EQ(button->getChildByTag(SpellShop::PRICE_TAG)->getPosition(), Vec2(150, 168)) << i;
        EXPECT_EQ(button->getChildByTag(SpellShop::PRICE_TAG)->getScale(), 0.5f) << i;
    }
    pressTab(shop, kWild);
    // The same rule with one button gives a gap of (1500 - 300) / 1 = 1200, so a lone button also
    // ends at the right edge.
    ASSERT_EQ(shop->getPackageButtons().size(), 1u);
    // The wild page is 1500 wide.
    EXPECT_EQ(shop->getPackageButtons().at(0)->getPosition(), Vec2(1500 - 300, 36));
    EXPECT_NE(findPicture(shop->getPackageButtons().at(0), "bt_wild_nor.png"), nullptr);

    // No answer to the purchase is sent, so the item stays pending and the spinner and the page
    // can be checked together.
    tapOn(shop->getPackageButtons().at(0));
    ASSERT_NE(shop->getPendingItem(), nullptr);
    EXPECT_EQ(shop->getPendingItem()->sku, "spell1");
    EXPECT_TRUE(findPicture(shop, "ic_dlg_loading.png")->isVisible());
    EXPECT_TRUE(shop->getPage()->isVisible()) << "the page stays beneath the spinner";
}

TEST_F(SpellShopTest, former_prices_are_struck_through_only_during_a_sale) {
    for (const bool onSale : {true, false}) {
        SpellShop* shop = openWith(kBomb, spellReply(kUneven, onSale));
        std::vector<std::string> formerPrices;
        // Former prices are gathered across both tabs in this order, each tab sorted by count:
        // 2.99, 3 and 6 for the bombs, then 2.99 for the wild package.
        for (int tab : {kBomb, kWild}) {
            pressTab(shop, tab);
            for (engine::MenuItem* button : shop->getPackageButtons()) {
                auto* former = static_cast<engine::Label*>(button->getChildByTag(SpellShop::FORMER_PRICE_TAG));
                engine::Sprite* line = findPicture(button, "ic_spells_store_red_line.png");
                EXPECT_EQ(line != nullptr, onSale) << tab;
                // A price is collected only with its line, so a label missing during a sale leaves
                // the list shorter than expected.
                if (former && line) {
                    formerPrices.push_back(former->getString());
                    EXPECT_EQ(former->getPosition(), Vec2(30, 168));
                    EXPECT_EQ(former->getScale(), 0.3f);
                    EXPECT_EQ(line->getPosition(), Vec2(30, 158));
                }
            }
        }
        const std::vector<std::string> expected = {"$2.99", "$3", "$6", "$2.99"};
        EXPECT_EQ(formerPrices, onSale ? expected : std::vector<std::string>());
        // The next pass opens a new store, so this one is exited and given a frame first.
        shop->exit(true);
        input.stepFrames(1);
    }
}

TEST_F(SpellShopTest, the_store_opens_on_the_requested_tab_and_keeps_bomb_for_any_other) {
    struct Case {
        int requested;
        int tab;
        const char* page;
        float pageWidth;
    };
    // The last two requests, 0 and 10001, match none of the three tabs and must fall back to the
    // bomb tab.
    const Case cases[] = {
        {kBomb, kBomb, "bg_spells_bomb.png", 1600}, {kWild, kWild, "bg_spells_wild.png", 1500},
        {kBoost5, kBoost5, "bg_spells_boost5.png", 1700}, {0, kBomb, "bg_spells_bomb.png", 1600},
        {10001, kBomb, "bg_spells_bomb.png", 1600},
    };
    for (const Case& c : cases) {
        SpellShop* shop = openWith(c.requested, spellReply(kUneven, false));
        EXPECT_EQ(shop->getShownTab(), c.tab) << c.requested;
        EXPECT_EQ(shop->getPage()->getPictureName(), c.page) << c.requested;
        // As tall as the dialog's background whatever the picture.
        EXPECT_EQ(shop->getPage()->getContentSize(), engine::Size(c.pageWidth, 800)) << c.requested;
        for (int tab : {kBomb, kWild, kBoost5}) {
            engine::MenuItemImage* item = shop->getTab(tab);
            EXPECT_EQ(item->isSelected(), tab == c.tab) << c.requested << " tab " << tab;
            // The selected tab is drawn above the other two.
            EXPECT_EQ(item->getLocalZOrder(), tab == c.tab ? 3 : 2) << c.requested << " tab " << tab;
        }
        shop->exit(true);
        input.stepFrames(1);
    }
}

TEST_F(SpellShopTest, the_page_replaces_the_background_with_the_tabs_the_title_and_a_close_button_above) {
    SpellShop* shop = openWith(kBomb, spellReply(kUneven, false));
    EXPECT_FALSE(findPicture(shop, "bg_common_dlg.png")->isVisible());
    EXPECT_FALSE(findPicture(shop, "ic_dlg_loading.png")->isVisible());
    EXPECT_EQ(shop->getPage()->getPosition(), Vec2(960, 540));
    EXPECT_EQ(shop->getPage()->getLocalZOrder(), 4);
    // The page is 1600 wide at the centre: 160 to 1760. The picture is 700 high.
    EXPECT_EQ(onScreen(shop->getTab(kBomb)), Vec2(160, 700 - 24));
    // Tabs are placed from the page's edges: the first starts at 960 - 800 = 160, the second 519
    // further on, and the third is anchored by its right side at 1760.
    EXPECT_EQ(onScreen(shop->getTab(kWild)), Vec2(160 + 519, 700 - 24));
    EXPECT_EQ(onScreen(shop->getTab(kBoost5)), Vec2(1760, 700 - 24));
    EXPECT_EQ(shop->getTab(kBoost5)->getAnchorPoint(), Vec2(1, 0));
    // Heights stack upwards: the tabs stand at 676, the title's foot 100 higher at 776, and the
    // middle of the close button 90 above that at 866.
    engine::Sprite* title = findPicture(shop, "ic_spells_store_title.png");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(onScreen(title), Vec2(960, 676 + 100));
    EXPECT_EQ(title->getAnchorPoint(), Vec2(0.5f, 0));
    // The close button is found by elimination, as the image item beside the tabs that is not one
    // of them.
    engine::MenuItemImage* close = nullptr;
    for (engine::Node* child : shop->getTab(kBomb)->getParent()->getChildren()) {
        auto* item = dynamic_cast<engine::MenuItemImage*>(child);
        if (item && item != shop->getTab(kBomb) && item != shop->getTab(kWild) && item != shop->getTab(kBoost5)) {
            close = item;
        }
    }
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(onScreen(close), Vec2(1760, 776 + 90));
    EXPECT_EQ(close->getAnchorPoint(), Vec2(1, 0.5f));

    record(SpellShop::MSG_SHOW_NEXT_ADS);
    engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
    // Caches a picture for a page this test does not open, so the null lookup after closing also
    // covers pictures that were not on display.
    textures->addTexture("bg_spells_wild.png", engine::Texture2D::create("bg_spells_wild.png", engine::Size(8, 8)));
    tapOn(close);
    EXPECT_FALSE(inScene(shop));
    EXPECT_EQ(calls, std::vector<std::string>{"MSG_SHOW_NEXT_ADS"});
    EXPECT_EQ(textures->getTextureForKey("bg_spells_wild.png"), nullptr) << "the store's pictures go with it";
    // The opening is reported first, with the place name that openWith passed to create.
    EXPECT_EQ(analytics.front(), "show_spell_shop play_scene");
}

// With code 500 no page appears and the spinner stays, yet the player must still be able to leave.
TEST_F(SpellShopTest, a_failed_reply_keeps_the_spinner_and_the_back_key_closes_the_store) {
    SpellShop* shop = openWith(kBomb, R"({"code":500,"errMsg":"request failed, status error"})");
    EXPECT_EQ(shop->getPage(), nullptr);
    EXPECT_TRUE(findPicture(shop, "ic_dlg_loading.png")->isVisible());
    input.pressBack();
    EXPECT_FALSE(inScene(shop));
}

// The default format drops trailing zeros, so 2 stays "2" and 4.5 does not become "4.50". The text
// has no dollar sign; the buttons show it in front.
TEST_F(SpellShopTest, prices_are_written_as_the_default_stream_writes_them) {
    const struct {
        double price;
        const char* text;
    } cases[] = {{1.99, "1.99"}, {2, "2"}, {4.5, "4.5"}, {0.1, "0.1"}, {19.99, "19.99"}};
    for (const auto& c : cases) {
        EXPECT_EQ(SpellShop::priceText(c.price), c.text) << c.price;
    }
}

} // namespace
