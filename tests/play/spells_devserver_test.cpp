// The spells against the dev server that ctest's fixture runs
// (KELVO_DEVSERVER_DIR): a new player arms the wild spell and the boost,
// spins, fires a bomb on that spin, and after the sessions the server holds
// the spells the panel's badges show.
#include "DevserverPlayFixture.h"
#include "ScriptedDraws.h"
#include "SpellArt.h"

#include "core/Utils.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/nodes/Label.h"
#include "play/PlayScene.h"
#include "play/SlotsButtonLayer.h"
#include "state/Me.h"
#include "support/DevserverPlayer.h"
#include "support/EngineFrames.h"
#include "support/InputDriver.h"
#include "support/PrivateDevserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using slots_kelvo::PlayScreenState;
using slots_kelvo::ValueMap;

const Window kNoWin = {{"J", "J", "J"}, {"Q", "Q", "Q"}, {"K", "K", "K"}, {"J", "J", "J"}, {"Q", "Q", "Q"}};

class SpellsDevserverTest : public DevserverPlayFixture {
protected:
    void SetUp() override {
        DevserverPlayFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        addSpellArt(folder.path());
        player.reset(new DevserverPlayer());
        engine::NotificationCenter::getInstance()->addObserver(
            &watcher, [this](const engine::NotificationPayload&) { ++sessions; }, "MSG_ALLACTION_STOPPED");
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(&watcher);
        DevserverPlayFixture::TearDown();
    }

    // The server's player: bombs, wild spells, boosts, coins.
    std::vector<long long> serverPlayer() {
        const ValueMap user = player->serverUser();
        if (user.empty()) {
            return {};
        }
        return {user.at("bomb").asLongLong(), user.at("wildSpell").asLongLong(), user.at("boost5").asLongLong(),
                user.at("coins").asLongLong()};
    }
    // The badges, then the coin label, as numbers.
    std::vector<long long> panel() const {
        std::vector<long long> shown;
        for (engine::Label* label : {bar->bombCountLabel, bar->wildCountLabel, bar->boost5CountLabel}) {
            shown.push_back(std::stoll(label->getString()));
        }
        shown.push_back(coinsShown());
        return shown;
    }
    void tap(engine::Node* node) {
        const engine::Vec2 centre = node->convertToWorldSpace(engine::Vec2(node->getContentSize()) / 2);
        InputDriver().tap(centre.x, centre.y);
    }
    // Waits until the play screen's actions have stopped `count` times.
    bool sessionsEnded(int count) {
        return runFramesUntil([this, count] { return sessions >= count; });
    }
    // Levels far apart, so no spin here reaches the next.
    void withDistantLevels() {
        slots_kelvo::ValueVector rows;
        for (int row = 1; row <= 50; ++row) {
            rows.push_back(ValueMap{{"userLevel", row}, {"maxBet", 2000}, {"userXpDiff", 1000000000}});
        }
        controller->parseLevelInfo(rows, true);
    }

    struct Watcher : engine::Ref {};
    Watcher watcher;
    int sessions = 0;
};

TEST_F(SpellsDevserverTest, a_bomb_a_wild_spell_and_a_boost_used_in_spins_leave_the_server_with_the_panels_counts) {
    ASSERT_EQ(player->logInAsNewPlayer("spells"), 200);
    const std::vector<long long> before = serverPlayer();
    ASSERT_EQ(before.size(), 4u);
    for (size_t spell = 0; spell < 3; ++spell) {
        ASSERT_GE(before[spell], 1) << "a new player owns some of each spell";
    }
    withDistantLevels();
    ASSERT_TRUE(load("ocean"));
    // The paid spin and the bomb's re-spin of one of its columns, both losing.
    scriptDraws(*controller, {kNoWin, kNoWin});
    ASSERT_NE(enterPlayScene(), nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(panel(), before);

    tap(bar->wildButton);
    tap(bar->boost5Button);
    ASSERT_TRUE(PlayScreenState::wildSpellArmed);
    ASSERT_EQ(PlayScreenState::multiplier, 5);
    tap(bar->spinItem);
    ASSERT_TRUE(sessionsEnded(1)) << "the paid spin's session never ended";
    ASSERT_TRUE(bar->bombButton->isEnabled()) << "the spin won nothing";

    tap(bar->bombButton);
    ASSERT_TRUE(bar->bombAimShown);
    InputDriver().tap(960, 564);
    ASSERT_TRUE(sessionsEnded(2)) << "the re-spin's session never ended";

    const std::vector<long long> after = serverPlayer();
    EXPECT_EQ(after[0], before[0] - 1) << "one bomb";
    EXPECT_EQ(after[1], before[1] - 1) << "one wild spell";
    EXPECT_EQ(after[2], before[2] - 1) << "one boost";
    EXPECT_EQ(panel(), after) << "the badges and the coin label show what the server holds";
    EXPECT_EQ((std::vector<int>{PlayScreenState::bombCount, PlayScreenState::wildCount, PlayScreenState::boost5Count}),
              (std::vector<int>{controller->getBombCount(), controller->getWildCount(), controller->getBoost5Count()}));
}

} // namespace
