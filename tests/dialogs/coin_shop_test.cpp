/*
 * Checks the coin store from the server's list reply to a started purchase or a way out. coinReply
 * turns packages into the JSON reply, and openWith shows the store, dispatches that reply and
 * steps frames so it can settle. The order matters: the store starts with a spinner and builds its
 * rows, background and buttons when the first successful reply arrives, so they can be tapped only
 * after that. The outcome is then read from the selection, the pending item and the recorded
 * messages.
 */
#include "ShopDialogTest.h"

#include "dialogs/CoinShop.h"
#include "dialogs/CoinShopItem.h"
#include "engine/menu/Menu.h"
#include "state/ShopItem.h"

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using slots_kelvo::CoinShop;
using slots_kelvo::CoinShopItem;

struct Package {
    std::string sku;
    long long coins;
    int extraPercentage;
    double price;
};

// shopFirst is pasted in as bare JSON, so it has to be a literal such as true or false. Null
// leaves the key out, which is a case of its own.
std::string coinReply(const std::vector<Package>& packages, const char* shopFirst = nullptr) {
    std::string list;
    for (const Package& p : packages) {
        // to_string writes a double with six decimals, so 1.99 is sent as 1.990000 and 2 as
        // 2.000000, while the rows are expected to show 1.99 and 2.
        list += std::string(list.empty() ? "" : ",") + R"({"sku":")" + p.sku +
                R"(","realPrice":)" + std::to_string(p.price) + R"(,"items":[{"objType":10001,"objCount":)" +
                std::to_string(p.coins) + R"(,"extraPercentage":)" + std::to_string(p.extraPercentage) + "}]}";
    }
    return std::string(R"({"code":200,)") + (shopFirst ? std::string(R"("shopFirst":)") + shopFirst + "," : "") +
           R"("shopCoin":[)" + list + "]}";
}

// Four entries, so that the third, which starts selected, has a neighbour on both sides. Tests
// that need a shorter list pick entries from here.
const std::vector<Package> kFourPackages = {{"tier1", 20000, 0, 1.99},
                                            {"tier2", 60000, 20, 4.99},
                                            {"tier3", 140000, 40, 9.99},
                                            {"tier4", 320000, 60, 19.99}};

class CoinShopTest : public ShopDialogTest {
protected:
    CoinShop* openWith(const std::string& json) {
        CoinShop* shop = show(CoinShop::create("lobby"));
        dispatch("listShopCoinCB", reply(json));
        input.stepFrames(30);
        return shop;
    }
    // One flag per row in row order. Comparing the whole list also shows that no second row is
    // selected.
    static std::vector<bool> selection(const CoinShop* shop) {
        std::vector<bool> selected;
        for (CoinShopItem* row : shop->getRows()) {
            selected.push_back(row->isItemSelected());
        }
        return selected;
    }
    static engine::Node* button(CoinShop* shop, const char* picture) { return findButton(shop, picture); }
};

// The texts are compared in order: coins, bonus, total, price. The total is the coins plus the
// bonus, cut to a whole number: 999 with 25% is 1248.75, shown as 1,248. Negative coins count as 0
// and a negative bonus as none. LLONG_MAX / 2 with 300% would come to four times the coins, past
// the range of long long, so the total is held at LLONG_MAX.
TEST_F(CoinShopTest, each_row_shows_the_coins_the_bonus_or_dashes_the_total_and_the_price) {
    struct Case {
        const char* name;
        Package package;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"no bonus", {"a", 20000, 0, 1.99}, {"20,000", "--", "20,000", "1.99"}},
        {"a bonus", {"b", 1500000, 20, 4.99}, {"1,500,000", "20%", "1,800,000", "4.99"}},
        {"the division truncates", {"c", 999, 25, 2}, {"999", "25%", "1,248", "2"}},
        {"beyond 32 bits", {"d", 8589934592LL, 100, 99.99}, {"8,589,934,592", "100%", "17,179,869,184", "99.99"}},
        {"no negative coins", {"e", -5000, 10, 1}, {"0", "10%", "0", "1"}},
        {"a negative bonus counts as none", {"f", 7000, -20, 1}, {"7,000", "--", "7,000", "1"}},
        {"the total stops at the top", {"g", LLONG_MAX / 2, 300, 1},
         {"4,611,686,018,427,387,903", "300%", "9,223,372,036,854,775,807", "1"}},
    };
    for (const Case& c : cases) {
        CoinShop* shop = openWith(coinReply({c.package}));
        ASSERT_EQ(shop->getRows().size(), 1u) << c.name;
        EXPECT_EQ(labelTexts(shop->getRows().at(0)), c.texts) << c.name;
        shop->exit(true);
        input.stepFrames(1);
    }
}

// A shopFirst of true gives the taller picture, while false and a missing key give the same normal
// one. Rows are 85 high and 86 apart, going down from the first: y is 532, 446, 360 and 274 in the
// normal store, and 580, 494, 408 and 322 in the other.
TEST_F(CoinShopTest, the_first_purchase_reply_selects_its_background_and_tighter_layout) {
    struct Case {
        const char* shopFirst;
        const char* background;
        float height;
        float firstRowY;
        std::vector<float> columnsX;
        float buttonsY;
    };
    const Case cases[] = {
        {"false", "bg_coins_store_normal.png", 900, 900 - 368, {120, 160, 586, 826, 1170}, 170},
        {nullptr, "bg_coins_store_normal.png", 900, 900 - 368, {120, 160, 586, 826, 1170}, 170},
        {"true", "bg_coins_store_firstpurchase.png", 1000, 1000 - 420, {110, 150, 582, 826, 1170}, 120},
    };
    for (const Case& c : cases) {
        // A std::string can't be made from a null pointer, so the row without shopFirst gets a
        // readable name instead.
        const std::string name = c.shopFirst ? c.shopFirst : "no shopFirst";
        CoinShop* shop = openWith(coinReply(kFourPackages, c.shopFirst));
        engine::Sprite* picture = findPicture(shop, c.background);
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_EQ(picture->getContentSize(), engine::Size(1400, c.height)) << name;
        ASSERT_EQ(shop->getRows().size(), 4u) << name;
        for (size_t i = 0; i < 4; ++i) {
            const CoinShopItem* row = shop->getRows().at(i);
            EXPECT_EQ(row->getPosition(), Vec2(0, c.firstRowY - 86 * static_cast<float>(i))) << name << " row " << i;
            EXPECT_EQ(row->getAnchorPoint(), Vec2(0, 0.5f)) << name;
            EXPECT_EQ(row->getContentSize(), engine::Size(1400, 85)) << name;
        }
        std::vector<float> columns;
        for (engine::Node* child : shop->getRows().at(0)->getChildren()) {
            // Half of the row's height of 85, so the columns are centred on the row.
            EXPECT_EQ(child->getPositionY(), 42.5f) << name;
            columns.push_back(child->getPositionX());
        }
        EXPECT_EQ(columns, c.columnsX) << name;
        // Buy and free coins side by side, 20 from the centre each.
        EXPECT_EQ(button(shop, "bt_coins_store_buy_nor.png")->getPosition(), Vec2(700 - (150 + 20), c.buttonsY))
            << name;
        EXPECT_EQ(button(shop, "bt_store_freecoins_nor.png")->getPosition(), Vec2(700 + (180 + 20), c.buttonsY))
            << name;
        EXPECT_EQ(button(shop, "bt_coin_store_close_nor.png")->getPosition(), Vec2(1400 - 65, c.height - 125)) << name;
        shop->exit(true);
        input.stepFrames(1);
    }
}

TEST_F(CoinShopTest, the_third_row_starts_selected_and_a_pressed_row_is_the_only_one_selected) {
    CoinShop* shop = openWith(coinReply(kFourPackages));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(selection(shop), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(findPicture(shop->getRows().at(2), "bt_coins_store_check_hl.png") != nullptr, true);

    tapOn(shop->getRows().at(0));
    EXPECT_EQ(selection(shop), (std::vector<bool>{true, false, false, false}));
    // The check picture follows the selection, so the row that lost it must be back on the nor
    // picture.
    EXPECT_NE(findPicture(shop->getRows().at(0), "bt_coins_store_check_hl.png"), nullptr);
    EXPECT_NE(findPicture(shop->getRows().at(2), "bt_coins_store_check_nor.png"), nullptr);
}

// Without a selection, buy leaves the store as it is, with nothing pending and no spinner. With
// the second row selected it takes that row's item, tier2, and the spinner replaces the store's
// picture.
TEST_F(CoinShopTest, buy_pays_for_the_selected_row_and_does_nothing_without_one) {
    CoinShop* two = openWith(coinReply({kFourPackages[0], kFourPackages[1]}));
    EXPECT_EQ(selection(two), (std::vector<bool>{false, false})) << "fewer than three rows: none selected";
    tapOn(button(two, "bt_coins_store_buy_nor.png"));
    EXPECT_EQ(two->getPendingItem(), nullptr);
    EXPECT_FALSE(findPicture(two, "ic_dlg_loading.png")->isVisible());

    tapOn(two->getRows().at(1));
    tapOn(button(two, "bt_coins_store_buy_nor.png"));
    ASSERT_NE(two->getPendingItem(), nullptr);
    EXPECT_EQ(two->getPendingItem()->sku, "tier2");
    EXPECT_TRUE(findPicture(two, "ic_dlg_loading.png")->isVisible());
    EXPECT_FALSE(findPicture(two, "bg_coins_store_normal.png")->isVisible());
}

// A failed reply builds nothing, and a later good one still builds the store. An empty list does
// count as a good reply: it gives buttons without rows, and buy then has nothing to pay for.
TEST_F(CoinShopTest, an_empty_list_shows_no_rows_and_a_failed_reply_keeps_the_spinner) {
    CoinShop* shop = show(CoinShop::create("lobby"));
    dispatch("listShopCoinCB", reply(R"({"code":500,"errMsg":"request failed, status error"})"));
    input.stepFrames(30);
    EXPECT_TRUE(findPicture(shop, "ic_dlg_loading.png")->isVisible());
    EXPECT_EQ(findPicture(shop, "bg_coins_store_normal.png"), nullptr);

    dispatch("listShopCoinCB", reply(coinReply({})));
    input.stepFrames(30);
    EXPECT_TRUE(shop->getRows().empty());
    tapOn(button(shop, "bt_coins_store_buy_nor.png"));
    EXPECT_EQ(shop->getPendingItem(), nullptr);
}

// The second reply differs in two ways, one package instead of four and shopFirst true, so a
// rebuild would show in the row count or in the first-purchase flag.
TEST_F(CoinShopTest, the_store_is_built_once_a_later_list_changes_nothing) {
    CoinShop* shop = openWith(coinReply(kFourPackages));
    dispatch("listShopCoinCB", reply(coinReply({kFourPackages[0]}, "true")));
    EXPECT_EQ(shop->getRows().size(), 4u);
    EXPECT_FALSE(shop->isFirstPurchase());
}

TEST_F(CoinShopTest, every_way_out_posts_the_next_offer_once_and_free_coins_closes_the_store) {
    struct Case {
        const char* name;
        bool loaded;
        std::function<void(CoinShop*)> leave;
    };
    auto press = [this](const char* picture) {
        // The picture's name is captured by value because this function runs long after press has
        // returned.
        return [this, picture](CoinShop* shop) { tapOn(button(shop, picture)); };
    };
    auto back = [this](CoinShop*) { input.pressBack(); };
    const Case cases[] = {
        {"close button", true, press("bt_coin_store_close_nor.png")},
        {"back key", true, back},
        {"free coins", true, press("bt_store_freecoins_nor.png")},
        {"back key while loading", false, back},
    };
    // Registered once for the whole loop. As calls is cleared for a new row, comparing with a
    // single entry also catches a second post.
    record(CoinShop::MSG_SHOW_NEXT_ADS);
    for (const Case& c : cases) {
        calls.clear();
        // The loading row gets no reply, so the back key has to work before the store is built.
        CoinShop* shop = c.loaded ? openWith(coinReply(kFourPackages)) : show(CoinShop::create("lobby"));
        c.leave(shop);
        input.stepFrames(1);
        EXPECT_FALSE(inScene(shop)) << c.name;
        EXPECT_EQ(calls, std::vector<std::string>{"MSG_SHOW_NEXT_ADS"}) << c.name;
    }
    // analytics isn't cleared in this test, so its first entry comes from the first store opened
    // and carries the name given to create.
    EXPECT_EQ(analytics.front(), "show_coin_shop lobby");
}

} // namespace
