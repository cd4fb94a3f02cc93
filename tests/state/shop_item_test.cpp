/*
 * Shop offers and house ads, taken from JSON fixtures or built by hand, are fed to the
 * controller's parseShopItem and to Ads::readEntry, and the fields that come out are checked. The
 * objects are reference counted and arrive with one reference, so they go straight into a
 * unique_ptr whose deleter releases it. expectObjects compares the deliverables of an offer with a
 * short list of count, extra percentage and type. The controller comes from the ControllerTest
 * fixture; the ShopObject and AdsImageName tests run without one.
 */
#include "ControllerTest.h"
#include "FixtureJson.h"

#include "state/Ads.h"
#include "state/ShopItem.h"

#include <gmock/gmock.h>

#include <memory>

using namespace slots_kelvo;

namespace {

// Releases the one reference that parseShopItem hands to its caller.
struct ReleaseRef {
    // The objects are reference counted, so the deleter gives back one reference and leaves the
    // object to any other holder; a plain delete would ignore those holders.
    void operator()(engine::Ref* ref) const { ref->release(); }
};
using OwnedItem = std::unique_ptr<ShopItem, ReleaseRef>;
using OwnedAds = std::unique_ptr<Ads, ReleaseRef>;

struct ExpectedObject {
    long long count;
    int extraPercentage;
    int type;
};

// The size check must be an ASSERT: it leaves this helper before the loop could index past a
// shorter list. It leaves the helper alone, so the calling test carries on with its later checks.
void expectObjects(const ShopItem& item, const std::vector<ExpectedObject>& expected) {
    ASSERT_EQ(item.objects.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(item.objects.at(i)->objCount, expected[i].count);
        EXPECT_EQ(item.objects.at(i)->extraPercentage, expected[i].extraPercentage);
        EXPECT_EQ(item.objects.at(i)->objType, expected[i].type);
    }
}

} // namespace

using ShopItemTest = ControllerTest;

TEST_F(ShopItemTest, coin_shop_offers_keep_price_sku_and_objects) {
    const ValueVector offers = fixture_json::load("shop_coins.json")["shopCoin"].asValueVector();
    ASSERT_EQ(offers.size(), 6u);

    OwnedItem tier2(controller->parseShopItem(offers[1].asValueMap()));
    EXPECT_EQ(tier2->getReferenceCount(), 1u);
    EXPECT_EQ(tier2->realPrice, "4.99");
    EXPECT_EQ(tier2->sku, "kelvo.coins.tier2");
    EXPECT_TRUE(tier2->originalPrice.empty());
    expectObjects(*tier2, {{60000, 20, 10001}});
    // The raw list is kept beside the parsed objects, unchanged from the reply.
    EXPECT_EQ(tier2->items, offers[1].asValueMap().at("items").asValueVector());

    OwnedItem tier5(controller->parseShopItem(offers[4].asValueMap()));
    expectObjects(*tier5, {{900000, 80, 10001}, {2, 0, 10009}});

    // A count above 2^32 keeps all its 64 bits.
    OwnedItem tier6(controller->parseShopItem(offers[5].asValueMap()));
    // 8589934592 is 2^33, whose low 32 bits are zero, so a count cut to 32 bits would show here as
    // 0.
    expectObjects(*tier6, {{8589934592LL, 100, 10001}});
}

TEST_F(ShopItemTest, price_text_is_the_shortest_exact_decimal) {
    // Six significant digits, the default of C++ streams, would turn 12345.67 into 12345.7 and
    // 1234567 into 1.23457e+06; these two rows catch that. A price that is already text passes
    // through as it is.
    const std::vector<std::pair<Value, std::string>> cases = {
        {Value(1.99), "1.99"},   {Value(4.99), "4.99"},       {Value(99.99), "99.99"},
        {Value(100LL), "100"},   {Value(12345.67), "12345.67"}, {Value(1234567.0), "1234567"},
        {Value("0.99"), "0.99"}, {Value(), "0"},
    };
    for (const auto& [price, text] : cases) {
        ValueMap offer;
        // A null Value stands for an offer without a price: the key is left out of the map, and
        // the expected text is "0".
        if (!price.isNull()) {
            offer["realPrice"] = price;
        }
        OwnedItem item(controller->parseShopItem(offer));
        EXPECT_EQ(item->realPrice, text) << price.getDescription();
    }
}

TEST_F(ShopItemTest, offer_without_items_delivers_nothing) {
    ValueMap offer;
    offer["sku"] = "kelvo.empty";
    OwnedItem item(controller->parseShopItem(offer));
    EXPECT_TRUE(item->objects.empty());
    EXPECT_TRUE(item->items.empty());
}

TEST_F(ShopItemTest, items_that_are_not_maps_deliver_nothing_but_are_kept_for_the_report) {
    ValueMap object;
    object["objType"] = 10002LL;
    object["objCount"] = 5LL;
    ValueMap offer;
    offer["items"] = ValueVector{Value("junk"), Value(object)};
    OwnedItem item(controller->parseShopItem(offer));
    // The string entry yields no object. The map yields 5 of type 10002, and its missing extra
    // percentage reads as 0.
    expectObjects(*item, {{5, 0, 10002}});
    EXPECT_EQ(item->items.size(), 2u);
}

TEST(ShopObject, type_is_unset_until_read) {
    // A new object starts with one reference, so the release at the end destroys it.
    ShopObject* object = new ShopObject();
    EXPECT_EQ(object->objType, -1);
    EXPECT_EQ(object->objCount, 0);
    object->release();
}

TEST_F(ShopItemTest, house_ads_read_click_offer_countdown_and_picture) {
    const ValueVector entries = fixture_json::load("house_ads.json")["ads"].asValueVector();
    ASSERT_EQ(entries.size(), 3u);

    OwnedAds sale(new Ads());
    sale->readEntry(entries[0].asValueMap());
    EXPECT_EQ(sale->action, 1);
    ASSERT_NE(sale->shopItem, nullptr);
    EXPECT_EQ(sale->shopItem->sku, "kelvo.coins.sale1");
    EXPECT_EQ(sale->shopItem->realPrice, "4.99");
    expectObjects(*sale->shopItem, {{150000, 200, 10001}});
    EXPECT_TRUE(sale->countdown);
    EXPECT_EQ(sale->countdownLeftTime, 7200000);
    EXPECT_EQ(sale->imageUrl, "http://cdn.kelvo.example/ads/weekend_sale.png");
    // The local file name is derived from the picture's address, so the same address finds the
    // same file again.
    EXPECT_EQ(sale->fileName, Ads::fileNameForUrl(sale->imageUrl));
    EXPECT_FLOAT_EQ(sale->paddingRight, 120.5f);
    EXPECT_FLOAT_EQ(sale->paddingBottom, 64.0f);
    EXPECT_EQ(sale->displayTime, -1);
    EXPECT_FALSE(sale->downloaded);

    OwnedAds spellStore(new Ads());
    spellStore->readEntry(entries[2].asValueMap());
    EXPECT_EQ(spellStore->action, -1);
    // An ad need not carry an offer: users of shopItem have to check it for null.
    EXPECT_EQ(spellStore->shopItem, nullptr);
}

// The hash of "vegas" does not fit a signed 32-bit integer: 4135498929 would be written as
// -159468367 and the picture would get another file name.
TEST(AdsImageName, is_the_hash_of_the_address_as_unsigned_decimal) {
    // The tag-hash values of the per-machine keys: the same function names pictures.
    EXPECT_EQ(Ads::fileNameForUrl("vegas"), "4135498929.png");
    EXPECT_EQ(Ads::fileNameForUrl(""), "0.png");
    const std::string url = "http://cdn.kelvo.example/ads/out_of_coins.png";
    EXPECT_EQ(Ads::fileNameForUrl(url), Ads::fileNameForUrl(url));
    // The query part belongs to the hashed text, so a changed query gives the picture a new file.
    EXPECT_NE(Ads::fileNameForUrl(url), Ads::fileNameForUrl(url + "?v=2"));
}
