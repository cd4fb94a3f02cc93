// The daily bonus over a game-server client logged in through the stand-in
// Pomelo library: the test answers the collection as the server.
#include "DialogTest.h"

#include "dialogs/DailyBonus.h"
#include "dialogs/FreeSpinGiftReceiver.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "engine/storage/FileUtils.h"
#include "server/FakeServerFixture.h"
#include "state/Gift.h"
#include "state/Me.h"
#include "support/PictureFiles.h"
#include "support/TempFolder.h"

#include <jansson.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using slots_kelvo::DailyBonus;
using slots_kelvo::DailyBonusReward;
using slots_kelvo::Gift;
using slots_kelvo::SlotsController;

const std::string kCollectRoute = "casino.userHandler.collectDailyBonus";
const engine::Size kCell(160, 200);
const Vec2 kCollect(600, 100);

// The daily bonus's sheet: every cell frame kCell, on a texture of its own.
void writeSheet(const std::string& folder) {
    std::string frames;
    // Frames share the origin {0,0} and overlap on the texture, which is enough here because the
    // tests tell pictures apart by frame name, not by pixels. Sizes are cut to whole numbers, so
    // kCell is written as {{0,0},{160,200}}.
    auto frame = [&frames](const std::string& name, engine::Size size) {
        frames += "<key>" + name + "</key><dict><key>frame</key><string>{{0,0},{" +
                  std::to_string(static_cast<int>(size.width)) + "," +
                  std::to_string(static_cast<int>(size.height)) + "}}</string></dict>";
    };
    for (const char* state : {"dis_", "hl_", "nor_"}) {
        for (int cell = 1; cell <= 7; ++cell) {
            frame(std::string("ic_db_") + state + std::to_string(cell) + ".png", kCell);
        }
    }
    frame("ic_db_yes.png", {60, 60});
    frame("ic_db_title.png", {400, 80});
    // The temporary stream closes at the end of this statement, so the plist is complete on disk
    // before SetUp adds the folder to the search paths. No separator is put in, so folder must
    // already end with one.
    std::ofstream(folder + "dailybonus.plist")
        << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>frames</key><dict>)" << frames
        << "</dict><key>metadata</key><dict><key>textureFileName</key><string>dailybonus.png</string></dict>"
        << "</dict></plist>";
    // 400 by 200 just holds the widest frame, the 400-wide title, and the tallest, the 200-high
    // cells.
    picture_files::writeFile(folder + "dailybonus.png", picture_files::encodePng(400, 200,
                                                                                 picture_files::patternRgba(400, 200)));
}

// Stands in for the lobby's main layer.
class GiftTaker : public engine::Layer, public slots_kelvo::FreeSpinGiftReceiver {
public:
    static GiftTaker* create() {
        auto* layer = new GiftTaker();
        layer->init();
        layer->autorelease();
        return layer;
    }
    ~GiftTaker() override { forget(); }
    // Gives back the one reference collectFreeSpin took for each gift. Clearing the list lets a
    // test call this between rounds and the destructor call it again without a second release.
    void forget() {
        for (Gift* gift : gifts) {
            gift->release();
        }
        gifts.clear();
    }
    // Retained so that a test can still read the gift after the dialog has let go of it.
    void collectFreeSpin(Gift* gift) override {
        gift->retain();
        gifts.push_back(gift);
    }
    std::vector<Gift*> gifts;
};

// Each test starts with a logged-in client, a player with 1000 coins, 1 bomb and dailyBonusCount
// 3, and a lobby layer that keeps the gifts it is handed. Requests gather in library.sent and the
// coin counter's messages in shownCoins.
class DailyBonusTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        writeSheet(folder.path());
        engine::FileUtils::getInstance()->addSearchPath(folder.path(), true);
        for (const char* name : {"bt_collect_nor.png", "bt_collect_hl.png"}) {
            addPicture(name, kButton);
        }
        // A failed ASSERT leaves SetUp early and the test body is then not run, so no test goes on
        // without a login.
        ASSERT_TRUE(http.isListening());
        client = slots_kelvo::SlotsKelvoClient::getInstance();
        ASSERT_TRUE(logInThroughStandIns(library, http, client));
        SlotsController::getInstance()->parseMe({{"coins", slots_kelvo::Value(1000)},
                                                 {"bomb", slots_kelvo::Value(1)},
                                                 {"dailyBonusCount", slots_kelvo::Value(3)}});
        lobby = GiftTaker::create();
        // The dialog is given no pointer to this layer; the tag in the scene is what links the
        // two.
        scene->addChild(lobby, 0, slots_kelvo::FreeSpinGiftReceiver::LOBBY_MAIN_LAYER_TAG);
        engine::NotificationCenter::getInstance()->addObserver(
            &coinWatcher, [this](const engine::NotificationPayload& payload) { shownCoins.push_back(payload.asInt()); },
            "MSG_UPDATE_SHOWING_COIN");
    }
    // The observer goes first, since its callback writes into this fixture. The search paths and
    // KELVO_GATE_URL belong to the whole process, so they are reset for the tests that follow.
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(&coinWatcher);
        slots_kelvo::SlotsKelvoClient::destroyInstance();
        DialogTest::TearDown();
        engine::FileUtils::getInstance()->setSearchPaths({});
        unsetenv("KELVO_GATE_URL");
    }

    slots_kelvo::Me* me() { return SlotsController::getInstance()->getMe(); }
    // The body of the one collection sent, as "coinChange wildSpellChange boost5Change bombChange".
    std::string sentCollection() const {
        // This text equals none of the expected number strings, so a missing, doubled or misrouted
        // request fails the comparison and says why.
        if (library.sent.size() != 1 || library.sent.front().route != kCollectRoute) {
            return "no single collection sent";
        }
        std::unique_ptr<json_t, void (*)(json_t*)> body(json_loads(library.sent.front().body.c_str(), 0, nullptr),
                                                        json_decref);
        std::string text;
        // A key that is absent or not an integer reads as 0. Here boost5 comes before bomb, unlike
        // in the reward table: day 3, with 4000 coins and 2 bombs, reads "4000 0 0 2".
        for (const char* key : {"coinChange", "wildSpellChange", "boost5Change", "bombChange"}) {
            text += (text.empty() ? "" : " ") + std::to_string(json_integer_value(json_object_get(body.get(), key)));
        }
        return text;
    }
    // Shows the dialog of `day`, presses collect and answers with `reply`.
    DailyBonus* collect(int day, const std::string& reply) {
        // The reply goes to the request at index 0, so a test that collects more than once clears
        // library.sent between rounds. If nothing was sent, nothing is answered. After an accepted
        // answer the dialog has left the scene, and callers then do no more with the pointer than
        // pass it to inScene.
        DailyBonus* dialog = show(DailyBonus::create(day));
        tapOnBackground(kCollect);
        if (!library.sent.empty()) {
            library.reply(0, reply);
        }
        input.stepFrames(2);
        return dialog;
    }
    static bool sheetLoaded() {
        return engine::SpriteFrameCache::getInstance()->findSpriteFrame("ic_db_hl_1.png") != nullptr;
    }

    TempFolder folder;
    FakePomeloLibrary library;
    LocalHttpServer http;
    slots_kelvo::SlotsKelvoClient* client = nullptr;
    GiftTaker* lobby = nullptr;
    std::vector<int> shownCoins;

private:
    // Holds nothing; its address is the key under which the coin observer is added and removed.
    struct CoinWatcher : engine::Ref {};
    CoinWatcher coinWatcher;
};

TEST(DailyBonusRewardTable, each_day_of_the_ladder_gives_its_own_reward_and_any_other_day_nothing) {
    struct Case {
        int day;
        DailyBonusReward reward;
    };
    // The values run coins, wildSpell, bomb, boost5, freeSpins. -1 and 7 lie just outside the
    // ladder's days 0 to 6, and -1 is also what dailyBonusCount becomes after a collection.
    const Case cases[] = {
        {0, {1000, 0, 0, 0, 0}}, {1, {2000, 1, 0, 0, 0}}, {2, {3000, 0, 0, 0, 10}}, {3, {4000, 0, 2, 0, 0}},
        {4, {5000, 0, 0, 2, 0}}, {5, {6000, 0, 0, 0, 10}}, {6, {20000, 0, 0, 2, 0}}, {-1, {}},
        {7, {}},                 {100, {}},
    };
    for (const Case& c : cases) {
        const DailyBonusReward r = slots_kelvo::dailyBonusReward(c.day);
        EXPECT_EQ(r.coins, c.reward.coins) << c.day;
        EXPECT_EQ(r.wildSpell, c.reward.wildSpell) << c.day;
        EXPECT_EQ(r.bomb, c.reward.bomb) << c.day;
        EXPECT_EQ(r.boost5, c.reward.boost5) << c.day;
        EXPECT_EQ(r.freeSpins, c.reward.freeSpins) << c.day;
    }
}

TEST_F(DailyBonusTest, the_cells_show_the_days_collected_ticked_today_highlighted_and_the_rest_to_come) {
    struct Case {
        int day;
        const char* cells;
    };
    // d: collected (with a tick), h: today, n: to come.
    const Case cases[] = {{0, "hnnnnnn"}, {3, "dddhnnn"}, {6, "ddddddh"}};
    // Four cells above with gaps of 92, three below with gaps of 155, on the 1200-wide background.
    const Vec2 centres[] = {{222, 560}, {474, 560}, {726, 560}, {978, 560}, {285, 290}, {600, 290}, {915, 290}};
    for (const Case& c : cases) {
        DailyBonus* dialog = show(DailyBonus::create(c.day));
        ASSERT_NE(dialog, nullptr) << c.day;
        for (int cell = 0; cell < 7; ++cell) {
            const char* state = c.cells[cell] == 'd' ? "dis_" : c.cells[cell] == 'h' ? "hl_" : "nor_";
            const std::string name = std::string("ic_db_") + state + std::to_string(cell + 1) + ".png";
            engine::Sprite* picture = findPicture(dialog, name);
            ASSERT_NE(picture, nullptr) << c.day << " " << name;
            // The centres follow from the unscaled cell width of 160, although the pictures are
            // drawn at scale 2. Above: 4 * 160 + 3 * 92 = 916, which leaves a margin of 142, so
            // the first centre is 142 + 80 = 222 and the next is 252 further. Below: 3 * 160 + 2 *
            // 155 = 790, margin 205, first centre 285.
            EXPECT_EQ(picture->getPosition(), centres[cell]) << c.day << " " << name;
            EXPECT_EQ(picture->getScale(), 2.0f) << c.day << " " << name;
            engine::Sprite* tick = findPicture(picture, "ic_db_yes.png");
            // Checks both ways: a collected day without its tick fails, and so does a tick on
            // today or a day to come.
            EXPECT_EQ(tick != nullptr, c.cells[cell] == 'd') << c.day << " " << name;
            if (tick) {
                EXPECT_EQ(tick->getAnchorPoint(), Vec2(0, 0.5f));
                // The tick is a child of the cell, so its place is in the cell's own space: (80,
                // 100) is the middle of 160 by 200, and the tick reaches right from there.
                EXPECT_EQ(tick->getPosition(), Vec2(80, 100));
            }
        }
        engine::Sprite* title = findPicture(dialog, "ic_db_title.png");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getPosition(), Vec2(600, 795));
        dialog->exit(false);
        input.stepFrames(1);
    }
}

TEST_F(DailyBonusTest, collecting_asks_the_server_for_the_days_coins_and_spells_only) {
    // Free spins are not part of the request: days 2 and 5 give 10 each, yet they ask for coins
    // alone. The spins reach the lobby as a gift instead.
    const char* const sent[] = {"1000 0 0 0", "2000 1 0 0", "3000 0 0 0", "4000 0 0 2",
                                "5000 0 2 0", "6000 0 0 0", "20000 0 2 0"};
    for (int day = 0; day < 7; ++day) {
        library.sent.clear();
        DailyBonus* dialog = show(DailyBonus::create(day));
        tapOnBackground(kCollect);
        EXPECT_EQ(sentCollection(), sent[day]) << day;
        dialog->exit(false);
        input.stepFrames(1);
    }
}

TEST_F(DailyBonusTest, an_accepted_collection_takes_the_servers_values_counts_the_coins_up_and_closes) {
    DailyBonus* dialog = collect(3, R"({"code":200,"coins":5000,"bomb":3,"xp":7})");
    EXPECT_FALSE(inScene(dialog));
    EXPECT_EQ(me()->coins, 5000) << "what the server stored, not the sum the device would make";
    EXPECT_EQ(me()->bomb, 3);
    EXPECT_EQ(me()->xp, 7);
    // The counter is told the rise, 5000 stored less the 1000 held before, not the new total.
    EXPECT_EQ(shownCoins, std::vector<int>{4000});
    EXPECT_EQ(me()->dailyBonusCount, -1);
    EXPECT_TRUE(lobby->gifts.empty());
}

TEST_F(DailyBonusTest, the_counter_is_given_the_rise_the_server_stored_or_the_days_reward_when_it_says_none) {
    struct Case {
        const char* name;
        int day;
        std::string reply;
        int counted;
    };
    // With 1000 coins held, 11000 stored counts as 10000, although day 6 is worth 20000. The last
    // reply gives no total to subtract from, so the table's 2000 for day 1 is counted.
    const Case cases[] = {
        {"the server pays the reward", 0, R"({"code":200,"coins":2000})", 1000},
        {"the server pays another amount", 6, R"({"code":200,"coins":11000})", 10000},
        {"the reply names no coins", 1, R"({"code":200,"wildSpell":4})", 2000},
    };
    for (const Case& c : cases) {
        // The round before has changed the coins: left at 2000, the second case would count 9000
        // instead of 10000.
        me()->coins = 1000;
        shownCoins.clear();
        library.sent.clear();
        collect(c.day, c.reply);
        EXPECT_EQ(shownCoins, std::vector<int>{c.counted}) << c.name;
    }
}

TEST_F(DailyBonusTest, the_free_spin_days_hand_the_lobby_ten_spins_at_bet_index_3) {
    for (int day : {2, 5}) {
        // Otherwise the gift of day 2 would still be in the list when day 5 expects exactly one.
        lobby->forget();
        library.sent.clear();
        collect(day, R"({"code":200,"coins":9000})");
        ASSERT_EQ(lobby->gifts.size(), 1u) << day;
        const Gift* gift = lobby->gifts.front();
        EXPECT_EQ(gift->objType, slots_kelvo::OBJTYPE_FREE_SPIN) << day;
        EXPECT_EQ(gift->objCount, 10) << day;
        EXPECT_EQ(gift->freeSpinBetIndex, 3) << day;
        EXPECT_TRUE(gift->localGift) << day;
    }
}

TEST_F(DailyBonusTest, a_refused_collection_credits_nothing_leaves_the_day_waiting_and_can_be_closed) {
    struct Case {
        const char* name;
        std::string reply;
    };
    // Only code 200 is a success. The last reply names coins but no code, and must leave the
    // player at 1000 just as the two error codes do.
    const Case cases[] = {
        {"no bonus waiting", R"({"code":506,"errMsg":"no daily bonus is waiting"})"},
        {"failed on the device", R"({"code":500,"errMsg":"disconnect"})"},
        {"no code", R"({"coins":999999})"},
    };
    for (const Case& c : cases) {
        library.sent.clear();
        shownCoins.clear();
        // Day 2 pays both coins and free spins, so a reward credited by mistake would show in the
        // coins, the counter or the lobby's gifts.
        DailyBonus* dialog = collect(2, c.reply);
        ASSERT_TRUE(inScene(dialog)) << c.name;
        EXPECT_EQ(me()->coins, 1000) << c.name;
        EXPECT_EQ(me()->dailyBonusCount, 3) << c.name;
        EXPECT_TRUE(shownCoins.empty()) << c.name;
        EXPECT_TRUE(lobby->gifts.empty()) << c.name;
        ASSERT_NE(dialog->getRefusalLabel(), nullptr) << c.name;
        EXPECT_TRUE(dialog->getRefusalLabel()->isVisible()) << c.name;
        EXPECT_EQ(dialog->getRefusalLabel()->getString(), DailyBonus::REFUSAL_TEXT) << c.name;
        EXPECT_TRUE(closeButton(dialog)->isVisible()) << c.name;
        input.pressBack();
        EXPECT_FALSE(inScene(dialog)) << c.name << ": the back key closes it now";
        input.stepFrames(1);
    }
}

TEST_F(DailyBonusTest, after_a_refusal_the_collect_can_be_tried_again) {
    DailyBonus* dialog = collect(0, R"({"code":500})");
    // Makes the second request the single one that sentCollection accepts and the one at index 0
    // for the reply below.
    library.sent.clear();
    tapOnBackground(kCollect);
    EXPECT_EQ(sentCollection(), "1000 0 0 0");
    // The new try takes the old refusal away before any answer has come.
    EXPECT_FALSE(dialog->getRefusalLabel()->isVisible());
    library.reply(0, R"({"code":200,"coins":2000})");
    input.stepFrames(1);
    EXPECT_FALSE(inScene(dialog));
    EXPECT_EQ(me()->coins, 2000);
}

TEST_F(DailyBonusTest, without_a_connection_nothing_is_sent_and_the_refusal_shows_at_once) {
    client->disconnect();
    input.stepFrames(2);
    library.sent.clear();
    DailyBonus* dialog = show(DailyBonus::create(1));
    // No reply is given in this test, so the refusal has to come from the device itself.
    tapOnBackground(kCollect);
    EXPECT_TRUE(library.sent.empty());
    ASSERT_NE(dialog->getRefusalLabel(), nullptr);
    EXPECT_TRUE(dialog->getRefusalLabel()->isVisible());
    EXPECT_TRUE(dialog->isClosable());
}

TEST_F(DailyBonusTest, until_the_answer_it_cannot_be_left_nor_collected_twice) {
    DailyBonus* dialog = show(DailyBonus::create(4));
    EXPECT_FALSE(closeButton(dialog)->isVisible());
    input.pressBack();
    EXPECT_TRUE(inScene(dialog)) << "the back key does nothing before collecting";
    tapOnBackground(kCollect);
    tapOnBackground(kCollect);
    // The direct call goes past the button, so a button that merely stopped taking taps would not
    // be enough: the dialog itself must refuse a second collection while the first is open.
    dialog->onCollect();
    EXPECT_EQ(library.sent.size(), 1u);
    input.pressBack();
    EXPECT_TRUE(inScene(dialog)) << "nor while the server is asked";
}

TEST_F(DailyBonusTest, an_answer_nobody_asked_for_changes_nothing) {
    DailyBonus* dialog = show(DailyBonus::create(0));
    // A well-formed success, dispatched by hand before collect was pressed. The dialog must tell
    // it from an answer to its own request, or the player would end up with 777 coins.
    SlotsKelvoResponse* response = SlotsKelvoResponse::create();
    response->result["code"] = slots_kelvo::Value(200);
    response->result["coins"] = slots_kelvo::Value(777);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("collectDailyBonusCB", response);
    EXPECT_TRUE(inScene(dialog));
    EXPECT_EQ(me()->coins, 1000);
    EXPECT_TRUE(shownCoins.empty());
}

TEST_F(DailyBonusTest, its_sheet_is_loaded_while_it_exists_whichever_way_it_leaves) {
    ASSERT_FALSE(sheetLoaded());
    collect(0, R"({"code":200})");
    // The sheet is checked a frame after the dialog has left, so that the dialog is gone by then
    // and not just out of the scene.
    input.stepFrames(1);
    EXPECT_FALSE(sheetLoaded()) << "collected";

    library.sent.clear();
    DailyBonus* dialog = collect(0, R"({"code":506})");
    EXPECT_TRUE(sheetLoaded());
    // The close button, 10 in from the top right corner of the 1200 by 800 background. It works
    // here because the refusal has made the dialog closable.
    tapOnBackground({1190, 790});
    EXPECT_FALSE(inScene(dialog));
    input.stepFrames(1);
    EXPECT_FALSE(sheetLoaded()) << "closed after a refusal";
}

} // namespace
