// The daily bonus against the dev server that ctest's fixture runs
// (KELVO_DEVSERVER_DIR): a new player has day 4 of the ladder waiting.
#include "DialogTest.h"

#include "dialogs/DailyBonus.h"
#include "engine/nodes/Label.h"
#include "server/SlotsKelvoClient.h"
#include "state/Me.h"
#include "support/DevserverPlayer.h"
#include "support/EngineFrames.h"
#include "support/PrivateDevserver.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace {

using slots_kelvo::DailyBonus;
using slots_kelvo::SlotsController;
using slots_kelvo::SlotsKelvoClient;
using slots_kelvo::ValueMap;

const engine::Vec2 kCollect(600, 100);

class DailyBonusDevserverTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        const std::string unusable = useFixtureDevserver(ports);
        if (!unusable.empty()) {
            GTEST_SKIP() << unusable;
        }
        for (const char* name : {"bt_collect_nor.png", "bt_collect_hl.png"}) {
            addPicture(name, kButton);
        }
        player.reset(new DevserverPlayer());
    }
    void TearDown() override {
        SlotsKelvoClient::destroyInstance();
        DialogTest::TearDown();
        unsetenv("KELVO_GATE_URL");
    }

    // Frames until `done` holds; a guard against hanging, not a time limit.
    bool runUntil(const std::function<bool()>& done) {
        return runFramesUntil(done, std::chrono::seconds(15));
    }
    // Logs in as a new player and takes its record, as the loading screen does.
    void logInAsNewPlayer() { ASSERT_EQ(player->logInAsNewPlayer("daily"), 200); }
    static slots_kelvo::Me* me() { return SlotsController::getInstance()->getMe(); }

    DevserverPorts ports;
    std::unique_ptr<DevserverPlayer> player;
};

TEST_F(DailyBonusDevserverTest, a_collected_day_raises_the_servers_coins_by_its_reward_and_only_once) {
    logInAsNewPlayer();
    ASSERT_EQ(me()->dailyBonusCount, 3);
    const long long before = player->serverCoins();
    ASSERT_GE(before, 0);
    const int bombs = me()->bomb;

    DailyBonus* dialog = show(DailyBonus::create(me()->dailyBonusCount));
    tapOnBackground(kCollect);
    ASSERT_TRUE(runUntil([&] { return !inScene(dialog); }));
    EXPECT_EQ(player->serverCoins(), before + 4000);
    EXPECT_EQ(me()->coins, before + 4000) << "the device shows what the server stored";
    EXPECT_EQ(me()->bomb, bombs + 2);
    EXPECT_EQ(me()->dailyBonusCount, -1);

    // A record that still offered the day: the server refuses it, nothing is credited twice.
    me()->dailyBonusCount = 3;
    DailyBonus* again = show(DailyBonus::create(3));
    tapOnBackground(kCollect);
    ASSERT_TRUE(runUntil([&] { return again->getRefusalLabel() && again->getRefusalLabel()->isVisible(); }));
    EXPECT_EQ(player->serverCoins(), before + 4000);
    EXPECT_EQ(me()->coins, before + 4000);
    EXPECT_EQ(me()->dailyBonusCount, 3);
    input.pressBack();
    EXPECT_FALSE(inScene(again));
}

} // namespace
