/*
 * Starts bonus games through the seam and checks which prize the MSG_BONUS_END message carries
 * back. play() makes the machine the current theme and starts the seam with the shared result, and
 * an observer on the host node adds that result's bonus win to `endings`. The server's answer
 * decides the prize: accepted it stays, refused or without a connection it becomes zero. The
 * ending arrives in a later frame, so the tests step frames before they look.
 */
#include "ServerReelFixture.h"

#include "core/SpinResult.h"
#include "play/BonusGameSeam.h"
#include "state/SlotTheme.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using slots_kelvo::PlayScreenState;
using slots_kelvo::SpinResult;

class BonusGameSeamTest : public ServerReelFixture {
protected:
    void SetUp() override {
        ServerReelFixture::SetUp();
        host = engine::Node::create();
        scene->addChild(host);
        seam = std::make_unique<slots_kelvo::BonusGameSeam>(host);
        engine::NotificationCenter::getInstance()->addObserver(
            host,
            [this](const engine::NotificationPayload& payload) {
                auto* ended = dynamic_cast<SpinResult*>(payload.asObject());
                // The same object must come back, not an equal one. A payload of another type
                // casts to null, differs from `result` and is never dereferenced.
                endings.push_back(ended == result ? std::to_string(ended->bonusWin) : "another result");
            },
            "MSG_BONUS_END");
        result = new SpinResult();
        result->bonusWin = 7;
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(host);
        seam.reset();
        // The fixture made the result with `new` and gives up its reference last, after the seam
        // that was handed the pointer is gone.
        result->release();
        ServerReelFixture::TearDown();
    }
    void play(const char* tag) {
        machine(tag);
        PlayScreenState::theme = machines.back();
        seam->start(result);
    }

    engine::Node* host = nullptr;
    std::unique_ptr<slots_kelvo::BonusGameSeam> seam;
    SpinResult* result = nullptr;
    std::vector<std::string> endings;
};

struct PrizeCase {
    const char* name;
    const char* reply;
    // The prize the game ends with.
    const char* ended;
};

TEST_F(BonusGameSeamTest, the_prize_is_reported_and_the_game_ends_once_the_server_answers) {
    const PrizeCase cases[] = {
        {"taken", R"({"code":200,"coins":1000007})", "7"},
        {"refused: nothing is won", R"({"code":503})", "0"},
    };
    for (const PrizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        endings.clear();
        // A refusal sets the win of this same object to zero, so each case puts the 7 back.
        result->bonusWin = 7;
        library.sent.clear();
        answered.clear();
        play("fruit");
        ASSERT_EQ(sentOn(kUpdateRoute).size(), 1u);
        EXPECT_EQ(sentValue(0, "coinChange"), 7);
        EXPECT_EQ(sentValue(0, "winCoin"), 7);
        EXPECT_EQ(sentValue(0, "totalBet"), 0);
        // Ten frames without an answer show that the game waits for the server and does not end by
        // itself.
        for (int frame = 0; frame < 10; ++frame) {
            stepFrame();
        }
        EXPECT_TRUE(endings.empty()) << "the game ended before the server answered";
        answerRequest(0, c.reply);
        stepFrame();
        stepFrame();
        EXPECT_EQ(endings, std::vector<std::string>{c.ended});
    }
}

TEST_F(BonusGameSeamTest, the_spell_wheel_reports_no_coins) {
    play("sop");
    EXPECT_TRUE(library.sent.empty());
    EXPECT_TRUE(endings.empty()) << "answered inside the start";
    stepFrame();
    EXPECT_EQ(endings, std::vector<std::string>{"7"});
}

TEST_F(BonusGameSeamTest, without_a_connection_nothing_is_won) {
    SlotsKelvoClient::getInstance()->disconnect();
    play("fruit");
    stepFrame();
    EXPECT_EQ(endings, std::vector<std::string>{"0"});
}

} // namespace
