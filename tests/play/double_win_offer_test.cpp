/*
 * Checks when the double-win button is offered and what its press and the end of its game change.
 * The rule is tested as a plain function; the other tests drive a real bar by messages.
 * sessionWon() plays the end of a session, MSG_DISABLE_ALL_BTN withdraws the offer, and
 * MSG_ON_CARDGAME_END brings back the change in coins. The doubleWinGame() hook is replaced by one
 * that notes the stake and returns an empty scene.
 */
#include "ControlBarFixture.h"

#include "play/BonusLaunch.h"
#include "core/Utils.h"
#include "play/DoubleWinOffer.h"

#include <gtest/gtest.h>

namespace {

using slots_kelvo::PlayScreenState;

class DoubleWinOfferTest : public ControlBarFixture {
protected:
    void SetUp() override {
        ControlBarFixture::SetUp();
        enter("vegas");
        item = bar->doubleWinItem;
        ASSERT_NE(item, nullptr);
        // The hook outlives a single test and this lambda captures the fixture, so TearDown has to
        // clear it before the fixture is destroyed.
        slots_kelvo::doubleWinGame() = [this](slots_kelvo::SlotTheme* theme, long long stake) {
            stakes.push_back(stake);
            EXPECT_EQ(theme, PlayScreenState::theme);
            return engine::Scene::create();
        };
    }
    void TearDown() override {
        slots_kelvo::doubleWinGame() = nullptr;
        // A press leaves the game's scene running, so the stack is unwound before the base fixture
        // cleans up.
        engine::Director::getInstance()->popToRootScene();
        ControlBarFixture::TearDown();
    }
    // A paid session that won `win` on the reels has ended.
    void sessionWon(int win) {
        lastResult(win);
        // The win has to be in place before the message, because the bar decides on the offer when
        // the buttons are enabled. The 70 frames then let the fade finish.
        PlayScreenState::sessionWin = win;
        post("MSG_ENABLE_ALL_BTN");
        input.stepFrames(70);
    }
    std::string winText() const { return bar->winLabel ? bar->winLabel->getString() : "(none)"; }

    engine::MenuItemSprite* item = nullptr;
    std::vector<long long> stakes;
};

TEST(DoubleWinOfferRule, only_a_paid_reel_win_without_auto_spin_is_offered) {
    slots_kelvo::SpinResult paid;
    slots_kelvo::SpinResult free;
    free.isFreeSpin = true;
    slots_kelvo::SpinResult bonus;
    bonus.bonusWin = 50;
    // Each refused row differs from the first in one respect: auto spin, a free spin, a bonus win,
    // a win of 0, or no last result at all.
    const struct {
        bool autoSpin;
        const slots_kelvo::SpinResult* last;
        long long win;
        bool offered;
    } cases[] = {
        {false, &paid, 300, true}, {true, &paid, 300, false}, {false, &free, 300, false},
        {false, &bonus, 300, false}, {false, &paid, 0, false}, {false, nullptr, 300, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(slots_kelvo::doubleWinOffered(c.autoSpin, c.last, c.win), c.offered)
            << c.autoSpin << " " << c.last << " " << c.win;
    }
}

TEST_F(DoubleWinOfferTest, a_winning_session_fades_the_offer_in_and_the_next_spin_withdraws_it) {
    sessionWon(300);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(item->getOpacity(), 255);
    post("MSG_DISABLE_ALL_BTN");
    // The button stops working as soon as the message arrives, while the picture still needs
    // frames to fade out.
    EXPECT_FALSE(item->isEnabled());
    input.stepFrames(70);
    EXPECT_EQ(item->getOpacity(), 0);
}

TEST_F(DoubleWinOfferTest, a_losing_session_offers_nothing) {
    sessionWon(0);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_EQ(item->getOpacity(), 0);
}

TEST_F(DoubleWinOfferTest, a_press_gambles_the_session_win_once) {
    sessionWon(300);
    engine::Scene* play = engine::Director::getInstance()->getRunningScene();
    press(item);
    input.stepFrames(1);
    // The whole session win is the stake, and the single entry shows that the hook ran once.
    EXPECT_EQ(stakes, std::vector<long long>{300});
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), play);
    EXPECT_FALSE(item->isEnabled());
}

TEST_F(DoubleWinOfferTest, the_end_of_the_game_moves_the_coins_and_the_win_label_by_the_change) {
    // A message without a number changes nothing. With one, coins and label move by the same
    // amount: -300 gives 9700 and "0", +300 gives 10300 and "600".
    const struct {
        bool carries;
        long long change;
        long long coins;
        const char* win;
    } cases[] = {{false, 0, 10000, "300"}, {true, -300, 9700, "0"}, {true, 300, 10300, "600"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Coins and label carry over from the case before, so each round sets them back to 10000
        // and 300.
        PlayScreenState::shownCoins = PlayScreenState::targetCoins = 10000;
        bar->winLabel->setString("300");
        sessionWon(300);
        if (c.carries) {
            engine::NotificationCenter::getInstance()->postNotification("MSG_ON_CARDGAME_END", c.change);
        } else {
            post("MSG_ON_CARDGAME_END");
        }
        input.stepFrames(120);
        EXPECT_EQ(PlayScreenState::targetCoins, c.coins);
        EXPECT_EQ(PlayScreenState::sessionWin, 300) << "the session's win itself stays";
        EXPECT_EQ(winText(), c.win);
        EXPECT_FALSE(item->isEnabled());
        if (c.carries) {
            EXPECT_EQ(bar->coinLabel->getString(), slots_kelvo::Utils::toStringWithComma(c.coins)) << "counted to it";
        }
    }
}

} // namespace
