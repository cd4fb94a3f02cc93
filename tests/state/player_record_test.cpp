/*
 * Exercises how a player object handed to the controller's parseMe() becomes the Me record, and
 * what the controller's getters read from it afterwards. Most tests flatten the record with
 * fields() and compare whole maps, so a value landing in the wrong field shows up as well as a
 * missing one. The controller and pool come from the fixture, and the record does not exist until
 * the first parseMe() call. Later calls are expected to update that same record in place, key by
 * key.
 */
#include "ControllerFixture.h"

#include "state/Me.h"

#include <functional>
#include <map>
#include <set>
#include <string>

using slots_kelvo::Me;
using slots_kelvo::Value;
using slots_kelvo::ValueMap;

namespace {

using PlayerRecordTest = ControllerFixture;

// Every field of the record by its key, as text.
std::map<std::string, std::string> fields(const Me& me) {
    // The map keys are spelled like the keys parseMe() reads, which lets a test look up the field
    // that belongs to an entry of fullPlayer(). std::to_string turns the bool collectAccelerated
    // into "1" or "0". A field left out here would go unchecked by the whole-record comparisons.
    return {
        {"deviceId", me.deviceId},
        {"facebookId", me.facebookId},
        {"facebookEmail", me.facebookEmail},
        {"commonXmlUrl", me.commonXmlUrl},
        {"coins", std::to_string(me.coins)},
        {"xp", std::to_string(me.xp)},
        {"currentLevelXp", std::to_string(me.currentLevelXp)},
        {"xpLevel", std::to_string(me.xpLevel)},
        {"wildSpell", std::to_string(me.wildSpell)},
        {"boost5", std::to_string(me.boost5)},
        {"bomb", std::to_string(me.bomb)},
        {"createTime", std::to_string(me.createTime)},
        {"lastLoginTime", std::to_string(me.lastLoginTime)},
        {"lastPurchaseTime", std::to_string(me.lastPurchaseTime)},
        {"lastCollectCoinTime", std::to_string(me.lastCollectCoinTime)},
        {"collectCoinLeftTime", std::to_string(me.collectCoinLeftTime)},
        {"collectCoinCount", std::to_string(me.collectCoinCount)},
        {"collectAccelerated", std::to_string(me.collectAccelerated)},
        {"lastPresentGiftTime", std::to_string(me.lastPresentGiftTime)},
        {"presentGiftLeftTime", std::to_string(me.presentGiftLeftTime)},
        {"dailyBonusCount", std::to_string(me.dailyBonusCount)},
    };
}

// A player object where every key holds a value distinct from the others.
ValueMap fullPlayer() {
    // The values also differ from the initial ones ("", 0 and -1), so a key that is ignored cannot
    // pass for one that was read. As text, collectAccelerated becomes "1", which no other entry
    // uses.
    return ValueMap{
        {"deviceId", "device-1"},       {"facebookId", "fb-2"},           {"facebookEmail", "p@example.org"},
        {"commonXmlUrl", "http://x/c"}, {"coins", 1000LL},                {"xp", 2000LL},
        {"currentLevelXp", 300LL},      {"xpLevel", 4LL},                 {"wildSpell", 5LL},
        {"boost5", 6LL},                {"bomb", 7LL},                    {"createTime", 8LL},
        {"lastLoginTime", 9LL},         {"lastPurchaseTime", 10LL},       {"lastCollectCoinTime", 11LL},
        {"collectCoinLeftTime", 12LL},  {"collectCoinCount", 13LL},       {"collectAccelerated", true},
        {"lastPresentGiftTime", 14LL},  {"presentGiftLeftTime", 15LL},    {"dailyBonusCount", 3LL},
    };
}

TEST_F(PlayerRecordTest, first_player_object_creates_a_record_with_initial_values) {
    EXPECT_EQ(controller->getMe(), nullptr);
    // An empty object is enough to create the record; nothing has to be present in it.
    controller->parseMe(ValueMap());
    Me* me = controller->getMe();
    ASSERT_NE(me, nullptr);
    const std::set<std::string> texts{"deviceId", "facebookId", "facebookEmail", "commonXmlUrl"};
    for (const auto& field : fields(*me)) {
        // The nested conditional reads: empty text for the four text fields, "-1" for
        // dailyBonusCount, "0" for the rest.
        const char* initial = texts.count(field.first) ? "" : field.first == "dailyBonusCount" ? "-1" : "0";
        EXPECT_EQ(field.second, initial) << field.first;
    }
}

TEST_F(PlayerRecordTest, the_record_survives_the_end_of_the_frame) {
    controller->parseMe(ValueMap{{"coins", 5}});
    Me* me = controller->getMe();
    // Clearing the pool drops the references it holds, so a record kept alive only by the pool
    // would be gone here. The pointer has to stay the same and coins has to keep its 5 through the
    // second parse.
    pool.clear();
    controller->parseMe(ValueMap{{"bomb", 1}});
    EXPECT_EQ(controller->getMe(), me);
    EXPECT_EQ(me->coins, 5);
}

TEST_F(PlayerRecordTest, each_key_alone_changes_only_its_own_field) {
    controller->parseMe(fullPlayer());
    const auto full = fields(*controller->getMe());
    for (const auto& entry : fullPlayer()) {
        // A fresh controller for each key keeps the previous key's value from lingering in the
        // record. The fixture's pointer must be fetched again, since the instance it pointed to
        // has been destroyed.
        slots_kelvo::SlotsController::destroyInstance();
        controller = slots_kelvo::SlotsController::getInstance();
        controller->parseMe(ValueMap());
        const auto initial = fields(*controller->getMe());
        // The map holds this single entry, so a change in any other field comes from the parser
        // mixing up keys.
        controller->parseMe(ValueMap{entry});
        for (const auto& field : fields(*controller->getMe())) {
            const auto& expected = field.first == entry.first ? full.at(field.first) : initial.at(field.first);
            EXPECT_EQ(field.second, expected) << "after " << entry.first << ", field " << field.first;
        }
    }
}

TEST_F(PlayerRecordTest, absent_keys_leave_fields_as_they_were) {
    controller->parseMe(fullPlayer());
    const auto before = fields(*controller->getMe());
    controller->parseMe(ValueMap{{"unrelated", 1}});
    EXPECT_EQ(fields(*controller->getMe()), before);
    // Only coins may move from its old 1000; the three counters below still carry the 5, 6 and 7
    // given by fullPlayer().
    controller->parseMe(ValueMap{{"coins", 5}});
    EXPECT_EQ(controller->getCoin(), 5);
    EXPECT_EQ(controller->getWildCount(), 5);
    EXPECT_EQ(controller->getBoost5Count(), 6);
    EXPECT_EQ(controller->getBombCount(), 7);
}

TEST_F(PlayerRecordTest, conversions_follow_the_width_of_each_field) {
    // Its low 32 bits are just 1, so a 64-bit field keeps the whole number while a 32-bit one
    // reads 1.
    const long long twoPow32Plus1 = 4294967297LL;
    struct Case {
        const char* key;
        Value value;
        // The accessor widens to long long, so one column can hold 64-bit, 32-bit and bool results
        // with their sign.
        std::function<long long(const Me&)> field;
        long long expected;
    };
    // 4294967295 has all 32 low bits set and therefore reads as -1 in bomb. The flag takes any
    // nonzero number as true but the text "0" as false, and 2.9 loses its fraction instead of
    // rounding to 3.
    const Case cases[] = {
        {"coins", twoPow32Plus1, [](const Me& m) { return m.coins; }, twoPow32Plus1},
        {"xpLevel", twoPow32Plus1, [](const Me& m) { return m.xpLevel; }, 1},
        {"bomb", 4294967295LL, [](const Me& m) { return m.bomb; }, -1},
        {"collectAccelerated", 0, [](const Me& m) { return m.collectAccelerated; }, 0},
        {"collectAccelerated", 2, [](const Me& m) { return m.collectAccelerated; }, 1},
        {"collectAccelerated", "0", [](const Me& m) { return m.collectAccelerated; }, 0},
        {"coins", "12345678901", [](const Me& m) { return m.coins; }, 12345678901LL},
        {"dailyBonusCount", 2.9, [](const Me& m) { return m.dailyBonusCount; }, 2},
    };
    for (const Case& c : cases) {
        // The cases share one record, so their order matters: the flag goes 0, 1, 0, and the text
        // "0" really has to clear what the 2 before it set.
        controller->parseMe(ValueMap{{c.key, c.value}});
        EXPECT_EQ(c.field(*controller->getMe()), c.expected) << c.key << " = " << c.value.asString();
    }
}

TEST_F(PlayerRecordTest, texts_and_coin_string) {
    // A number sent for a text field is kept as its decimal text.
    controller->parseMe(ValueMap{{"deviceId", 42}, {"coins", 1234567}});
    EXPECT_EQ(controller->getMe()->deviceId, "42");
    EXPECT_EQ(controller->getCoinString(), "1,234,567");
}

TEST_F(PlayerRecordTest, getters_before_login_read_zero) {
    // No parseMe() has run, so there is no record behind these getters and they must answer
    // without one.
    EXPECT_EQ(controller->getCoin(), 0);
    EXPECT_EQ(controller->getBombCount(), 0);
    EXPECT_EQ(controller->getCoinString(), "0");
}

} // namespace
