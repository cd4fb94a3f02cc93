// The play screen's video rewards against the dev server that ctest's
// fixture runs (KELVO_DEVSERVER_DIR): each reward raises the server's coins
// by its amount once, and the coin label comes to show what the server holds.
#include "DevserverPlayFixture.h"

#include "app/platform/FreeCoinClient.h"
#include "engine/events/EventDispatcher.h"
#include "state/CommonConfig.h"
#include "support/EngineFrames.h"

#include <gtest/gtest.h>

namespace {

using slots_kelvo::PlayScreenState;
using slots_kelvo::ValueMap;

class VideoRewardsDevserverTest : public DevserverPlayFixture {
protected:
    // A skip raised inside the base SetUp returns from that function alone, so IsSkipped has to be
    // asked here before a player is made for a server that the test will not use.
    void SetUp() override {
        DevserverPlayFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        player.reset(new DevserverPlayer({"earnFreeCoinCB"}));
    }
    // The client is a singleton and would outlive the test, so it is destroyed before the base
    // fixture takes its own parts down.
    void TearDown() override {
        slots_kelvo::FreeCoinClient::destroyInstance();
        DevserverPlayFixture::TearDown();
    }

};

TEST_F(VideoRewardsDevserverTest, each_video_reward_raises_the_servers_coins_and_the_label_by_its_amount_once) {
    ASSERT_EQ(player->logInAsNewPlayer("rewards"), 200);
    const long long before = player->serverCoins();
    ASSERT_GE(before, 0);
    ASSERT_TRUE(load("ocean"));
    ASSERT_NE(enterPlayScene(), nullptr);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(coinsShown(), before);

    // Derived from the loaded config and the controller's level multiple, so the test follows
    // whatever amounts are in force. With a reward of 1500 and 1000 coins before, expected goes to
    // 2500 after the first video and 4000 after the second.
    const long long reward = config()->freeCoins * controller->getLevelMultiple();
    long long expected = before;
    for (const char* video : {"freecoin_play", "coinshop"}) {
        const ValueMap reply = player->ask("earnFreeCoinCB", [video] {
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(video);
        });
        // A reply without a code counts as -1, which fails the comparison with 200 instead of
        // making at() throw.
        ASSERT_EQ(reply.count("code") ? reply.at("code").asInt() : -1, 200) << video;
        expected += reward;
        EXPECT_TRUE(runFramesUntil([this, expected] { return coinsShown() == expected; }))
            << video << ": the label shows " << coinsShown() << ", the server " << expected;
    }
    EXPECT_EQ(player->serverCoins(), expected);
    EXPECT_EQ(PlayScreenState::targetCoins, expected);
}

} // namespace
