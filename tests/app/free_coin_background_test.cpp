// Outcomes that reach the free-coin client while the app is in the background.
#include "FreeCoinFixture.h"

#include "engine/runtime/Scheduler.h"

namespace {

using slots_kelvo::FreeCoinClient;

// A test pauses the client, lets outcomes come in and then returns. The replay is only scheduled
// on return, so a test that uses returnToForeground must run frames before it can see an
// announcement.
class FreeCoinBackground : public FreeCoinFixture {
protected:
    // What the application shell does on return: the client first, then one
    // second later the replay of what it held.
    void returnToForeground() {
        // The resume has to come first, because a replay made while a pause is still open
        // announces nothing.
        client()->onAppResume();
        director->getScheduler()->scheduleOnce([this](float) { client()->onFreeCoinCallback(); }, &shell, 1.0f,
                                               "freecoin");
    }

    // The videos `outcomes` played one after another on AdColony, each
    // reported in full before the next starts.
    void playOnAdColony(std::initializer_list<const char*> outcomes) {
        // Settling after each video keeps the outcomes in list order, so the last entry is the one
        // left held.
        for (const char* outcome : outcomes) {
            setOutcome("colony", outcome);
            client()->showAds("freecoin_play");
            settle();
        }
    }

    // Only its address is used, as the scheduler's target for the replay.
    int shell = 0;
};

TEST_F(FreeCoinBackground, of_the_outcomes_in_the_background_only_the_last_is_announced_a_second_after_the_return) {
    configure("freecoin_play", "colony");
    client()->onAppPause();
    playOnAdColony({"rejected", "rewarded"});
    EXPECT_TRUE(announced.empty()) << "announced in the background";
    EXPECT_EQ(client()->getPlayState(), slots_kelvo::FREE_COIN_PLAY_REWARDED);

    returnToForeground();
    // The frames bracket the one-second delay: nothing at 55, the announcement by 65.
    runFrames(55);
    EXPECT_TRUE(announced.empty()) << "announced before the second was over";
    runFrames(10);
    EXPECT_EQ(announced, std::vector<std::string>{"freecoin_play"});
    EXPECT_EQ(client()->getPlayState(), slots_kelvo::FREE_COIN_PLAY_IDLE);
    runFrames(120);
    EXPECT_EQ(announced.size(), 1u);
}

// The reverse order of the test above: the latest outcome wins even over an earlier reward.
TEST_F(FreeCoinBackground, a_failure_held_in_the_background_is_announced_as_such) {
    configure("freecoin_play", "colony");
    client()->onAppPause();
    playOnAdColony({"rewarded", "failed"});
    returnToForeground();
    runFrames(65);
    EXPECT_EQ(announced, std::vector<std::string>{FreeCoinClient::kValidationFailedEvent});
}

// The replay neither announces a started video nor resets its state to idle.
TEST_F(FreeCoinBackground, a_video_only_started_in_the_background_announces_nothing) {
    configure("freecoin_play", "unity");
    client()->onAppPause();
    setOutcome("unity", "incomplete");
    client()->showAds("freecoin_play");
    settle();
    returnToForeground();
    runFrames(120);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(client()->getPlayState(), slots_kelvo::FREE_COIN_PLAY_STARTED);
}

// Pauses are counted: two pauses and one resume leave one open. The replay tried in between must
// not use up the held reward, which the last replay still announces.
TEST_F(FreeCoinBackground, outcomes_stay_held_until_every_pause_has_ended) {
    client()->showAds("freespell");
    client()->onAppPause();
    client()->onAppPause();
    client()->onAppResume();
    client()->onAdColonyV4VCReward(true, 1, "");
    client()->onFreeCoinCallback();
    EXPECT_TRUE(announced.empty());
    client()->onAppResume();
    client()->onFreeCoinCallback();
    EXPECT_EQ(announced.size(), 1u);
}

// An unmatched resume must leave no trace in the pause count; the reward is announced at once,
// without a replay.
TEST_F(FreeCoinBackground, a_return_without_a_pause_does_not_hold_later_outcomes) {
    client()->showAds("freespell");
    client()->onAppResume();
    client()->onAdColonyV4VCReward(true, 1, "");
    EXPECT_EQ(announced, std::vector<std::string>{"freespell"});
}

} // namespace
