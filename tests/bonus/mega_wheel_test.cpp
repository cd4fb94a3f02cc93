// The collect wheel played by touches on a headless engine: its loading,
// its spins reported as the collect then as updates, the respins and the
// way out with the visit's coins.
#include "WheelSceneFixture.h"

#include "bonus/wheels/MegaWheel.h"
#include "bonus/wheels/MegaWheelLayout.h"
#include "bonus/wheels/RespinDialogs.h"
#include "bonus/wheels/WheelRespinDialog.h"
#include "engine/storage/FileUtils.h"
#include "social/Facebook.h"
#include "support/FakeGraph.h"
#include "support/FakeWebDialogPresenter.h"
#include "support/NodeSearch.h"
#include "support/TempFolder.h"

#include "FixtureJson.h"

namespace {

using slots_kelvo::MegaWheel;

// The two routes tell a test what the wheel asked for: the first fetches the respin offer while
// loading, the second reports the first spin. Later spins go out on kUpdateRoute.
constexpr const char* kOfferRoute = "casino.purchaseHandler.listShopMegaBonusWheelRespin";
constexpr const char* kCollectRoute = "casino.userHandler.collect";

// Drives the wheel through its real scene and the fixture's recorded requests. A test usually
// loads the wheel, queues one roll in `draws`, spins up to the report and then answers it, because
// coins count only after the server has accepted them.
class MegaWheelTest : public WheelSceneFixture {
protected:
    // Returns the wheel without answering its offer, for tests that look at the loading itself.
    // EXPECT with an early return stands in for ASSERT, which gtest allows only in functions
    // returning void.
    MegaWheel* enterWheel() {
        wheelScene = MegaWheel::createScene();
        MegaWheel* wheel = wheelScene ? dynamic_cast<MegaWheel*>(wheelScene->getChildren().at(0)) : nullptr;
        EXPECT_NE(wheel, nullptr);
        if (!wheel) return nullptr;
        // Replaced before the scene is pushed, so that the wheel's rolls come from the script. An
        // empty queue yields 0, so a test that forgets to queue a roll still spins.
        wheel->random = [this] {
            const int value = draws.empty() ? 0 : draws.front();
            if (!draws.empty()) draws.pop_front();
            return value;
        };
        engine::Director::getInstance()->pushScene(wheelScene);
        stepFrame();
        return wheel;
    }
    // Entered, the offer answered and the screen built.
    MegaWheel* loadedWheel() {
        MegaWheel* wheel = enterWheel();
        // The offer is one of the loading steps; left unanswered, the wheel would stay on its
        // loading layer until OFFER_WAIT_LIMIT has passed. The spin button exists only once the
        // screen is built, so it marks the end of loading.
        answerOffer(kOfferRoute, "megaBonusWheelRespin");
        EXPECT_TRUE(loaded([&] { return wheel->getSpinButton() != nullptr; }));
        return wheel;
    }
    // A spin to its report: the turn and the effects' fades.
    void spin(MegaWheel* wheel) {
        tapOn(wheel->getSpinButton());
        // The report leaves after the turn and then the fade, one after the other; the extra 0.2 s
        // carries the test just past it.
        frames(slots_kelvo::mega_layout::TURN_SECONDS + slots_kelvo::mega_layout::SPIN_FADE_SECONDS + 0.2f);
    }
    void answerLast(const char* route, int code) {
        // Answers the newest request on the route, so one must have been sent before. The wait
        // afterwards gives the wheel time to show its panel.
        answerRequest(sentOn(route).back(), R"({"code":)" + std::to_string(code) + R"(,"coins":1000000})");
        frames(1.5f);
    }
    void leaveThroughTheOffer(MegaWheel* wheel) {
        WheelSceneFixture::leaveThroughTheOffer<slots_kelvo::MegaWheelDialog>(wheel);
    }
    std::vector<std::string> panelTexts(MegaWheel* wheel) const {
        std::vector<std::string> texts;
        // The three labels are, in order, the spin's coins, the friends' bonus and the sum of
        // both.
        for (int tag = 104; tag <= 106; ++tag) {
            texts.push_back(static_cast<engine::Label*>(wheel->getChildByTag(tag))->getString());
        }
        return texts;
    }

    engine::Scene* wheelScene = nullptr;
};

TEST_F(MegaWheelTest, a_visit_collects_first_updates_later_and_leaves_with_its_coins) {
    MegaWheel* wheel = loadedWheel();
    ASSERT_NE(wheel->getRespinOffer(), nullptr);
    EXPECT_FALSE(shown(wheel->getCloseButton())) << "no way out before a spin is collected";
    // Segment 9 pays twenty times the collect coins, which are 1000 here.
    EXPECT_EQ(wheel->getSegmentValues()[9], 20000);

    draws = {4};  // roll 4: segment 0, five times the collect coins
    spin(wheel);
    ASSERT_EQ(sentOn(kCollectRoute).size(), 1u);
    EXPECT_EQ(sentValue(sentOn(kCollectRoute).back(), "coinChange"), 5000);
    EXPECT_TRUE(sentOn(kUpdateRoute).empty());
    EXPECT_EQ(wheel->getCurrentSegment(), 0);
    // Segment 0 is reached after five whole rounds and another 90 degrees.
    EXPECT_FLOAT_EQ(wheel->getChildByTag(MegaWheel::WHEEL_TAG)->getRotation(), 1890.0f);
    answerLast(kCollectRoute, 200);
    EXPECT_EQ(panelTexts(wheel), (std::vector<std::string>{"5,000", "0", "5,000"}));
    // An accepted spin uses up the free turn, so the next one has to be bought.
    EXPECT_TRUE(wheel->isRespinRequired());

    tapOn(wheel->getCollectButton());
    frames(0.5f);
    EXPECT_TRUE(shown(wheel->getCloseButton()));
    EXPECT_TRUE(wheel->getSpinButton()->isEnabled());

    // The spin button now buys; the purchase completes elsewhere.
    tapOn(wheel->getSpinButton());
    auto* buying = dialogOn<slots_kelvo::MegaWheelLoadingDialog>(wheel);
    ASSERT_NE(buying, nullptr);
    EXPECT_FALSE(shown(wheel->getCloseButton()));
    // Stands in for the shop: the dialog is removed by hand and the purchase message posted, which
    // is what frees the wheel for another spin.
    wheel->removeChild(buying, true);
    engine::NotificationCenter::getInstance()->postNotification(
        slots_kelvo::WheelRespinDialog::MSG_RESPIN_PURCHASED_OK, 1);
    EXPECT_FALSE(wheel->isRespinRequired());

    draws = {90};  // segment 10: 3.5 times
    spin(wheel);
    EXPECT_EQ(sentOn(kCollectRoute).size(), 1u) << "only the first spin is the collect";
    ASSERT_EQ(sentOn(kUpdateRoute).size(), 1u);
    EXPECT_EQ(sentText(lastReport(), "theme"), "megawheel");
    EXPECT_EQ(sentValue(lastReport(), "coinChange"), 3500);
    EXPECT_EQ(sentValue(lastReport(), "winCoin"), 3500);
    answerLast(kUpdateRoute, 200);
    tapOn(wheel->getCollectButton());
    frames(0.5f);

    ASSERT_NO_FATAL_FAILURE(leaveThroughTheOffer(wheel));
    // The visit's total is posted once, on leaving: 5000 from the collect and 3500 from the
    // update.
    EXPECT_EQ(ended, (std::vector<std::string>{"MSG_UPDATE_SHOWING_COIN 8500"}));
    stepFrame();
    EXPECT_FALSE(gameSceneRuns(wheelScene));
}

// A refused collect counts nothing, and the player is not held in the wheel:
// the way out comes back.
TEST_F(MegaWheelTest, a_refused_report_counts_nothing_and_gives_the_way_out_back) {
    // After a refusal the player may leave but not spin again: the spin button stays disabled, no
    // respin is asked for, and the collect is not sent a second time.
    MegaWheel* wheel = loadedWheel();
    draws = {4};
    spin(wheel);
    answerLast(kCollectRoute, 500);
    frames(1.5f);
    EXPECT_EQ(wheel->getAccuScore(), 0);
    EXPECT_FALSE(wheel->isRespinRequired());
    EXPECT_TRUE(shown(wheel->getCloseButton()));
    EXPECT_FALSE(wheel->getSpinButton()->isEnabled());
    EXPECT_EQ(sentOn(kCollectRoute).size(), 1u);
}

// A report the server never answers does not hold the player: after the
// bonus games' wait the way out comes back with nothing paid. Should the
// server store the collect after all, its coins are shown once: with the
// visit's while the player is still in the wheel, by the lobby once it is left.
TEST_F(MegaWheelTest, an_unanswered_report_gives_the_way_out_back_after_the_wait_and_a_late_acceptance_counts_once) {
    const struct {
        bool leftFirst;
        std::vector<std::string> onLeaving, afterwards;
    } cases[] = {
        {false, {"MSG_UPDATE_SHOWING_COIN 5000"}, {}},
        {true, {"MSG_UPDATE_SHOWING_COIN 0"}, {"MSG_COIN_PURCHASED_OK 5000"}},
    };
    for (const auto& c : cases) {
        // Set again for each case, since the late answer of the case before has already written
        // 1005000 coins and a count of 0 to the same player.
        controller->getMe()->coins = 1000000;
        controller->getMe()->collectCoinCount = 4;
        MegaWheel* wheel = loadedWheel();
        draws = {4};  // segment 0: 5,000
        spin(wheel);
        // The request is remembered here because it is answered much later, in one case after the
        // wheel has been left.
        const size_t collect = sentOn(kCollectRoute).back();
        // The two waits stand on either side of the limit: one second before it the wheel still
        // holds the player, and one second after it has given up.
        frames(slots_kelvo::BonusGame::PRIZE_REPLY_LIMIT - 1);
        EXPECT_FALSE(shown(wheel->getCloseButton())) << "still waiting";
        EXPECT_TRUE(wheel->isReportAwaited());
        frames(2);
        ASSERT_TRUE(shown(wheel->getCloseButton())) << c.leftFirst;
        EXPECT_FALSE(wheel->isReportAwaited());
        EXPECT_FALSE(wheel->getSpinButton()->isEnabled());
        EXPECT_FALSE(wheel->isRespinRequired()) << "no panel, nothing paid";
        EXPECT_EQ(wheel->getAccuScore(), 0);

        const auto answerLate = [&] {
            answerRequest(collect, R"({"code":200,"coins":1005000,"collectCoinCount":0})");
            frames(0.5f);
        };
        if (!c.leftFirst) {
            // The late coins join the visit's total without opening the panel or taking the way
            // out away again, so the 5000 appear in the message on leaving.
            answerLate();
            EXPECT_FALSE(wheel->isRespinRequired()) << "the player has gone on";
            EXPECT_TRUE(shown(wheel->getCloseButton()));
        }
        // leaveThroughTheOffer returns void and may stop at a fatal failure of its own; this
        // wrapper makes the test stop with it.
        ASSERT_NO_FATAL_FAILURE(leaveThroughTheOffer(wheel));
        EXPECT_EQ(ended, c.onLeaving) << c.leftFirst;
        stepFrame();
        ASSERT_FALSE(gameSceneRuns(wheelScene));
        // Cleared so that the list below holds only what comes after the wheel is gone. When the
        // coins were already counted on leaving, it must stay empty, or they would be shown twice.
        ended.clear();
        if (c.leftFirst) answerLate();
        EXPECT_EQ(ended, c.afterwards) << c.leftFirst;
        EXPECT_EQ(controller->getMe()->coins, 1005000) << "the coins the server stored";
        EXPECT_EQ(controller->getMe()->collectCoinCount, 0) << "the collect's record is taken in whole";
    }
}

TEST_F(MegaWheelTest, an_answer_within_the_wait_pays_as_ever_and_nothing_is_given_up) {
    MegaWheel* wheel = loadedWheel();
    draws = {4};
    spin(wheel);
    // The answer arrives a second before the limit. The five seconds further down then run past
    // it, showing that an accepted report also ends the wait: if it did not, the close button
    // would appear while the panel is still open.
    frames(slots_kelvo::BonusGame::PRIZE_REPLY_LIMIT - 1);
    answerLast(kCollectRoute, 200);
    EXPECT_TRUE(wheel->isRespinRequired());
    EXPECT_EQ(panelTexts(wheel), (std::vector<std::string>{"5,000", "0", "5,000"}));
    frames(5);
    EXPECT_FALSE(shown(wheel->getCloseButton())) << "only the collect opens the way out";
    tapOn(wheel->getCollectButton());
    frames(0.5f);
    ASSERT_NO_FATAL_FAILURE(leaveThroughTheOffer(wheel));
    stepFrame();
    EXPECT_EQ(ended, (std::vector<std::string>{"MSG_UPDATE_SHOWING_COIN 5000"}));
}

TEST_F(MegaWheelTest, without_a_connection_the_way_out_comes_back_at_once) {
    MegaWheel* wheel = loadedWheel();
    // Cut after loading but before the spin, so the report cannot be sent. There is no reply to
    // wait for, and the close button is back as soon as the spin ends.
    client->disconnect();
    draws = {4};
    spin(wheel);
    EXPECT_TRUE(sentOn(kCollectRoute).empty());
    EXPECT_TRUE(shown(wheel->getCloseButton()));
    EXPECT_EQ(wheel->getAccuScore(), 0);
}

TEST_F(MegaWheelTest, the_busy_layer_gives_up_on_a_missing_offer_and_counts_only_its_own_fetch) {
    MegaWheel* wheel = enterWheel();
    ASSERT_TRUE(loaded([&] { return wheel->getLoadingSteps() == 3; })) << "the three exports";
    // Posted by hand while the wheel is waiting for its offer and has not asked for friends
    // itself. Counting it would end the loading one step early.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        vorn::facebook::FacebookFriendsDidFetchNotification);
    stepFrame();
    EXPECT_EQ(wheel->getLoadingSteps(), 3) << "a fetch the wheel did not ask for is no step";
    EXPECT_NE(wheel->getChildByTag(MegaWheel::LOADING_TAG), nullptr);
    frames(MegaWheel::OFFER_WAIT_LIMIT - 1);
    EXPECT_EQ(wheel->getSpinButton(), nullptr) << "still waiting";
    // Passes the limit. The wheel is then built without an offer, so a player whose offer never
    // arrives can still spin and collect.
    frames(1.5f);
    EXPECT_EQ(wheel->getChildByTag(MegaWheel::LOADING_TAG), nullptr);
    ASSERT_NE(wheel->getSpinButton(), nullptr);
    EXPECT_EQ(wheel->getRespinOffer(), nullptr);

    // Without an offer the respin is not sold, and the way out stays open.
    draws = {4};
    spin(wheel);
    answerLast(kCollectRoute, 200);
    tapOn(wheel->getCollectButton());
    frames(0.5f);
    // The free spin is used up and there is no offer to sell, so this tap must open no purchase
    // dialog and must not hide the close button.
    tapOn(wheel->getSpinButton());
    EXPECT_EQ(dialogOn<slots_kelvo::MegaWheelLoadingDialog>(wheel), nullptr);
    EXPECT_TRUE(shown(wheel->getCloseButton()));
}

TEST_F(MegaWheelTest, an_answer_to_another_request_is_not_the_wheel_s) {
    MegaWheel* wheel = loadedWheel();
    draws = {4};
    spin(wheel);
    const size_t ours = sentOn(kCollectRoute).back();
    // A second report goes out while the wheel's own is still open. Its answer, with 7 coins, also
    // carries code 200, so the wheel has to tell the two apart by the request and not by the
    // result.
    client->update(100, 0, 0, 0, 0, 0, "fruit", 0, 0, 100);
    answerRequest(lastReport(), R"({"code":200,"coins":7})");
    frames(1.5f);
    EXPECT_FALSE(wheel->isRespinRequired());
    EXPECT_EQ(wheel->getAccuScore(), 0);
    answerRequest(ours, R"({"code":200,"coins":1000000})");
    frames(1.5f);
    EXPECT_TRUE(wheel->isRespinRequired());
    EXPECT_EQ(wheel->getAccuScore(), 5000);
    EXPECT_EQ(controller->getMe()->coins, 1000000) << "the collect's reply is the one applied";
}

TEST_F(MegaWheelTest, in_a_social_session_its_own_friends_fetch_ends_the_loading_and_adds_the_friends_bonus) {
    TempFolder folder;
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    // Files written during the session go to a temporary folder; the old path is put back at the
    // end because FileUtils is shared with other tests.
    engine::FileUtils::getInstance()->setWritablePath(folder.path());
    FakeGraph graph;
    graph.plugIn();
    openSocialSession();
    // Counts the friends requests, so the test can show that there are none before the offer is
    // answered and exactly one afterwards.
    const auto friendsAsked = [&graph] {
        size_t asked = 0;
        for (const FakeGraph::Sent& sent : graph.sent()) asked += sent.path == "me/friends";
        return asked;
    };

    MegaWheel* wheel = enterWheel();
    ASSERT_TRUE(loaded([&] { return wheel->getLoadingSteps() == 3; })) << "the three exports";
    EXPECT_EQ(friendsAsked(), 0u) << "the friends are asked for once the offer is in";
    answerOffer(kOfferRoute, "megaBonusWheelRespin");
    ASSERT_EQ(friendsAsked(), 1u);
    frames(0.5f);
    EXPECT_EQ(wheel->getSpinButton(), nullptr) << "the fetch is the last loading step";
    // Answers the friends request by its place in the list of sent requests, since other calls may
    // stand beside it.
    for (size_t i = 0; i < graph.sent().size(); ++i) {
        if (graph.sent()[i].path == "me/friends") {
            graph.reply(i, 0, R"({"data":[{"id":"200","name":"Bo"},{"id":"300","name":"Cy"},{"id":"400","name":"Di"}]})");
        }
    }
    ASSERT_TRUE(loaded([&] { return wheel->getSpinButton() != nullptr; }));
    EXPECT_EQ(wheel->getFriendCount(), 3);
    EXPECT_TRUE(wheel->isShareChecked()) << "sharing is ticked at first";
    EXPECT_NE(node_search::findButton(wheel, "megawheel_share_sel.png"), nullptr);

    draws = {4};  // segment 0: 5,000, and 20 % for three friends
    // The bonus is already part of the report: 5000 plus 20 % is 6000, and the panel then splits
    // it into its parts.
    spin(wheel);
    EXPECT_EQ(sentValue(sentOn(kCollectRoute).back(), "coinChange"), 6000);
    answerLast(kCollectRoute, 200);
    EXPECT_EQ(panelTexts(wheel), (std::vector<std::string>{"5,000", "1,000", "6,000"}));

    // The ticked share carries the spin's total; the panel goes once it ends.
    controller->parseCommonConfig(fixture_json::load("common_configure.json")["commonConfigure"].asValueMap());
    FakeWebDialogPresenter::ShownList feeds = std::make_shared<std::vector<FakeWebDialogPresenter::Shown>>();
    FakeWebDialogPresenter::plugIn(feeds);
    tapOn(wheel->getCollectButton());
    frames(0.5f);
    ASSERT_EQ(feeds->size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // title begins with the sentence.
    EXPECT_EQ(feeds->back().params.at("name").asString().rfind("The mega wheel gave me 6000 coin(s)!", 0), 0u)
        << feeds->back().params.at("name").asString();
    EXPECT_FALSE(shown(wheel->getCloseButton()));
    FakeWebDialogPresenter::finish(feeds, 0);
    frames(0.5f);
    EXPECT_TRUE(shown(wheel->getCloseButton()));

    // The wheel is removed first, while the session it uses still exists. Only then are the
    // session and the fake graph taken down, and the fake must be unplugged before it goes out of
    // scope.
    engine::Director::getInstance()->popToRootScene();
    stepFrame();
    vorn::facebook::Facebook::destroyInstance();
    FakeGraph::unplug();
    engine::FileUtils::getInstance()->setWritablePath(writable);
}

TEST_F(MegaWheelTest, without_a_social_session_there_is_no_share_box_and_nothing_is_shared) {
    MegaWheel* wheel = loadedWheel();
    EXPECT_FALSE(wheel->isShareChecked());
    EXPECT_EQ(node_search::findButton(wheel, "megawheel_share_sel.png"), nullptr);
    EXPECT_EQ(wheel->getFriendCount(), 0);
}

TEST_F(MegaWheelTest, with_its_exports_the_effects_run_through_the_turn_and_are_gone_before_the_report) {
    // Writes the three effect exports before the wheel loads; the arrow and the effects looked up
    // below are built from them.
    for (const char* name : {"megawheelboard", "megawheelarrow", "megawheelspin"}) writeArmature(name, false);
    MegaWheel* wheel = loadedWheel();
    engine::Node* arrow = wheel->getChildByTag(slots_kelvo::mega_layout::ARROW_TAG);
    ASSERT_NE(arrow, nullptr);
    frames(1.2f);
    const slots_kelvo::VisibleArea area = slots_kelvo::VisibleArea::now();
    EXPECT_EQ(arrow->getPosition(), area.centre() + slots_kelvo::mega_layout::ARROW_FROM_TOP_RIGHT)
        << "beside the spin button";

    tapOn(wheel->getSpinButton());
    engine::Node* frame = wheel->getChildByTag(slots_kelvo::mega_layout::FRAME_TAG);
    auto* menu = static_cast<engine::Menu*>(wheel->getChildByTag(MegaWheel::MENU_TAG));
    EXPECT_NE(frame->getChildByTag(slots_kelvo::mega_layout::BOARD_EFFECT_TAG), nullptr);
    EXPECT_NE(wheel->getSpinButton()->getChildByTag(slots_kelvo::mega_layout::SPIN_EFFECT_TAG), nullptr);
    // The whole menu is locked during the turn, so no other button can be tapped. Afterwards the
    // menu is open again and only the spin button stays disabled while the report is out.
    EXPECT_FALSE(menu->isEnabled());
    frames(slots_kelvo::mega_layout::TURN_SECONDS + 0.1f);
    // The turn is over but the fade is not, which separates the two waits that spin() normally
    // takes together.
    EXPECT_TRUE(sentOn(kCollectRoute).empty()) << "the report follows the spin effect's fade";
    frames(slots_kelvo::mega_layout::SPIN_FADE_SECONDS);
    EXPECT_EQ(sentOn(kCollectRoute).size(), 1u);
    // The board effect hangs on the frame and the spin effect on the button; both must be gone by
    // now, or a second spin would add another pair.
    EXPECT_TRUE(frame->getChildren().empty());
    EXPECT_EQ(wheel->getSpinButton()->getChildByTag(slots_kelvo::mega_layout::SPIN_EFFECT_TAG), nullptr);
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_FALSE(wheel->getSpinButton()->isEnabled());
}

TEST_F(MegaWheelTest, the_segment_labels_shrink_above_their_level) {
    const struct {
        int level;
        float scale;
    } cases[] = {{170, 1.0f}, {171, 0.8f}};
    for (const auto& c : cases) {
        // Gives the level under test a special bonus of 7, which segment 0 multiplies by five,
        // hence the label 35. Both this and the player's level are read when the wheel is built,
        // so they come before loadedWheel.
        controller->parseLevelInfo(
            slots_kelvo::ValueVector{slots_kelvo::ValueMap{{"userLevel", c.level}, {"specialBonus", 7}}}, true);
        controller->getMe()->xpLevel = c.level;
        MegaWheel* wheel = loadedWheel();
        engine::Node* segment = wheel->getChildByTag(MegaWheel::WHEEL_TAG)->getChildren().at(0);
        auto* label = static_cast<engine::Label*>(segment->getChildren().at(0));
        EXPECT_EQ(label->getString(), "35") << c.level;
        EXPECT_FLOAT_EQ(label->getScale(), c.scale) << c.level;
        // Takes the scene away so that the next case builds a new wheel at its own level.
        engine::Director::getInstance()->popToRootScene();
        stepFrame();
    }
}

// The limit is the screen's width plus the cloud's, 1920 + 300 = 2220. A cloud exactly there
// stays, and only a step beyond it, 2210 + 20, brings it back to minus half its width, -150.
TEST(MegaWheelClouds, a_cloud_past_the_right_edge_comes_back_from_the_left) {
    using slots_kelvo::mega_layout::cloudX;
    const struct {
        float x, dx, width, cloud, next;
    } cases[] = {{100, 20, 1920, 300, 120}, {2200, 20, 1920, 300, 2220}, {2210, 20, 1920, 300, -150},
                 {2220, 0, 1920, 300, 2220}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(cloudX(c.x, c.dx, c.width, c.cloud), c.next) << c.x;
    }
}

} // namespace
