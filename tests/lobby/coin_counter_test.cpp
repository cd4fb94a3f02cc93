// The lobby's coin counter: it counts to a new amount in steps of a
// hundredth of the difference, in 64 bits, and ends on the exact amount.
#include "LobbyFixture.h"

#include "core/Utils.h"
#include "engine/nodes/Label.h"

#include <algorithm>
#include <cstdint>

namespace lobby_test {

namespace {

using slots_kelvo::Utils;

// Every count starts from a lobby that has settled, so the label moves only because of the call
// under test.
class CoinCounterTest : public LobbyFixture {
public:
    void SetUp() override {
        // The base comes first: it starts the engine and loads its own catalogue, which the quiet
        // one then replaces.
        LobbyFixture::SetUp();
        useQuietArrivals();
    }
    // The lobby showing `coins`, its arrival over.
    LobbyMainLayer* counter(long long coins) {
        // Set before the lobby is built, so the label shows this amount from the start without
        // counting up to it.
        me()->coins = coins;
        arrive(1);
        frames(10);
        return layer();
    }
    // Frames until the label stops changing; the texts it showed, in order.
    std::vector<std::string> count(LobbyMainLayer* counting) {
        std::vector<std::string> shown;
        // The schedule is checked before each frame, so the frame that ends the count still adds
        // its text, and a count that never started returns an empty list. The limit of 1000 stops
        // a count that would not end.
        for (int frame = 0; frame < 1000 && counting->isScheduled("updateCoinLabelStep"); ++frame) {
            frames(1);
            shown.push_back(counting->coinLabel->getString());
        }
        return shown;
    }
};

TEST_F(CoinCounterTest, a_count_steps_a_hundredth_of_the_difference_and_ends_on_the_target) {
    struct Case {
        long long start;
        long long delta;
        long long step;
        // Frames that change the label, the last one showing the target (the
        // last step stops there when the difference is no multiple of the step).
        size_t steps;
    };
    // 2147484148 is just past the 32-bit range. Its step is 21474841, so 100 steps cover
    // 2147484100 and a last short one adds the remaining 48.
    const long long big = (1LL << 31) + 500;
    const Case cases[] = {
        {1000, 1, 1, 1},
        {1000, 250, 2, 125},
        {1000, 199, 1, 199},
        {1000, 99, 1, 99},
        {1000, 12345, 123, 101},
        {1000, -500, -5, 100},
        {1000, -1, -1, 1},
        {0, big, big / 100, 101},
        {big + 7, -big, -(big / 100), 101},
        {5000000000000LL, 3000000000000LL, 30000000000LL, 100},
    };
    for (const Case& c : cases) {
        LobbyMainLayer* counting = counter(c.start);
        EXPECT_EQ(counting->coinLabel->getString(), Utils::toStringWithComma(c.start));
        counting->updateShowingCoin(c.delta, false);
        // The step is fixed by the call itself, before a frame has run.
        EXPECT_EQ(counting->coinStep, c.step) << c.delta;
        const std::vector<std::string> shown = count(counting);
        ASSERT_FALSE(shown.empty()) << c.delta;
        EXPECT_EQ(shown.back(), Utils::toStringWithComma(c.start + c.delta)) << c.delta;
        // The frame that finds the target already shown shows it once more.
        EXPECT_EQ(shown.size(), c.steps + 1) << c.delta;
        EXPECT_EQ(shown[shown.size() - 2], shown.back()) << c.delta;
        const long long target = c.start + c.delta;
        long long previous = c.start;
        for (const std::string& text : shown) {
            std::string digits = text;
            // stoll stops at the first character that is no digit, so "1,250" would read as 1 with
            // its comma left in.
            digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
            const long long value = std::stoll(digits);
            // Checked on every frame: the label may stand still but must not turn back or pass the
            // target, in either direction.
            EXPECT_TRUE(c.delta > 0 ? value >= previous && value <= target : value <= previous && value >= target)
                << text << " counting " << c.delta;
            previous = value;
        }
        clearStage();
    }
}

TEST_F(CoinCounterTest, the_step_always_moves_toward_the_target) {
    struct Case {
        int64_t shown;
        int64_t target;
        int64_t step;
    };
    // Integer division gives 0 for differences under 100, so those are raised to one coin in the
    // right direction: 10 to 5 is -5 / 100 = 0, hence -1. Division cuts toward zero, so -250 gives
    // -2 just as 250 gives 2.
    const Case cases[] = {
        {0, 1, 1},
        {0, -1, -1},
        {0, 99, 1},
        {0, -99, -1},
        {0, 100, 1},
        {0, 250, 2},
        {0, -250, -2},
        {10, 5, -1},
        {0, (1LL << 32), (1LL << 32) / 100},
        {(1LL << 32), 0, -((1LL << 32) / 100)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LobbyMainLayer::coinStepFor(c.shown, c.target), c.step) << c.shown << " to " << c.target;
    }
}

TEST_F(CoinCounterTest, a_delta_of_zero_schedules_nothing_and_keeps_the_label) {
    LobbyMainLayer* counting = counter(1234);
    counting->updateShowingCoin(0, false);
    // With no difference there is no direction to count in, so the update must not even be
    // scheduled.
    EXPECT_FALSE(counting->isScheduled("updateCoinLabelStep"));
    EXPECT_EQ(counting->coinLabel->getString(), "1,234");
}

TEST_F(CoinCounterTest, a_second_delta_while_counting_jumps_to_the_first_target_and_counts_on_from_there) {
    LobbyMainLayer* counting = counter(1000);
    counting->updateShowingCoin(1000, false);
    // Ten steps of 10 bring the label to 1,100, well short of 2,000.
    frames(10);
    counting->updateShowingCoin(500, false);
    // Without the jump the new step would be (2500 - 1100) / 100 = 14; from 2,000 it is 500 / 100
    // = 5.
    EXPECT_EQ(counting->shownCoins, 2000);
    EXPECT_EQ(counting->coinStep, 5);
    const std::vector<std::string> shown = count(counting);
    EXPECT_EQ(shown.front(), "2,005");
    EXPECT_EQ(shown.back(), "2,500");
}

TEST_F(CoinCounterTest, the_notifications_count_in_their_amounts_with_the_coin_sound) {
    struct Case {
        const char* notification;
        long long amount;
        long long shown;
    };
    const Case cases[] = {
        {"MSG_UPDATE_SHOWING_COIN", 20000, 1020000},
        {"MSG_UPDATE_SHOWING_COIN", -20000, 980000},
        {"MSG_UPDATE_SHOWING_COIN", 3000000000LL, 3001000000LL},
        {"MSG_COIN_PURCHASED_OK", 500000, 1500000},
        {"MSG_COIN_PURCHASED_OK", 3000000000LL, 3001000000LL},
    };
    for (const Case& c : cases) {
        LobbyMainLayer* counting = counter(1000000);
        auto* audio =
            static_cast<engine::HeadlessAudioBackend*>(engine::SimpleAudioEngine::getInstance()->getBackend());
        // Cleared after the arrival, whose own sounds would otherwise come first in the list and
        // fail the check of front() below.
        audio->clearCalls();
        // The amount is a long long, so the 64-bit overload is chosen and 3000000000 arrives
        // whole.
        post(c.notification, c.amount);
        const std::vector<std::string> shown = count(counting);
        ASSERT_FALSE(shown.empty()) << c.notification;
        EXPECT_EQ(shown.back(), Utils::toStringWithComma(c.shown)) << c.notification;
        ASSERT_FALSE(audio->getCalls().empty()) << c.notification;
        EXPECT_NE(audio->getCalls().front().find("coins_fly.mp3 loop=0"), std::string::npos) << c.notification;
        clearStage();
    }
}

TEST_F(CoinCounterTest, a_social_binding_bonus_counts_in_with_its_coin_flight_and_sound) {
    LobbyMainLayer* counting = counter(1000);
    // The arrival may have opened things too, so only lines written from here on count.
    trace.clear();
    auto* audio = static_cast<engine::HeadlessAudioBackend*>(engine::SimpleAudioEngine::getInstance()->getBackend());
    audio->clearCalls();
    counting->updateShowingCoin(10000, true);
    counting->showFbCoinAnimation();
    // Nothing is listed in `openable`, so the opener answers false, but its line is written all
    // the same.
    EXPECT_EQ(traced({"open"}), std::vector<std::string>{"open coin flight"});
    // The two calls together play the sound twice, and no frame has to run for it.
    EXPECT_EQ(std::count_if(audio->getCalls().begin(), audio->getCalls().end(),
                            [](const std::string& call) { return call.find("coins_fly.mp3") != std::string::npos; }),
              2);
    EXPECT_EQ(count(counting).back(), "11,000");
}

} // namespace

} // namespace lobby_test
