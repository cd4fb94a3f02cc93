/*
 * Feeds configuration replies to the controller and checks the catalogue, bets, share items, ad
 * positions and scalars that come out. The first reply creates the CommonConfig with its defaults,
 * and later ones update that same object. What a later reply leaves standing differs from key to
 * key, so several tests parse a first reply just to plant a value that the second must keep,
 * replace or reset. The last tests cover ad network overrides and the video client, a singleton
 * that has to be destroyed between tests.
 */
#include "ControllerTest.h"
#include "FixtureJson.h"

#include "app/platform/FreeCoinClient.h"
#include "state/AdsPFConfig.h"
#include "state/CommonConfig.h"
#include "state/Gift.h"
#include "state/ShareItem.h"
#include "state/SlotTheme.h"

#include <gmock/gmock.h>

#include <climits>

using namespace slots_kelvo;
using ::testing::ElementsAre;

namespace {

// Returned by value, because the reply map it is taken from is a temporary that ends with the
// statement.
ValueMap fixtureConfig() {
    return fixture_json::load("common_configure.json")["commonConfigure"].asValueMap();
}

std::vector<std::string> tags(engine::Vector<SlotTheme*>& themes) {
    std::vector<std::string> out;
    for (SlotTheme* theme : themes) {
        out.push_back(theme->tag);
    }
    return out;
}

// The share dictionary is null until a reply brings share items, so a test must have parsed some
// before calling this. The cast is unchecked.
ShareItem* shareItem(SlotsController* controller, const std::string& key) {
    return static_cast<ShareItem*>(controller->shareItems->objectForKey(key));
}

// Reads the record's own list, bypassing getAdsPositionConfig. The position must have a record,
// since the result of the lookup is used without a check.
std::vector<std::string> networksOf(CommonConfig* config, const char* position) {
    return static_cast<AdsPFConfig*>(config->adsPositions->objectForKey(position))->networks;
}

} // namespace

using CommonConfigTest = ControllerTest;

TEST_F(CommonConfigTest, fixture_fills_catalogue_bets_shares_and_scalars) {
    EXPECT_TRUE(controller->parseCommonConfig(fixtureConfig()));
    CommonConfig* config = controller->getConfig();
    // Stops the test here on failure, since the lines below read through the pointer.
    ASSERT_NE(config, nullptr);

    EXPECT_THAT(tags(controller->getThemes()),
                ElementsAre("oz", "vegas", "fruit", "ocean", "candy", "vampire", "sop", "cs"));
    SlotTheme* vegas = controller->getThemes().at(1);
    EXPECT_EQ(vegas->index, 1);
    EXPECT_EQ(vegas->title, "Neon Strip");
    EXPECT_EQ(vegas->unlockLevel, 3);
    EXPECT_EQ(vegas->configUrl, "http://cdn.kelvo.example/themes/vegas/vegas_config.json");
    EXPECT_EQ(vegas->resUrl, "http://cdn.kelvo.example/themes/vegas/vegas.zip");
    EXPECT_EQ(vegas->resHdUrl, "http://cdn.kelvo.example/themes/vegas/vegas_hd.zip");
    EXPECT_EQ(vegas->resVersion, 2.0f);
    EXPECT_EQ(vegas->extraXp, 10);
    SlotTheme* fruit = controller->getThemes().at(2);
    // The suffix matters: 1.2 has no exact binary form, so a float holding it does not equal the
    // double 1.2.
    EXPECT_EQ(fruit->resVersion, 1.2f);
    EXPECT_TRUE(fruit->openToAll);
    EXPECT_EQ(fruit->openToAllLeftTime, 86400000);
    EXPECT_EQ(config->maxUnlockLevel, 30);

    EXPECT_THAT(controller->bets,
                ElementsAre(100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000, 100000));

    ASSERT_NE(controller->shareItems, nullptr);
    EXPECT_EQ(controller->shareItems->count(), 4u);
    ShareItem* unlock = shareItem(controller, "unlock");
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->type, "kelvoslots:machine");
    EXPECT_EQ(unlock->title, "I unlocked %s!");
    EXPECT_EQ(unlock->desc, "A new machine is open.");
    EXPECT_EQ(unlock->image, "http://cdn.kelvo.example/share/unlock_%s.png");
    EXPECT_EQ(unlock->actionType, "kelvoslots:unlock");
    EXPECT_EQ(unlock->propertyName, "machine");
    EXPECT_EQ(unlock->caption, "Play Kelvo Slots with your friends!");

    EXPECT_EQ(config->latestVersion, 1236);
    EXPECT_EQ(config->freeCoinPlatform, "vungle");
    EXPECT_EQ(config->freeCoinBalance, 3);
    EXPECT_FALSE(config->allThemeUnlocked);
    // Thresholds and multiples pair by position: level 10 goes with 2, and level 60 with 5.
    EXPECT_THAT(config->multipleLevels, ElementsAre(1, 10, 30, 60));
    EXPECT_THAT(config->multiples, ElementsAre(1, 2, 3, 5));
    EXPECT_EQ(config->freeCoins, 500);
    EXPECT_EQ(config->collectCoins, 300);
    EXPECT_EQ(config->collectDurationMs, 180000);

    EXPECT_THAT(networksOf(config, "coinshop"), ElementsAre("vungle", "applovin"));
    EXPECT_THAT(networksOf(config, "freecoin_lobby"), ElementsAre("applovin", "vungle", "adcolony"));
    // An empty network name keeps its place in the order. A position can also hold one empty name,
    // as "backlobby" does, which is not the same as an empty list.
    EXPECT_THAT(networksOf(config, "collect"), ElementsAre("vungle", "", "applovin"));
    EXPECT_THAT(networksOf(config, "backlobby"), ElementsAre(""));
}

TEST_F(CommonConfigTest, empty_first_reply_gives_the_defaults) {
    controller->parseCommonConfig(ValueMap());
    CommonConfig* config = controller->getConfig();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->latestVersion, 1);
    EXPECT_EQ(config->lineCount, 0);
    // The default index is 2 even while no bets are loaded, so code that reads a bet through it
    // has to check the range first.
    EXPECT_EQ(config->betIndex, 2);
    EXPECT_EQ(config->freeCoins, 500);
    EXPECT_EQ(config->collectDurationMs, 180000);
    EXPECT_EQ(config->collectCoins, 300);
    EXPECT_EQ(config->currentTheme, nullptr);
    EXPECT_TRUE(controller->getThemes().empty());
    // Without share items in a reply there is no dictionary at all, rather than an empty one.
    EXPECT_EQ(controller->shareItems, nullptr);

    ASSERT_NE(config->systemGift, nullptr);
    EXPECT_EQ(config->systemGift->objType, 0);
    EXPECT_EQ(config->systemGift->objCount, 100);
    EXPECT_EQ(config->systemGift->senderFacebookName, "Rova");
    EXPECT_EQ(config->systemGift->id, -1);
    EXPECT_EQ(config->systemGift->typeName, "systemgift");
    EXPECT_FALSE(config->systemGift->desc.empty());

    // Each named position gets a record even when the reply mentions none, holding a single empty
    // network name.
    EXPECT_EQ(config->adsPositions->count(), CommonConfig::kAdsPositionNames.size());
    for (const char* position : CommonConfig::kAdsPositionNames) {
        EXPECT_THAT(networksOf(config, position), ElementsAre("")) << position;
    }
}

TEST_F(CommonConfigTest, later_reply_updates_in_place_and_rebuilds_only_what_it_carries) {
    controller->parseCommonConfig(fixtureConfig());
    CommonConfig* config = controller->getConfig();
    SlotTheme* oldCandy = controller->getThemes().at(4);
    // Points into the catalogue that the next reply replaces, to show that the record outlives its
    // place in the list.
    config->currentTheme = oldCandy;

    ValueMap second;
    ValueMap entry;
    entry["tag"] = "newmachine";
    entry["unlocklevel"] = 20;
    // The 7 is not a map, yet it still yields a record, one with an empty tag.
    second["themes"] = ValueVector{Value(entry), Value(7)};
    controller->parseCommonConfig(second);

    // The address must stay the same, because a config pointer taken before a reply is still used
    // after it.
    EXPECT_EQ(controller->getConfig(), config);
    EXPECT_THAT(tags(controller->getThemes()), ElementsAre("newmachine", ""));
    // A record of the old catalogue stays readable for those pointing to it.
    EXPECT_EQ(config->currentTheme->tag, "candy");
    // Stays at the 30 of the first catalogue, although the new one goes no higher than 20.
    EXPECT_EQ(config->maxUnlockLevel, 30);
    EXPECT_EQ(controller->bets.size(), 10u);
    EXPECT_EQ(controller->shareItems->count(), 4u);
    EXPECT_EQ(config->latestVersion, 1236);
    EXPECT_THAT(config->multiples, ElementsAre(1, 2, 3, 5));
    // Ad positions are not kept like the values above: a reply without them sets the list back to
    // one empty name.
    EXPECT_THAT(networksOf(config, "coinshop"), ElementsAre(""));
}

TEST_F(CommonConfigTest, later_share_item_with_the_same_key_replaces_the_earlier) {
    ValueMap first;
    first["key"] = "unlock";
    first["title"] = "first";
    // Copied so that both items carry the same key and differ in the title alone.
    ValueMap second = first;
    second["title"] = "second";
    ValueMap share;
    share["caption"] = "caption";
    share["items"] = ValueVector{Value(first), Value(second)};
    ValueMap reply;
    reply["share"] = share;
    controller->parseCommonConfig(reply);

    EXPECT_EQ(controller->shareItems->count(), 1u);
    EXPECT_EQ(shareItem(controller, "unlock")->title, "second");
}

TEST_F(CommonConfigTest, level_multiple_pairs_stay_aligned) {
    // A piece without a colon is dropped from both lists: in "1:1,20,30:4" the 20 goes, and 30
    // still pairs with 4. A piece with a colon stays, and a part that is no number counts as 0, so
    // "x:y" gives 0 and 0. In "7:4:9" the third part is ignored.
    const struct {
        const char* text;
        std::vector<int> levels;
        std::vector<int> multiples;
    } cases[] = {
        {"1:1,10:2,50:3", {1, 10, 50}, {1, 2, 3}},
        {"1:1,10:2,", {1, 10}, {1, 2}},
        {"1:1,20,30:4", {1, 30}, {1, 4}},
        {"", {}, {}},
        {"x:y,5:", {0, 5}, {0, 0}},
        {",,7:4:9", {7}, {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ValueMap first;
        // Planted so that a parse that appends to the old lists, or skips an empty text, leaves a
        // visible 99 behind.
        first["levelMultipleThreshold"] = "99:9";
        controller->parseCommonConfig(first);
        ValueMap reply;
        reply["levelMultipleThreshold"] = c.text;
        controller->parseCommonConfig(reply);

        EXPECT_EQ(controller->getConfig()->multipleLevels, c.levels);
        EXPECT_EQ(controller->getConfig()->multiples, c.multiples);
    }
}

TEST_F(CommonConfigTest, collect_hours_become_bounded_milliseconds) {
    // One hour is 3600000 ms. 596.5 hours make 2147400000, just below INT_MAX, while 597 would
    // make 2149200000 and are capped. Zero is a valid duration, but a negative number, text that
    // is no number, a bool or a null gives the default of 180000.
    const struct {
        Value hours;
        int expectedMs;
    } cases[] = {
        {Value(0.05), 180000},
        {Value(1.5), 5400000},
        // The product is 1079.9999999999998, truncated.
        {Value(0.0003), 1079},
        {Value(3LL), 10800000},
        {Value("1.5"), 5400000},
        {Value(0.0), 0},
        {Value(596.5), 2147400000},
        {Value(597.0), INT_MAX},
        {Value(1e300), INT_MAX},
        {Value(-1.0), 180000},
        {Value("soon"), 180000},
        {Value(true), 180000},
        {Value(), 180000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hours.getDescription());
        ValueMap first;
        // Two hours are 7200000 ms, a result no case expects, so a rejected value that merely kept
        // the earlier duration would fail.
        first["collectCoinsDurationPlay"] = 2.0;
        controller->parseCommonConfig(first);
        ValueMap reply;
        reply["collectCoinsDurationPlay"] = c.hours;
        controller->parseCommonConfig(reply);

        EXPECT_EQ(controller->getConfig()->collectDurationMs, c.expectedMs);
    }
}

TEST_F(CommonConfigTest, collect_duration_survives_a_reply_without_the_key) {
    ValueMap first;
    first["collectCoinsDurationPlay"] = 1.5;
    controller->parseCommonConfig(first);
    // A missing key keeps the 5400000 ms already set, whereas a key that is present with a null
    // value brings back the default.
    controller->parseCommonConfig(ValueMap());
    EXPECT_EQ(controller->getConfig()->collectDurationMs, 5400000);
}

TEST_F(CommonConfigTest, ads_position_without_a_platform_override_keeps_the_stored_list) {
    controller->parseCommonConfig(fixtureConfig());
    CommonConfig* config = controller->getConfig();
    EXPECT_THAT(config->getAdsPositionConfig("collect"), ElementsAre("vungle", "", "applovin"));
    // A position without a record gives an empty list, not a crash.
    EXPECT_TRUE(config->getAdsPositionConfig("nowhere").empty());
}

TEST(AdsOverride, a_non_empty_answer_replaces_the_list) {
    // No answer and an empty answer both leave the list alone. Any other text is split at its
    // commas with empty pieces kept, so "unityads,,admob" gives three entries.
    const struct {
        std::optional<std::string> answer;
        std::vector<std::string> networks;
    } cases[] = {
        {std::nullopt, {"vungle", "", "applovin"}},
        {std::string(), {"vungle", "", "applovin"}},
        {std::string("adcolony"), {"adcolony"}},
        {std::string("unityads,,admob"), {"unityads", "", "admob"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.value_or("(none)"));
        AdsPFConfig* record = new AdsPFConfig("coinshop", {"vungle", "", "applovin"});
        record->applyOverride(c.answer);
        // A failed EXPECT lets the test run on to the release below; an ASSERT would return early
        // and leak the record.
        EXPECT_EQ(record->networks, c.networks);
        record->release();
    }
}

TEST(AdsOverride, an_override_stays_when_later_answers_are_empty) {
    AdsPFConfig* record = new AdsPFConfig("coinshop", {"vungle"});
    record->applyOverride(std::string("applovin,adcolony"));
    // An override is written into the record itself, so an empty answer afterwards leaves the last
    // override in place and does not bring "vungle" back.
    record->applyOverride(std::string());
    record->applyOverride(std::nullopt);
    EXPECT_THAT(record->networks, ElementsAre("applovin", "adcolony"));
    record->release();
}

TEST_F(CommonConfigTest, stored_applovin_platform_starts_loading_on_every_reply) {
    ValueMap reply;
    reply["free_coin_platform"] = "applovin";
    controller->parseCommonConfig(reply);
    // Parsing the reply is enough to start the load; the test makes no call of its own to begin
    // it.
    EXPECT_EQ(FreeCoinClient::getInstance()->getApplovinLoadState(), FreeCoinClient::APPLOVIN_LOADING);

    // A fresh client shows whether the next reply, without the key, starts it again.
    FreeCoinClient::destroyInstance();
    controller->parseCommonConfig(ValueMap());
    // The start depends on the platform name kept in the config and not on the key being in the
    // reply.
    EXPECT_EQ(FreeCoinClient::getInstance()->getApplovinLoadState(), FreeCoinClient::APPLOVIN_LOADING);
}

TEST_F(CommonConfigTest, platform_names_compare_exactly) {
    ValueMap reply;
    reply["free_coin_platform"] = "AppLovin";
    controller->parseCommonConfig(reply);
    // Names differing in case do not match, so the load is not started and the client stays in its
    // unloaded state.
    EXPECT_EQ(FreeCoinClient::getInstance()->getApplovinLoadState(), FreeCoinClient::APPLOVIN_NOT_LOADED);
}
