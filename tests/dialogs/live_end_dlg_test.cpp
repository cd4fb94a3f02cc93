// The tournament result dialog over a game-server client logged in through
// the stand-in Pomelo library: the test answers the prize claim as the server.
#include "DialogTest.h"

#include "dialogs/LiveEndDlg.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "server/FakeServerFixture.h"
#include "state/LiveRoomInfo.h"
#include "state/Me.h"

#include <string>
#include <vector>

namespace {

using slots_kelvo::LiveEndDlg;
using slots_kelvo::LiveRoomInfo;
using slots_kelvo::SlotsController;
using slots_kelvo::SlotTheme;

// Used both to count claims and to check the request being answered, so other requests the client
// sends do not count as claims.
const std::string kClaimRoute = "casino.tournamentHandler.claimTournamentPrize";
const char* const kPictures[] = {"bg_live_dlg.png",      "ic_live_win.png",      "ic_live_wincup.png",
                                 "ic_live_lose.png",     "ic_live_end_no_rank.png"};
const char* const kLiveButtons[] = {"bt_live_claim_nor.png", "bt_live_claim_hl.png", "bt_live_ok_nor.png",
                                    "bt_live_ok_hl.png"};

// What the room says about the player's result. In the rows below, rank 0 stands for no rank and a
// rank with prize 0 for a loss; a prize above 0 brings the claim button.
struct Settlement {
    int32_t rank;
    int64_t prize;
    int32_t points;
};

class LiveEndDlgTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        addPictures(kPictures, {1000, 700});
        addPictures(kLiveButtons, kButton);
        // The server has to listen before the login that uses it. A failed ASSERT here ends SetUp
        // early and marks the test as failed.
        ASSERT_TRUE(http.isListening());
        ASSERT_TRUE(logInThroughStandIns(library, http, slots_kelvo::SlotsKelvoClient::getInstance()));
        // Every balance and announced amount below is worked out from these 1000 coins.
        SlotsController::getInstance()->parseMe({{"coins", slots_kelvo::Value(1000)}});
        slots_kelvo::shellScreens().leaveMachine = [this] { calls.push_back("leaveMachine"); };
        // The flag is written as 0 or 1, so "tournamentScene 0 0" means not pushed, page 0.
        slots_kelvo::shellScreens().tournamentScene = [this](bool pushed, int page) -> engine::Scene* {
            calls.push_back("tournamentScene " + std::to_string(pushed) + " " + std::to_string(page));
            return engine::Scene::create();
        };
        machine = SlotTheme::create("oz");
        watch("MSG_COIN_PURCHASED_OK");
    }
    void TearDown() override {
        machine->release();
        // The client is destroyed while library and http still exist; as members of the fixture,
        // they go only after TearDown.
        slots_kelvo::SlotsKelvoClient::destroyInstance();
        DialogTest::TearDown();
        // An environment variable belongs to the whole process, so a value left here would reach
        // the tests that follow.
        unsetenv("KELVO_GATE_URL");
    }

    // The machine's room, settled (live state 0) as `settlement` says.
    void settle(const Settlement& settlement) {
        // The new room starts with this function's reference. It is released only after the
        // machine has taken the room, which then lives on through the machine.
        auto* room = new LiveRoomInfo();
        room->id = "r1";
        room->liveState = 0;
        // Beyond 32 bits: the claim must name the whole record.
        room->historyId = 4294967338LL;
        room->myRank = settlement.rank;
        room->myPrize = settlement.prize;
        room->myPoints = settlement.points;
        machine->setLiveRoom(room);
        room->release();
    }
    // Lists the texts of all labels below root, each parent's before those of its children; root's
    // own text is not included.
    static std::vector<std::string> labels(engine::Node* root) {
        std::vector<std::string> texts;
        for (engine::Node* child : root->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) {
                texts.push_back(label->getString());
            }
            for (const std::string& text : labels(child)) {
                texts.push_back(text);
            }
        }
        return texts;
    }
    // Matches a whole label, so looking for "#2" does not find "#25".
    static bool shows(engine::Node* root, const std::string& text) {
        const std::vector<std::string> texts = labels(root);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The button's position is relative to its parent and has to be turned into screen coordinates
    // before the tap. A null button fails the test but returns only from this helper, so the
    // caller goes on.
    void press(engine::Node* button) {
        ASSERT_NE(button, nullptr);
        const engine::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
        input.tap(at.x, at.y);
        input.stepFrames(2);
    }
    int claimsSent() const {
        return static_cast<int>(std::count_if(library.sent.begin(), library.sent.end(),
                                              [](const auto& request) { return request.route == kClaimRoute; }));
    }
    // Expects exactly one claim in the log, and expects it to be the newest request, because the
    // reply is addressed by the last index. A test that claims twice has to clear the log in
    // between.
    void answerClaim(const std::string& reply) {
        ASSERT_EQ(claimsSent(), 1);
        ASSERT_EQ(library.sent.back().route, kClaimRoute);
        // 4294967338 is 2^32 + 42, so an id cut to 32 bits would go out as 42.
        EXPECT_EQ(library.sent.back().body, R"({"recordId":4294967338})");
        library.reply(library.sent.size() - 1, reply);
        input.stepFrames(2);
    }

    FakePomeloLibrary library;
    LocalHttpServer http;
    SlotTheme* machine = nullptr;
};

TEST_F(LiveEndDlgTest, no_dialog_without_a_stored_settlement) {
    EXPECT_EQ(LiveEndDlg::create(nullptr), nullptr);
    // At this point the machine has no room at all; below it has a complete one in another state.
    EXPECT_EQ(LiveEndDlg::create(machine), nullptr);
    settle({3, 500, 10});
    // Rank, prize and points stay as they were, so the live state alone makes the difference: 0
    // gives a dialog and 2 gives none.
    machine->getLiveRoom()->liveState = 2;
    EXPECT_EQ(LiveEndDlg::create(machine), nullptr);
}

TEST_F(LiveEndDlgTest, a_win_a_loss_and_no_rank_each_show_their_own_form) {
    const struct {
        const char* name;
        Settlement settlement;
        const char* picture;
        const char* rankText;
        bool claim;
    } cases[] = {
        {"win", {2, 6000000000LL, 900}, "ic_live_win.png", "#2", true},
        {"loss", {1234, 0, 15}, "ic_live_lose.png", "#1,234", false},
        {"no rank", {0, 0, 0}, "ic_live_end_no_rank.png", nullptr, false},
    };
    for (const auto& c : cases) {
        // Each row puts a new room on the same machine. That is enough here, because no row claims
        // or leaves, so the coins and the login stay untouched.
        settle(c.settlement);
        LiveEndDlg* dialog = show(LiveEndDlg::create(machine));
        ASSERT_NE(dialog, nullptr) << c.name;
        EXPECT_NE(node_search::findPicture(dialog, c.picture), nullptr) << c.name;
        // Without a rank there is no rank text to look for. The loss row also checks that
        // thousands are grouped: 1234 shows as "#1,234".
        if (c.rankText) {
            EXPECT_TRUE(shows(dialog, c.rankText)) << c.name;
        }
        // Exactly one of the two buttons exists at first: claim for a prize, OK otherwise.
        EXPECT_EQ(dialog->claimItem != nullptr, c.claim) << c.name;
        EXPECT_EQ(dialog->okItem != nullptr, !c.claim) << c.name;
        // A prize beyond 32 bits shows whole.
        EXPECT_EQ(shows(dialog, "6,000,000,000"), c.claim) << c.name;
        // Not closable: the back key leaves it where it is.
        input.pressBack();
        input.stepFrames(2);
        EXPECT_TRUE(inScene(dialog)) << c.name;
        // The back key has not closed it, so the dialog is removed by hand before the next row
        // shows its own.
        dialog->removeFromParent();
    }
}

TEST_F(LiveEndDlgTest, a_claim_credits_what_the_server_stored_once_then_leaves_for_the_room_list) {
    settle({1, 6000000000LL, 900});
    LiveEndDlg* dialog = show(LiveEndDlg::create(machine));
    ASSERT_NE(dialog, nullptr);
    press(dialog->claimItem);
    // A second press while the claim is out sends nothing more.
    press(dialog->claimItem);
    // Also proves that the second press sent nothing, as it asserts a single claim in the log.
    answerClaim(R"({"code":200,"coins":6000001000})");
    // The reply carries the new balance, not the prize: 1000 + 6000000000 = 6000001000. Adding it
    // to the old coins would give 1000 too many.
    EXPECT_EQ(SlotsController::getInstance()->getCoin(), 6000001000LL);
    EXPECT_EQ(count("MSG_COIN_PURCHASED_OK with an object"), 1);
    EXPECT_EQ(count("leaveMachine"), 0);
    // A paid claim stays on the screen for a while; leaving is expected within these 150 frames
    // but not before them.
    input.stepFrames(150);
    EXPECT_EQ(count("leaveMachine"), 1);
    EXPECT_EQ(count("tournamentScene 0 0"), 1);
    // With the room gone from the machine, create would return null, so the same settlement cannot
    // be shown and claimed again.
    EXPECT_EQ(machine->getLiveRoom(), nullptr);
}

TEST_F(LiveEndDlgTest, a_refused_claim_says_so_and_stays_claimable) {
    settle({1, 5000, 900});
    LiveEndDlg* dialog = show(LiveEndDlg::create(machine));
    ASSERT_NE(dialog, nullptr);
    press(dialog->claimItem);
    answerClaim(R"({"code":500,"message":"busy"})");
    EXPECT_EQ(SlotsController::getInstance()->getCoin(), 1000);
    EXPECT_EQ(count("MSG_COIN_PURCHASED_OK with an object"), 0);
    ASSERT_NE(dialog->refusedLabel, nullptr);
    EXPECT_EQ(dialog->refusedLabel->getString(), LiveEndDlg::CLAIM_REFUSED_MESSAGE);
    // The refusal adds an OK button to a dialog that began with claim alone, so the player can
    // also leave without the prize.
    ASSERT_NE(dialog->okItem, nullptr);
    EXPECT_TRUE(inScene(dialog));
    EXPECT_EQ(count("leaveMachine"), 0);

    // Claiming again asks the server again, and its 200 pays.
    library.sent.clear();
    press(dialog->claimItem);
    answerClaim(R"({"code":200,"coins":6000})");
    // Again a total: the 1000 from SetUp and the prize of 5000.
    EXPECT_EQ(SlotsController::getInstance()->getCoin(), 6000);
}

TEST_F(LiveEndDlgTest, ok_of_a_loss_leaves_for_the_room_list_without_a_claim) {
    settle({40, 0, 15});
    LiveEndDlg* dialog = show(LiveEndDlg::create(machine));
    ASSERT_NE(dialog, nullptr);
    press(dialog->okItem);
    EXPECT_EQ(claimsSent(), 0);
    // Nothing was claimed, so leaving follows within the two frames that press steps, without the
    // wait after a paid claim.
    EXPECT_EQ(count("leaveMachine"), 1);
    EXPECT_EQ(count("tournamentScene 0 0"), 1);
}


TEST_F(LiveEndDlgTest, the_coins_announced_are_those_the_server_credited_whole) {
    const struct {
        const char* name;
        const char* reply;
        // The difference between the balance in the reply and the 1000 held before: 3000 gives
        // 2000, even though the settlement said 6000000000. Without coins in the reply, nothing is
        // announced.
        std::vector<long long> announced;
    } cases[] = {
        {"the prize, beyond 32 bits", R"({"code":200,"coins":6000001000})", {6000000000LL}},
        // What the server stored is what the player is shown.
        {"less than the settlement said", R"({"code":200,"coins":3000})", {2000}},
        {"a reply without coins", R"({"code":200})", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate observer is needed because the fixture's record notes that the message came
        // with an object, but not the amount.
        struct Watcher : engine::Ref {} watcher;
        std::vector<long long> announced;
        engine::NotificationCenter::getInstance()->addObserver(
            &watcher,
            [&announced](const engine::NotificationPayload& coins) { announced.push_back(coins.asLongLong()); },
            "MSG_COIN_PURCHASED_OK");
        settle({1, 6000000000LL, 900});
        LiveEndDlg* dialog = show(LiveEndDlg::create(machine));
        ASSERT_NE(dialog, nullptr);
        press(dialog->claimItem);
        answerClaim(c.reply);
        EXPECT_EQ(announced, c.announced);
        // The callback refers to a local list, so it must be removed before this round's variables
        // go.
        engine::NotificationCenter::getInstance()->removeAllObservers(&watcher);
        // Rebuilding brings the balance back to 1000; after the first row it would be 6000001000
        // and the next difference would be wrong.
        TearDown();
        SetUp();
    }
}

} // namespace
