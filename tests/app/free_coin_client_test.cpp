/*
 * Checks how the free-coin client picks an ad network for a position and turns that network's
 * reports into events. The first group uses the bare client; the later ones use a fixture that
 * configures network lists, sets what the Java side will report and records announcements and
 * failure dialogs. A typical test configures a position, calls showAds, settles so that the
 * reports reach the client, then reads the records and the play state. The client is a singleton
 * and some Java counters outlive it, so tests compare with an earlier reading or restart between
 * table rows.
 */
#include "app/platform/FreeCoinClient.h"

#include "FreeCoinFixture.h"
#include "engine/jni/JniHelper.h"

#include <gtest/gtest.h>

namespace {

using slots_kelvo::FREE_COIN_PLAY_STATE;
using slots_kelvo::FreeCoinClient;

const char* const kHelper = "com/brontek/slots/kelvo/SlotsHelper";

// Calls the static Java method named by the argument. Its total survives destroyInstance, so a
// test reads it first and checks the difference.
int javaCalls(const char* counter) {
    return engine::JniHelper::callStaticIntMethod(kHelper, counter);
}

class FreeCoinClientTest : public ::testing::Test {
protected:
    // Drops the singleton so that load state from one test does not reach the next.
    void TearDown() override { FreeCoinClient::destroyInstance(); }
};

TEST_F(FreeCoinClientTest, starts_with_nothing_loaded_and_vungle_as_the_java_side_reports_it) {
    FreeCoinClient* client = FreeCoinClient::getInstance();
    EXPECT_EQ(FreeCoinClient::getInstance(), client);
    EXPECT_EQ(client->getApplovinLoadState(), FreeCoinClient::APPLOVIN_NOT_LOADED);
    EXPECT_FALSE(client->isVungleAdsPlayable());
}

// The loading state is the guard: the second request reaches Java only after the client has been
// replaced, giving before + 1 and then before + 2.
TEST_F(FreeCoinClientTest, an_applovin_load_is_not_asked_again_while_one_is_loading) {
    const int before = javaCalls("applovinLoadCalls");
    FreeCoinClient* client = FreeCoinClient::getInstance();
    client->loadApplovinIncentivizedInterstitial();
    EXPECT_EQ(client->getApplovinLoadState(), FreeCoinClient::APPLOVIN_LOADING);
    client->loadApplovinIncentivizedInterstitial();
    EXPECT_EQ(javaCalls("applovinLoadCalls"), before + 1);

    FreeCoinClient::destroyInstance();
    FreeCoinClient* renewed = FreeCoinClient::getInstance();
    EXPECT_EQ(renewed->getApplovinLoadState(), FreeCoinClient::APPLOVIN_NOT_LOADED);
    renewed->loadApplovinIncentivizedInterstitial();
    EXPECT_EQ(javaCalls("applovinLoadCalls"), before + 2);
}

// Unlike the AppLovin load, this call has no guard, so two calls add two to the counter.
TEST_F(FreeCoinClientTest, vungle_set_up_is_asked_at_every_call) {
    const int before = javaCalls("vungleInitCalls");
    FreeCoinClient::getInstance()->initVungleAds();
    FreeCoinClient::getInstance()->initVungleAds();
    EXPECT_EQ(javaCalls("vungleInitCalls"), before + 2);
}

class FreeCoinNetworkChoice : public FreeCoinFixture {};

// The list is tried from left to right. Unknown and empty names are passed over, but "null" ends
// the search: in "unity,null,colony" with unity not ready, colony is never reached. A Java
// override replaces the whole list, so "vungle" with override "unity,colony" shows unity.
TEST_F(FreeCoinNetworkChoice, the_video_goes_to_the_first_ready_network_of_the_position) {
    struct Case {
        const char* configured;
        // Empty means no override, so the configured list is used.
        const char* javaOverride;
        const char* notReady;
        // Empty when no network may be chosen; the failure dialog is then expected instead.
        const char* shown;
    };
    const Case cases[] = {
        {"vungle,applovin", "", "", "vungle"},
        {"applovin,vungle", "", "", "applovin"},
        {"null,applovin", "", "", ""},
        {"unity,null,colony", "", "unity", ""},
        {"bogus,,colony", "", "", "colony"},
        {"colony,unity", "", "colony", "unity"},
        {"fb,admob,shuffle,unity", "", "", "unity"},
        {"vungle", "unity,colony", "", "unity"},
        {"vungle", "null", "", ""},
        {"colony", "", "colony", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.configured) + " / override " + c.javaOverride);
        engine::JniHelper::callStaticVoidMethod(kOverrides, "set", "coinshop", c.javaOverride);
        configure("coinshop", c.configured);
        // A new client has no AppLovin video loaded and Vungle not playable, so both must be made
        // ready before the row's exception is applied.
        makeApplovinAndVungleReady();
        if (*c.notReady) {
            setReady(c.notReady, false);
        }
        // Taken before the show, because a search that finds no network must leave the platform as
        // it was.
        const std::string lastPlatform = client()->getPlatform();

        client()->showAds("coinshop");
        settle();

        EXPECT_EQ(client()->getAdsPosition(), "coinshop");
        if (*c.shown) {
            EXPECT_EQ(client()->getPlatform(), c.shown);
            EXPECT_TRUE(noVideo.empty());
        } else {
            EXPECT_EQ(client()->getPlatform(), lastPlatform) << "no video, no platform change";
            EXPECT_EQ(noVideo, std::vector<int>{5});
        }
        // Checks the other networks too, so a video started on a second network fails the row.
        for (const char* network : {"applovin", "vungle", "colony", "unity", "fb", "admob", "shuffle"}) {
            EXPECT_EQ(shows(network), *c.shown && network == std::string(c.shown) ? 1 : 0) << network;
        }
        // Show counts must start afresh: unity is expected exactly once in several rows.
        restart();
    }
}

// An empty answer does not bring back the configured "colony". The earlier override has taken the
// list's place, so both shows go to unity.
TEST_F(FreeCoinNetworkChoice, a_java_override_stays_and_an_empty_answer_keeps_the_list) {
    configure("coinshop", "colony");
    engine::JniHelper::callStaticVoidMethod(kOverrides, "set", "coinshop", "unity");
    client()->showAds("coinshop");
    engine::JniHelper::callStaticVoidMethod(kOverrides, "set", "coinshop", "");
    client()->showAds("coinshop");
    settle();
    EXPECT_EQ(shows("unity"), 2);
    EXPECT_EQ(shows("colony"), 0);
}

// Covers the client before and after the call to SlotsController::getInstance(); without a
// configured list both shows end in the failure dialog.
TEST_F(FreeCoinNetworkChoice, without_a_configuration_no_position_has_a_network) {
    client()->showAds("freecoin_lobby");
    slots_kelvo::SlotsController::getInstance();
    client()->showAds("giftdlg");
    EXPECT_EQ(client()->getPlatform(), "");
    EXPECT_EQ(noVideo, (std::vector<int>{5, 5}));
}

// The leading "null" rules out every network, so only the position decides whether the dialog
// opens.
TEST_F(FreeCoinNetworkChoice, no_ready_network_opens_the_failure_dialog_only_where_the_player_asked) {
    struct Case {
        const char* position;
        bool dialog;
    };
    const Case cases[] = {
        {"coinshop", true}, {"freecoin_lobby", true}, {"freecoin_play", true}, {"freespell", true},
        {"giftdlg", true},  {"start", false},         {"backlobby", false},    {"levelup", false},
        {"collect", false},
    };
    for (const Case& c : cases) {
        configure(c.position, "null,colony");
        // The client is not restarted between these rows, so dialogs from the previous row must be
        // cleared.
        noVideo.clear();
        client()->showAds(c.position);
        EXPECT_EQ(noVideo.size(), c.dialog ? 1u : 0u) << c.position;
    }
    EXPECT_EQ(shows("colony"), 0);
}

class FreeCoinOutcomes : public FreeCoinFixture {};

// A reward is announced under the position's name, here "freespell", and the other outcomes under
// fixed event names. An incomplete view announces nothing, but leaves Vungle and Unity in the
// started state while AppLovin returns to idle.
TEST_F(FreeCoinOutcomes, each_outcome_is_announced_once_under_its_event) {
    struct Case {
        const char* network;
        const char* outcome;
        // Empty: nothing is announced.
        const char* event;
        FREE_COIN_PLAY_STATE after;
    };
    const Case cases[] = {
        {"applovin", "rewarded", "freespell", slots_kelvo::FREE_COIN_PLAY_IDLE},
        {"applovin", "overQuota", FreeCoinClient::kOverQuotaEvent, slots_kelvo::FREE_COIN_PLAY_IDLE},
        {"applovin", "rejected", FreeCoinClient::kRewardRejectedEvent, slots_kelvo::FREE_COIN_PLAY_IDLE},
        {"applovin", "failed", FreeCoinClient::kValidationFailedEvent, slots_kelvo::FREE_COIN_PLAY_IDLE},
        {"applovin", "incomplete", "", slots_kelvo::FREE_COIN_PLAY_IDLE},
        {"vungle", "rewarded", "freespell", slots_kelvo::FREE_COIN_PLAY_IDLE},
        {"vungle", "incomplete", "", slots_kelvo::FREE_COIN_PLAY_STARTED},
        {"colony", "rewarded", "freespell", slots_kelvo::FREE_COIN_PLAY_IDLE},
        {"colony", "rejected", FreeCoinClient::kRewardRejectedEvent, slots_kelvo::FREE_COIN_PLAY_IDLE},
        {"colony", "failed", FreeCoinClient::kValidationFailedEvent, slots_kelvo::FREE_COIN_PLAY_IDLE},
        {"unity", "rewarded", "freespell", slots_kelvo::FREE_COIN_PLAY_IDLE},
        {"unity", "incomplete", "", slots_kelvo::FREE_COIN_PLAY_STARTED},
        {"fb", "rewarded", "", slots_kelvo::FREE_COIN_PLAY_IDLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.network) + " " + c.outcome);
        configure("freespell", c.network);
        makeApplovinAndVungleReady();
        // Needed for fb, which is passed over unless it is made ready.
        setReady(c.network, true);
        setOutcome(c.network, c.outcome);

        client()->showAds("freespell");
        settle();
        // Past Vungle's delayed reward.
        runFrames(90);

        EXPECT_EQ(shows(c.network), 1);
        // Comparing the whole list also catches an event announced twice.
        EXPECT_EQ(announced, *c.event ? std::vector<std::string>{c.event} : std::vector<std::string>());
        EXPECT_EQ(client()->getPlayState(), c.after);
        EXPECT_TRUE(allOnEngineThread);
        restart();
    }
}

TEST_F(FreeCoinOutcomes, after_an_applovin_reward_applovin_is_not_ready_until_the_next_video_arrives) {
    configure("freecoin_lobby", "applovin,colony");
    makeApplovinAndVungleReady();
    const int loads = applovinLoads();

    client()->showAds("freecoin_lobby");
    // Waiting for Java and running a single frame stops between the reward and the arrival of the
    // next video; settle() would run past the loading state checked below.
    engine::JniHelper::callStaticVoidMethod(kAds, "awaitIdle");
    runFrames(1);
    ASSERT_EQ(announced, std::vector<std::string>{"freecoin_lobby"});
    EXPECT_EQ(client()->getApplovinLoadState(), FreeCoinClient::APPLOVIN_LOADING);
    EXPECT_EQ(client()->getAvailableAdPf({"applovin"}), "");
    EXPECT_EQ(applovinLoads(), loads + 1);
    client()->loadApplovinIncentivizedInterstitial();
    EXPECT_EQ(applovinLoads(), loads + 1) << "asked again while loading";

    settle();
    EXPECT_EQ(client()->getAvailableAdPf({"applovin"}), "applovin");
}

// Making AppLovin not ready on the Java side causes the load to fail, and a failed load must not
// count as an available video.
TEST_F(FreeCoinOutcomes, a_failed_applovin_load_leaves_applovin_not_ready) {
    setReady("applovin", false);
    client()->loadApplovinIncentivizedInterstitial();
    settle();
    EXPECT_EQ(client()->getApplovinLoadState(), FreeCoinClient::APPLOVIN_LOAD_FAILED);
    EXPECT_EQ(client()->getAvailableAdPf({"applovin", "null"}), "");
}

// The reward leaves the load count at loads; the failure raises it to loads + 1, although AdColony
// reported it.
TEST_F(FreeCoinOutcomes, a_reward_on_another_network_loads_no_applovin_video_but_a_failure_does) {
    configure("freecoin_play", "colony");
    const int loads = applovinLoads();
    client()->showAds("freecoin_play");
    settle();
    EXPECT_EQ(applovinLoads(), loads);
    setOutcome("colony", "failed");
    client()->showAds("freecoin_play");
    settle();
    EXPECT_EQ(applovinLoads(), loads + 1);
    EXPECT_EQ(announced, (std::vector<std::string>{"freecoin_play", FreeCoinClient::kValidationFailedEvent}));
}

// The second view comes at frame 30 and must neither restart the delay nor add a payment. Nothing
// is paid at frame 55 and one reward is paid by 65; a restarted delay would end near 90.
TEST_F(FreeCoinOutcomes, a_completed_vungle_view_pays_one_second_later_and_only_once) {
    client()->showAds("freecoin_play");
    client()->onVungleVideoView(true, 30000, 30000);
    runFrames(30);
    client()->onVungleVideoView(true, 30000, 30000);
    runFrames(25);
    EXPECT_TRUE(announced.empty()) << "paid before its second";
    runFrames(10);
    EXPECT_EQ(announced, std::vector<std::string>{"freecoin_play"});
    runFrames(120);
    EXPECT_EQ(announced.size(), 1u);

    client()->onVungleVideoView(false, 1000, 30000);
    runFrames(120);
    EXPECT_EQ(announced.size(), 1u) << "an incomplete view paid";
}

// A held outcome is kept in the play state itself, so moving to started while it waits would lose
// the reward.
TEST_F(FreeCoinOutcomes, playback_that_begins_never_hides_an_outcome_still_held) {
    client()->onAppPause();
    client()->onApplovinUserRewardVerified();
    client()->onApplovinVideoPlaybackBegan();
    EXPECT_EQ(client()->getPlayState(), slots_kelvo::FREE_COIN_PLAY_REWARDED);
    client()->onAppResume();
    // Passing idle drops the held reward without announcing it, after which playback may set the
    // started state again.
    client()->onFreeCoinCallback(slots_kelvo::FREE_COIN_PLAY_IDLE);
    client()->onApplovinVideoPlaybackBegan();
    EXPECT_EQ(client()->getPlayState(), slots_kelvo::FREE_COIN_PLAY_STARTED);
    EXPECT_TRUE(announced.empty());
}

} // namespace
