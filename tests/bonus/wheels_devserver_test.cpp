// The prize wheels against the dev server that ctest's fixture runs
// (KELVO_DEVSERVER_DIR), played by touches: the collect wheel's first spin
// reported as the collect and the next as an update, the coins it posts
// for the lobby what the server added; the spell wheel's spells credited
// on the server.

#include "BonusOnDevserver.h"

#include "app/DialogLayer.h"
#include "bonus/wheels/EgyptWheel.h"
#include "bonus/wheels/MegaWheel.h"
#include "bonus/wheels/RespinDialogs.h"
#include "core/SpinResult.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/events/NotificationPayload.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/textures/TextureCache.h"
#include "state/Me.h"
#include "support/BoughtWheelRespin.h"
#include "support/DevserverTestRoute.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using slots_kelvo::SlotsController;
using slots_kelvo::SlotsKelvoClient;
using slots_kelvo::ValueMap;

constexpr float kFrame = 1.0f / 60.0f;
// The collect count at which the lobby's collect bonus is the wheel.
constexpr int kWheelTurn = 4;

// Each test plays as a newly logged-in player, and the coins posted for the lobby are added up in
// shownCoins, to be set against the server's balance.
class WheelsDevserverTest : public BonusOnDevserver {
protected:
    WheelsDevserverTest()
        : BonusOnDevserver(FramePacing{kFrame, std::chrono::milliseconds(1), std::chrono::seconds(30)}) {}

    void SetUp() override {
        BonusOnDevserver::SetUp();
        // A skip in the base SetUp returns from that function alone, so it is asked for here;
        // without this return the login would go on with no usable server.
        if (IsSkipped()) {
            return;
        }
        ASSERT_NO_FATAL_FAILURE(logInNewPlayer("wheels", {"collectCB"}));
        SlotsController* controller = SlotsController::getInstance();
        controller->parseLevelInfo(
            slots_kelvo::ValueVector{slots_kelvo::ValueMap{{"userLevel", controller->getMe()->xpLevel},
                                                           {"specialBonus", 1000}}},
            true);
        observe("MSG_UPDATE_SHOWING_COIN",
                [this](const engine::NotificationPayload& coins) { shownCoins += coins.asLongLong(); });
    }
    void TearDown() override {
        if (!IsSkipped()) {
            // The wheel's scene goes first, and the frame lets the pop take effect, before the
            // shared armature data and the pending image loads are dropped.
            engine::Director::getInstance()->popToRootScene();
            input.stepFrames(1);
            engine::ArmatureDataManager::destroyInstance();
            engine::Director::getInstance()->getTextureCache()->unbindAllImageAsync();
        }
        BonusOnDevserver::TearDown();
    }

    // The cast drops the fraction and the added frame makes up for it, so the wait does not fall
    // short. Half a second divides to just under 30 in float, is cut to 29 and ends as 30 frames.
    void frames(float seconds) { input.stepFrames(static_cast<int>(seconds / kFrame) + 1, kFrame); }
    template <class Dialog>
    static Dialog* dialogOn(engine::Node* parent) {
        return childOf<Dialog>(parent);
    }
    // Gives the first node visited that carries the tag, or null when none does; the visit runs on
    // to the end, but later matches are ignored.
    static engine::Node* closeItemOf(engine::Node* dialog) {
        engine::Node* found = nullptr;
        dialog->visit([&found](engine::Node* node, const engine::AffineTransform&) {
            if (!found && node->getTag() == slots_kelvo::DialogLayer::CLOSE_ITEM_TAG) found = node;
        });
        return found;
    }

    long long shownCoins = 0;
};

TEST_F(WheelsDevserverTest, the_collect_wheel_pays_on_the_server_what_it_posts_to_the_lobby) {
    // Plain collects of nothing bring the count to the wheel's turn.
    while (player->serverUser().at("collectCoinCount").asInt() < kWheelTurn) {
        // A collect has to be due before it is asked for, and the count is read anew from the
        // server for each round.
        ASSERT_EQ(askTestRoute("casino.testHandler.makeCollectDue"), 200);
        const ValueMap collected =
            player->ask("collectCB", [] { SlotsKelvoClient::getInstance()->collect(0, 0, 0, 0); });
        // An answer without a code reads as -1 and fails, which ends the loop instead of repeating
        // a collect that never counts.
        ASSERT_EQ(collected.count("code") ? collected.at("code").asInt() : -1, 200);
    }
    const long long before = player->serverUser().at("coins").asLongLong();
    engine::Scene* scene = slots_kelvo::MegaWheel::createScene();
    auto* wheel = dynamic_cast<slots_kelvo::MegaWheel*>(scene->getChildren().at(0));
    ASSERT_NE(wheel, nullptr);
    engine::Director::getInstance()->pushScene(scene);
    ASSERT_TRUE(runUntil([&] { return wheel->getSpinButton() != nullptr; }));
    ASSERT_NE(wheel->getRespinOffer(), nullptr) << "the server's respin offer";

    // The plain collects used up the last one made due, so another is needed for the first spin to
    // report.
    ASSERT_EQ(askTestRoute("casino.testHandler.makeCollectDue"), 200);
    for (int spin = 0; spin < 2; ++spin) {
        if (spin > 0) {
            ASSERT_NO_FATAL_FAILURE(buyMegaWheelRespin());
        }
        // The second spin adds to the first one's score, so the wait is for a rise above the score
        // before this tap, not above zero.
        const long long accumulated = wheel->getAccuScore();
        tapOn(wheel->getSpinButton());
        frames(6.5f);
        ASSERT_TRUE(runUntil([&] { return wheel->getAccuScore() > accumulated; })) << "spin " << spin;
        frames(1.5f);
        tapOn(wheel->getCollectButton());
        frames(0.5f);
    }
    EXPECT_EQ(player->serverUser().at("collectCoinCount").asInt(), 0) << "the first spin collects, and the count starts again";

    tapOn(wheel->getCloseButton());
    frames(0.5f);
    auto* offer = dialogOn<slots_kelvo::MegaWheelDialog>(wheel);
    ASSERT_NE(offer, nullptr);
    tapOn(closeItemOf(offer));
    // Rules out a match of two unchanged balances; the server's coins and the client's copy are
    // then both held to the posted sum.
    EXPECT_GT(shownCoins, 0);
    EXPECT_EQ(player->serverUser().at("coins").asLongLong(), before + shownCoins);
    EXPECT_EQ(SlotsController::getInstance()->getMe()->coins, before + shownCoins);
}

TEST_F(WheelsDevserverTest, the_spell_wheel_credits_its_spells_on_the_server) {
    const ValueMap user = player->serverUser();
    const int wildsBefore = user.at("wildSpell").asInt();
    ASSERT_EQ(askTestRoute("casino.testHandler.makePrizeDue"), 200) << "as after the spin that won the wheel";
    auto* result = new slots_kelvo::SpinResult();
    result->bonusCount = 5;
    engine::Scene* scene = slots_kelvo::EgyptWheel::createScene(nullptr, result);
    auto* wheel = dynamic_cast<slots_kelvo::EgyptWheel*>(scene->getChildren().at(0));
    ASSERT_NE(wheel, nullptr);
    // A draw of 60 lies between 56 and 68 and so picks segment 4. It is set before the scene is
    // pushed, ahead of any spin.
    wheel->random = [] { return 60; };  // two wild spells, times four for five bonus symbols
    engine::Director::getInstance()->pushScene(scene);
    ASSERT_TRUE(runUntil([&] { return wheel->getStartButton() != nullptr; }));
    tapOn(wheel->getStartButton());
    tapOn(wheel->getSpinButton());
    frames(6.5f);
    ASSERT_TRUE(runUntil([&] { return wheel->getVisitSpells().wilds > 0; }));
    EXPECT_EQ(wheel->getVisitSpells().wilds, 8);
    EXPECT_EQ(player->serverUser().at("wildSpell").asInt(), wildsBefore + 8);
    EXPECT_EQ(SlotsController::getInstance()->getMe()->wildSpell, wildsBefore + 8);
    // The scene that was given the result is popped before the test gives up its own reference to
    // it.
    engine::Director::getInstance()->popToRootScene();
    input.stepFrames(1);
    result->release();
}

} // namespace
