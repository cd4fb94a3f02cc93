/*
 * Runs the reels against a logged-in game client and plays the server's part by hand. Posting
 * MSG_SPIN makes the client send one report, which the helpers parse from its JSON body; the test
 * then replies with a code and steps frames to see what the reels do. An accepted report lets them
 * stop on the outcome, a refused one frees the machine at once.
 */
#include "ReelFixture.h"

#include "core/SpinResult.h"
#include "server/FakeServerFixture.h"
#include "state/Me.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace {

using slots_kelvo::PlayScreenState;

const std::string kUpdateRoute = "casino.userHandler.update";

// The reel layer over a game-server client logged in through the stand-in
// Pomelo library; the test answers the spin report as the server.
class SpinServerTest : public ReelFixture {
protected:
    void SetUp() override {
        ReelFixture::SetUp();
        client = logInThroughFakeServers(library, http, [] { stepFrame(); });
        ASSERT_TRUE(client && client->isConnected());
        // Forgets the requests of the login, because report() expects the spin report to be the
        // single entry.
        library.sent.clear();
        reels = enter("ocean");
        PlayScreenState::shownCoins = 1000000;
        PlayScreenState::targetCoins = 1000000;
    }
    void TearDown() override {
        // The client goes before the fixture's members are destroyed, as it was logged in through
        // the library and the HTTP server they hold. The environment variable outlives the
        // fixture, so it is removed for later tests.
        SlotsKelvoClient::destroyInstance();
        unsetenv("KELVO_GATE_URL");
        ReelFixture::TearDown();
    }

    // Index of the spin report among the sent requests.
    size_t report() const {
        EXPECT_EQ(library.sent.size(), 1u);
        EXPECT_EQ(library.sent.front().route, kUpdateRoute);
        return 0;
    }
    long long reportValue(const char* key) const {
        std::unique_ptr<json_t, void (*)(json_t*)> body(json_loads(library.sent.front().body.c_str(), 0, nullptr),
                                                        json_decref);
        EXPECT_TRUE(json_is_integer(json_object_get(body.get(), key))) << key;
        return json_integer_value(json_object_get(body.get(), key));
    }
    std::string reportTheme() const {
        std::unique_ptr<json_t, void (*)(json_t*)> body(json_loads(library.sent.front().body.c_str(), 0, nullptr),
                                                        json_decref);
        const char* theme = json_string_value(json_object_get(body.get(), "theme"));
        // The text belongs to the JSON body, which is freed on return, so it is copied into a
        // string first.
        return theme ? theme : "";
    }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) {
            stepFrame();
        }
    }

    FakePomeloLibrary library;
    LocalHttpServer http;
    SlotsKelvoClient* client = nullptr;
    slots_kelvo::SlotsSymbolLayer* reels = nullptr;
};

TEST_F(SpinServerTest, the_report_goes_to_the_server_and_its_acceptance_stops_the_reels) {
    engine::NotificationCenter::getInstance()->postNotification("MSG_SPIN");
    const size_t index = report();
    slots_kelvo::SpinResult* result = PlayScreenState::spinResult;
    const int totalBet = controller->getTotalBet();
    EXPECT_EQ(reportTheme(), "ocean");
    EXPECT_EQ(reportValue("totalBet"), totalBet);
    EXPECT_EQ(reportValue("currentBet"), controller->getCurrentBet());
    EXPECT_EQ(reportValue("winCoin"), result->totalWin);
    // The values are not compared here; reportValue() itself fails if a key is absent or not an
    // integer.
    for (const char* key : {"coinChange", "xpChange", "levelChange", "wildSpellChange", "boost5Change", "bombChange"}) {
        reportValue(key);
    }

    // No reply has come yet, so all five columns must still be turning after 120 frames. This
    // shows that it is the reply that lets them stop.
    frames(120);
    EXPECT_EQ(reels->columnStates, std::vector<slots_kelvo::STATE>(5, slots_kelvo::SCROLLING));
    library.reply(index, R"({"code":200,"coins":424242})");
    frames(60 * 4);
    EXPECT_EQ(reels->columnStates, std::vector<slots_kelvo::STATE>(5, slots_kelvo::STOPPED));
    EXPECT_EQ(controller->getMe()->coins, 424242);
    EXPECT_EQ(PlayScreenState::spinState, 2);
}

TEST_F(SpinServerTest, a_refusal_by_the_server_frees_the_machine_without_showing_the_outcome) {
    engine::NotificationCenter::getInstance()->postNotification("MSG_SPIN");
    const size_t index = report();
    library.reply(index, R"({"code":503})");
    // Two frames are enough here, against the 240 allowed for a normal stop. The target coins are
    // back at the 1000000 set in SetUp(), so the stake is not lost.
    frames(2);
    EXPECT_EQ(reels->columnStates, std::vector<slots_kelvo::STATE>(5, slots_kelvo::STOPPED));
    EXPECT_EQ(PlayScreenState::spinState, 0);
    EXPECT_EQ(PlayScreenState::targetCoins, 1000000);
}

} // namespace
