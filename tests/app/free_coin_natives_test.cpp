// The ad networks' natives: every report crosses to the engine thread.
#include "FreeCoinFixture.h"

namespace {

using slots_kelvo::FreeCoinClient;

const char* const kReportThreads = "com/brontek/slots/kelvo/test/AdReportThreads";

class FreeCoinNatives : public FreeCoinFixture {};

// Reports wait in a queue until the main loop runs. The single showAds sets the position that
// names all 200 rewards, and none of them may be merged or lost.
TEST_F(FreeCoinNatives, reports_from_several_java_threads_run_in_their_order_on_the_engine_thread) {
    const int rounds = 200;
    client()->showAds("freecoin_play");
    engine::JniHelper::callStaticVoidMethod(kReportThreads, "send", rounds);
    EXPECT_TRUE(announced.empty()) << "a report ran on a Java thread";
    EXPECT_FALSE(client()->isVungleAdsPlayable());
    EXPECT_EQ(client()->getApplovinLoadState(), FreeCoinClient::APPLOVIN_NOT_LOADED);

    // One pass must drain the whole queue, since the checks below follow without another frame.
    director->mainLoop(kStep);

    EXPECT_EQ(announced, std::vector<std::string>(rounds, "freecoin_play"));
    EXPECT_TRUE(allOnEngineThread);
    EXPECT_TRUE(client()->isVungleAdsPlayable());
    EXPECT_EQ(client()->getApplovinLoadState(), FreeCoinClient::APPLOVIN_LOADED);
    EXPECT_EQ(client()->getPlayState(), slots_kelvo::FREE_COIN_PLAY_IDLE);
}

TEST_F(FreeCoinNatives, arguments_arrive_as_sent) {
    engine::JniHelper::callStaticVoidMethod(kHelper, "onVungleAdPlayableChanged", true);
    director->mainLoop(kStep);
    EXPECT_TRUE(client()->isVungleAdsPlayable());

    // Sent after a true value, so a flag that is stuck or ignored would show.
    engine::JniHelper::callStaticVoidMethod(kHelper, "onVungleAdPlayableChanged", false);
    engine::JniHelper::callStaticVoidMethod(kHelper, "onUnityAdVideoCompleted", "coins", true);
    engine::JniHelper::callStaticVoidMethod(kHelper, "onAdColonyAdAttemptFinished", false, true, false, false);
    director->mainLoop(kStep);
    EXPECT_FALSE(client()->isVungleAdsPlayable());
    EXPECT_TRUE(announced.empty()) << "a skipped video or a shown AdColony video failed";

    // Order matters: the failed load is recorded first, then the AdColony failure requests a new
    // video, leaving the state at loading. Reversed, it would end at failed.
    engine::JniHelper::callStaticVoidMethod(kHelper, "onApplovinFailedToReceiveAd", -1);
    engine::JniHelper::callStaticVoidMethod(kHelper, "onAdColonyAdAttemptFinished", true, false, true, true);
    director->mainLoop(kStep);
    EXPECT_EQ(announced, std::vector<std::string>{FreeCoinClient::kValidationFailedEvent});
    EXPECT_EQ(client()->getApplovinLoadState(), FreeCoinClient::APPLOVIN_LOADING)
        << "the failure asks for a new video after the failed load";
}

// A queued report is not tied to the client that existed when it was sent; it finds the current
// one when it runs. The pause belonged to the destroyed client, so the rejection is announced at
// once.
TEST_F(FreeCoinNatives, a_report_after_the_client_is_gone_reaches_a_fresh_one) {
    client()->onAppPause();
    engine::JniHelper::callStaticVoidMethod(kHelper, "onVungleAdPlayableChanged", true);
    engine::JniHelper::callStaticVoidMethod(kHelper, "onAdColonyV4VCReward", false, 0, "coins");
    FreeCoinClient::destroyInstance();
    director->mainLoop(kStep);
    EXPECT_TRUE(client()->isVungleAdsPlayable());
    EXPECT_EQ(announced, std::vector<std::string>{FreeCoinClient::kRewardRejectedEvent})
        << "the fresh client is not in the background";
}

// Unlike a queued report, the one-second reward delay belongs to the client and ends with it.
TEST_F(FreeCoinNatives, a_vungle_reward_pending_when_the_client_goes_runs_nowhere) {
    client()->showAds("freecoin_play");
    engine::JniHelper::callStaticVoidMethod(kHelper, "onVungleVideoView", true, 30000, 30000);
    // This frame delivers the view and starts the delay; without it the report would still be
    // queued and would reach a fresh client.
    director->mainLoop(kStep);
    FreeCoinClient::destroyInstance();
    // About twice the delay, so a surviving reward would have been announced by now.
    runFrames(120);
    EXPECT_TRUE(announced.empty());
}

} // namespace
