// The play screen's video rewards against the dev server that ctest's
// fixture runs (KELVO_DEVSERVER_DIR): each reward raises the server's coins
// by its amount once, and the coin label comes to show what the server holds.
#include "ReelFixture.h"

#include "app/platform/FreeCoinClient.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Label.h"
#include "play/PlayScene.h"
#include "play/SlotsButtonLayer.h"
#include "server/SlotsKelvoClient.h"
#include "state/CommonConfig.h"
#include "support/DevserverPlayer.h"
#include "support/EngineFrames.h"
#include "support/PrivateDevserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using slots_kelvo::PlayScreenState;
using slots_kelvo::SlotsKelvoClient;
using slots_kelvo::ValueMap;

class VideoRewardsDevserverTest : public ReelFixture {
protected:
    void SetUp() override {
        ReelFixture::SetUp();
        const std::string unusable = useFixtureDevserver(ports);
        if (!unusable.empty()) {
            GTEST_SKIP() << unusable;
        }
        engine::SimpleAudioEngine::getInstance()->useBackend(nullptr);
        player.reset(new DevserverPlayer({"getUserInformationCB", "earnFreeCoinCB"}));
    }
    void TearDown() override {
        SlotsKelvoClient::destroyInstance();
        slots_kelvo::FreeCoinClient::destroyInstance();
        ReelFixture::TearDown();
        engine::SimpleAudioEngine::end();
        unsetenv("KELVO_GATE_URL");
    }

    long long serverCoins() {
        const ValueMap reply =
            player->ask("getUserInformationCB", [] { SlotsKelvoClient::getInstance()->getUserInformation(); });
        return reply.count("user") ? reply.at("user").asValueMap().at("coins").asLongLong() : -1;
    }
    long long labelCoins() const {
        std::string coins = bar->coinLabel->getString();
        coins.erase(std::remove(coins.begin(), coins.end(), ','), coins.end());
        return std::stoll(coins);
    }

    DevserverPorts ports;
    std::unique_ptr<DevserverPlayer> player;
    slots_kelvo::SlotsButtonLayer* bar = nullptr;
};

TEST_F(VideoRewardsDevserverTest, each_video_reward_raises_the_servers_coins_and_the_label_by_its_amount_once) {
    ASSERT_EQ(player->logInAsNewPlayer("rewards"), 200);
    const long long before = serverCoins();
    ASSERT_GE(before, 0);
    ASSERT_TRUE(load("ocean"));
    slots_kelvo::PlayScene* played = slots_kelvo::PlayScene::createScene(machines.back(), 0);
    ASSERT_NE(played, nullptr);
    engine::Director::getInstance()->replaceScene(played);
    scene = played;
    stepFrame();
    for (engine::Node* child : played->getChildren()) {
        if (auto* found = dynamic_cast<slots_kelvo::SlotsButtonLayer*>(child)) {
            bar = found;
        }
    }
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(labelCoins(), before);

    const long long reward = config()->freeCoins * controller->getLevelMultiple();
    long long expected = before;
    for (const char* video : {"freecoin_play", "coinshop"}) {
        const ValueMap reply = player->ask("earnFreeCoinCB", [video] {
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(video);
        });
        ASSERT_EQ(reply.count("code") ? reply.at("code").asInt() : -1, 200) << video;
        expected += reward;
        EXPECT_TRUE(runFramesUntil([this, expected] { return labelCoins() == expected; }))
            << video << ": the label shows " << labelCoins() << ", the server " << expected;
    }
    EXPECT_EQ(serverCoins(), expected);
    EXPECT_EQ(PlayScreenState::targetCoins, expected);
}

} // namespace
