// The tournament scene on a headless engine, its game-server client logged
// in through the stand-in Pomelo library: the test answers the room list,
// the joins, the history and the claims as the server.
#include "live/LiveLayer.h"

#include "app/DialogLayer.h"
#include "app/LoadingFlow.h"
#include "core/Utils.h"
#include "dialogs/LiveFullDlg.h"
#include "dialogs/NoticeDlg.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "server/FakeServerFixture.h"
#include "state/LiveHistoryInfo.h"
#include "state/LiveRoomInfo.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"
#include "support/EngineFrames.h"
#include "support/InputDriver.h"
#include "support/NodeSearch.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using slots_kelvo::LiveLayer;
using slots_kelvo::SlotsController;

// Put in front of the method name by sentCount() and answer(), so a test writes "listRooms" and
// the whole route "casino.tournamentHandler.listRooms" is compared. A request to another handler
// does not match.
const std::string kHandler = "casino.tournamentHandler.";
const engine::Size kTile(500, 600);
// Frames that SetUp() registers at 300 x 120 for every test. A picture that matters to a single
// test, such as ic_live_no_room.png, is added by that test through addPicture() before the layer
// needs it.
const char* const kPictures[] = {
    "bg_live_page.png",        "bt_live_tour_nor.png",      "bt_live_tour_hl.png",       "bt_live_history_nor.png",
    "bt_live_history_hl.png",  "bt_live_info_nor.png",      "bt_live_info_hl.png",       "bt_live_back_nor.png",
    "bt_live_back_hl.png",     "bg_flag.png",               "bg_live_history_item.png",  "bt_livepage_claim_nor.png",
    "bt_livepage_claim_hl.png", "bt_livepage_claimed.png",  "bg_live_dlg.png",           "ic_live_player_full.png",
    "bt_ok_nor.png",           "bt_ok_hl.png",              "ic_live_theme_nor.png",     "ic_dlg_loading.png",
    slots_kelvo::DialogLayer::DEFAULT_BACKGROUND,
};
// One open room on "oz" and one between tournaments on "vegas".
const char* const kTwoRooms =
    R"({"code":200,"rooms":[)"
    R"({"id":"r-oz","tag":"oz","prizePool":25000000,"playerNumber":38,"status":1,"duration":1800000,)"
    R"("leftTimeToStart":0,"leftTimeToEnd":1234000,"prizeRankEnd":10},)"
    R"({"id":"r-vegas","tag":"vegas","prizePool":5000000000,"playerNumber":12,"status":2,"duration":3600000,)"
    R"("leftTimeToStart":300000,"leftTimeToEnd":0,"prizeRankEnd":5}]})";

// Lets a test play the server by hand: open() leaves the layer's first request waiting, answer()
// replies to it and touch() presses what is on the screen. The engine and game objects are
// singletons that outlive the fixture object, so TearDown() has to drop them itself. Some tests
// with a table of cases call TearDown() and then SetUp() at the end of each round, so both must
// work repeatedly on one fixture object.
class LiveLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Dropped before the writable path moves to this fixture's folder, so that settings held
        // in memory by an earlier test are not carried into this one.
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(folder.path());
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FIXED_HEIGHT);
        sheet = engine::Texture2D::create("live.png", engine::Size(2048, 2048));
        // The frames are cut from `sheet`, so the texture has to exist before the first
        // addPicture().
        for (const char* picture : kPictures) {
            addPicture(picture, {300, 120});
        }
        addPicture("bg_live_theme.png", kTile);
        engine::SimpleAudioEngine::getInstance()->useBackend(nullptr);
        // The ways out of the scene are recorded in `calls` instead of being carried out. Entering
        // "oz" through room "r-oz" leaves the text "goToTheme oz room r-oz", which shows that the
        // theme already had its room attached when the flow was called.
        slots_kelvo::LoadingFlow::Actions flow;
        flow.goToTheme = [this](slots_kelvo::SlotTheme* theme, int) {
            calls.push_back("goToTheme " + (theme ? theme->tag : std::string("none")) + " room " +
                            (theme && theme->getLiveRoom() ? theme->getLiveRoom()->id : std::string("none")));
        };
        flow.goToLobby = [this](int, slots_kelvo::SlotTheme*, slots_kelvo::PendingAction) {
            calls.push_back("goToLobby");
        };
        slots_kelvo::LoadingFlow::install(flow);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        input.stepFrames(1);
        // The login goes through this local server, so it must be listening first.
        ASSERT_TRUE(http.isListening());
        ASSERT_TRUE(logInThroughStandIns(library, http, slots_kelvo::SlotsKelvoClient::getInstance()));
        SlotsController* controller = SlotsController::getInstance();
        // The claim tests build on these 1000 coins: their replies carry the new total, such as
        // 1000 + 6000000000 = 6000001000. Change this number and those replies no longer fit their
        // prizes.
        controller->parseMe({{"coins", slots_kelvo::Value(1000)}, {"xpLevel", slots_kelvo::Value(20)}});
        for (const char* tag : {"oz", "vegas"}) {
            slots_kelvo::SlotTheme* machine = slots_kelvo::SlotTheme::create(tag);
            // Below the player's level 20, so the level does not keep the player out of either
            // machine.
            machine->unlockLevel = 1;
            // The catalogue keeps the creation reference; the controller releases it.
            controller->themes.pushBack(machine);
        }
    }
    void TearDown() override {
        slots_kelvo::SlotsKelvoClient::destroyInstance();
        // The installed actions capture this fixture, which the flow would outlive; an empty set
        // replaces them.
        slots_kelvo::LoadingFlow::install({});
        SlotsController::destroyInstance();
        engine::Director::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::SimpleAudioEngine::end();
        engine::NotificationCenter::destroyInstance();
        engine::UserDefault::destroyInstance();
        // The environment belongs to the whole process, so the gate address of this login would
        // otherwise still be set in the next test.
        unsetenv("KELVO_GATE_URL");
    }

    // Each frame starts at the sheet's corner, so frames overlap freely: the tests tell pictures
    // apart by their registered name and not by their pixels. Needs the `sheet` that SetUp() made.
    void addPicture(const std::string& name, engine::Size size) {
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(sheet, engine::Rect(engine::Vec2::ZERO, size)), name);
    }
    // Creates the layer as one pushed over the lobby and runs frames until both of its sheets have
    // been counted. On return the first request of `page` has been sent but not answered, so the
    // caller can look at the busy state before it calls answer(). The pointer is borrowed from the
    // scene, which holds the layer.
    LiveLayer* open(slots_kelvo::LivePageIndex page) {
        LiveLayer* layer = LiveLayer::create(true, page);
        EXPECT_NE(layer, nullptr);
        scene->addChild(layer);
        // Both sheets load on the texture cache's worker (none is found here).
        EXPECT_TRUE(runFramesUntil([layer] { return layer->loadingSteps >= 2; }));
        return layer;
    }
    // Counts the requests sent on the route, answered or not.
    int sentCount(const std::string& route) const {
        return static_cast<int>(std::count_if(library.sent.begin(), library.sent.end(),
                                              [&](const auto& request) { return request.route == kHandler + route; }));
    }
    // Answers the last request of `route` with `reply`; false when none was sent.
    bool answer(const std::string& route, const std::string& reply) {
        // Runs from the newest request to the oldest. The index is unsigned and is lowered inside
        // the condition: with three requests the body sees 2, 1 and 0, and with none it is not
        // entered. Nothing here marks a request as answered, so a test that expects a new one
        // should check sentCount() first.
        for (size_t i = library.sent.size(); i-- > 0;) {
            if (library.sent[i].route == kHandler + route) {
                library.reply(i, reply);
                // Gives the layer two frames to take the reply in, so that callers can check the
                // result at once.
                input.stepFrames(2);
                return true;
            }
        }
        return false;
    }
    // The history page with one unclaimed prize, the badge told `count`.
    LiveLayer* historyWithOnePrize(int count) {
        LiveLayer* layer = open(slots_kelvo::LIVE_PAGE_HISTORY);
        EXPECT_TRUE(answer("getTournamentHistory",
                           R"({"code":200,"history":[{"id":7,"tag":"oz","rank":1,"prize":500,"claimed":false}]})"));
        EXPECT_TRUE(
            answer("getUnclaimedTournamentHistoryCount", R"({"code":200,"count":)" + std::to_string(count) + "}"));
        return layer;
    }
    // The room page with kTwoRooms shown, which means that the first list is answered and the next
    // listRooms comes from the polling.
    LiveLayer* openRoomList() {
        LiveLayer* layer = open(slots_kelvo::LIVE_PAGE_ROOMS);
        EXPECT_TRUE(answer("listRooms", kTwoRooms));
        return layer;
    }
    // Taps the middle of the node through the input path, so the node has to be on the screen and
    // able to receive the touch. The claim tests call activate() on the button instead, which goes
    // past the touch handling.
    void touch(engine::Node* node) {
        const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(node->getContentSize()) / 2);
        input.tap(at.x, at.y);
        input.stepFrames(2);
    }
    // The first direct child that is a T or derives from it, or null. Deeper nodes are not
    // searched. Asked for NoticeDlg it also finds a LiveFullDlg, which the join test relies on.
    template <typename T>
    static T* child(engine::Node* parent) {
        T* found = nullptr;
        for (engine::Node* node : parent->getChildren()) {
            found = found ? found : dynamic_cast<T*>(node);
        }
        return found;
    }

    TempFolder folder;
    FakePomeloLibrary library;
    LocalHttpServer http;
    // Made anew by each SetUp(); the fixture keeps a plain pointer and does not retain it.
    engine::Texture2D* sheet = nullptr;
    // The running scene that open() puts the layer in. In the back button test another scene is
    // pushed over it and it takes the lobby's place.
    engine::Scene* scene = nullptr;
    InputDriver input;
    // What the flow actions recorded, in order. It is a member that SetUp() does not clear, so
    // entries stay through a TearDown() and SetUp() pair within one test.
    std::vector<std::string> calls;
};

// The first reply does the building: until it comes the tabs are null and the unclaimed count has
// not been asked for. The badge then waits for a reply of its own, so it is still hidden when the
// rooms are already listed.
TEST_F(LiveLayerTest, the_scene_loads_behind_the_busy_dialog_until_the_first_room_list_then_shows_its_tabs_and_badge) {
    LiveLayer* layer = open(slots_kelvo::LIVE_PAGE_ROOMS);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(sentCount("listRooms"), 1) << "the list is asked once both sheets are in";
    EXPECT_NE(layer->getChildByTag(LiveLayer::BUSY_DIALOG_TAG), nullptr);
    EXPECT_EQ(layer->tourTab, nullptr);
    EXPECT_EQ(sentCount("getUnclaimedTournamentHistoryCount"), 0);

    ASSERT_TRUE(answer("listRooms", kTwoRooms));
    EXPECT_EQ(layer->getChildByTag(LiveLayer::BUSY_DIALOG_TAG), nullptr);
    EXPECT_NE(layer->tourTab, nullptr);
    EXPECT_NE(layer->historyTab, nullptr);
    EXPECT_EQ(layer->currentPage, slots_kelvo::LIVE_PAGE_ROOMS);
    ASSERT_EQ(layer->rooms.size(), 2u);
    // 5000000000 is above 2147483647, the largest signed 32-bit number, so the pool has to be read
    // and kept in 64 bits.
    EXPECT_EQ(layer->rooms.at(1)->prizePool, 5000000000LL);
    // Status 1 with time left can be played; status 2 waits for its next tournament and cannot.
    EXPECT_TRUE(layer->rooms.at(0)->playable);
    EXPECT_FALSE(layer->rooms.at(1)->playable);

    ASSERT_EQ(sentCount("getUnclaimedTournamentHistoryCount"), 1);
    EXPECT_FALSE(layer->unclaimedBadge->isVisible());
    ASSERT_TRUE(answer("getUnclaimedTournamentHistoryCount", R"({"code":200,"count":12})"));
    EXPECT_TRUE(layer->unclaimedBadge->isVisible());
    EXPECT_EQ(layer->unclaimedLabel->getString(), "12");
}

TEST_F(LiveLayerTest, the_list_is_polled_every_five_seconds_and_an_unanswered_request_is_given_up) {
    LiveLayer* layer = openRoomList();
    ASSERT_NE(layer, nullptr);
    // Five seconds at 60 frames each, with two frames to spare so that the poll has surely run.
    // The first request was answered in openRoomList(), so this is the second.
    input.stepFrames(5 * 60 + 2);
    EXPECT_EQ(sentCount("listRooms"), 2);
    // That one is never answered: the next two polls wait for it, the third asks again.
    input.stepFrames(2 * 5 * 60);
    EXPECT_EQ(sentCount("listRooms"), 2);
    input.stepFrames(5 * 60);
    EXPECT_EQ(sentCount("listRooms"), 3);
    // An answered request frees the next poll at once: the fourth request comes five seconds
    // later, without the two skipped polls that followed the unanswered one.
    ASSERT_TRUE(answer("listRooms", kTwoRooms));
    input.stepFrames(5 * 60);
    EXPECT_EQ(sentCount("listRooms"), 4);
}

TEST_F(LiveLayerTest, each_join_answer_enters_the_machine_or_tells_the_player_why_not) {
    // `entered` means that the flow is told to open the machine; otherwise a notice is shown, and
    // `fullDialog` says that it has to be the LiveFullDlg kind. 511 enters just as 200 does.
    const struct {
        int code;
        bool entered;
        bool fullDialog;
    } cases[] = {
        {200, true, false}, {511, true, false}, {514, false, true}, {513, false, false}, {505, false, false},
    };
    for (const auto& c : cases) {
        // The fixture object is the same in each round, so the entry left by the 200 case would
        // still be there when the 511 case compares the whole list.
        calls.clear();
        LiveLayer* layer = openRoomList();
        ASSERT_NE(layer, nullptr);
        // Item 0 is a spacer, so the first room is item 1 and rooms.at(i) is item i + 1.
        touch(layer->roomList->getItem(1));
        ASSERT_EQ(sentCount("joinRoom"), 1) << c.code;
        EXPECT_NE(library.sent.back().body.find("r-oz"), std::string::npos) << library.sent.back().body;
        ASSERT_TRUE(answer("joinRoom", R"({"code":)" + std::to_string(c.code) + "}"));
        EXPECT_EQ(layer->getChildByTag(LiveLayer::BUSY_DIALOG_TAG), nullptr) << c.code << ": the wait ends";
        EXPECT_EQ(calls, c.entered ? std::vector<std::string>{"goToTheme oz room r-oz"} : std::vector<std::string>{})
            << c.code;
        auto* told = child<slots_kelvo::NoticeDlg>(layer);
        // Entering and being told exclude each other: a notice must be there exactly when the
        // machine was not entered.
        EXPECT_EQ(told != nullptr, !c.entered) << c.code;
        EXPECT_EQ(dynamic_cast<slots_kelvo::LiveFullDlg*>(told) != nullptr, c.fullDialog) << c.code;
        // A new engine and login for the next case. The order leaves the fixture set up after the
        // last round, as the closing TearDown() of the framework expects.
        TearDown();
        SetUp();
    }
}

TEST_F(LiveLayerTest, a_room_between_tournaments_is_not_joined) {
    LiveLayer* layer = openRoomList();
    ASSERT_NE(layer, nullptr);
    // The "vegas" tile, whose room has status 2. The tap must not even send a request.
    touch(layer->roomList->getItem(2));
    EXPECT_EQ(sentCount("joinRoom"), 0);
}

// Follows one prize through a refusal and then a success. The server's reply decides: until a 200
// arrives the record, the button, the claimed sum and the badge stay as they were, and a refusal
// makes the button ready for another try.
TEST_F(LiveLayerTest, a_prize_is_claimed_only_on_the_servers_200_and_a_refusal_leaves_it_claimable) {
    LiveLayer* layer = open(slots_kelvo::LIVE_PAGE_HISTORY);
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(answer("getTournamentHistory",
                       R"({"code":200,"history":[{"id":4294967303,"tag":"oz","rank":1,"prize":6000000000,"endTime":1,)"
                       R"("claimed":false},{"id":8,"tag":"vegas","rank":40,"prize":0,"endTime":2,"claimed":true}]})"));
    ASSERT_TRUE(answer("getUnclaimedTournamentHistoryCount", R"({"code":200,"count":1})"));
    ASSERT_EQ(layer->histories.size(), 2u);
    EXPECT_EQ(layer->currentPage, slots_kelvo::LIVE_PAGE_HISTORY);
    // Each row has one claim button, also where the prize was claimed before; there it is
    // disabled. The order of the visit is the order of the records.
    std::vector<engine::MenuItemImage*> buttons;
    layer->historyPage->visit([&buttons](engine::Node* node, const engine::AffineTransform&) {
        if (auto* item = dynamic_cast<engine::MenuItemImage*>(node)) {
            buttons.push_back(item);
        }
    });
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_TRUE(buttons[0]->isEnabled());
    EXPECT_FALSE(buttons[1]->isEnabled()) << "claimed before";

    buttons[0]->activate();
    input.stepFrames(2);
    // Pressed again while the first claim is still unanswered. A second request here could claim
    // the same prize twice.
    buttons[0]->activate();
    ASSERT_EQ(sentCount("claimTournamentPrize"), 1) << "one claim at a time";
    // The record's id passes 32 bits: the claim names it whole.
    const auto claim = std::find_if(library.sent.rbegin(), library.sent.rend(),
                                    [](const auto& sent) { return sent.route == kHandler + "claimTournamentPrize"; });
    ASSERT_NE(claim, library.sent.rend());
    // 4294967303 is 2^32 + 7, so an id cut to 32 bits would arrive as 7. Comparing the whole body
    // also shows that nothing else is sent with the claim.
    EXPECT_EQ(claim->body, R"({"recordId":4294967303})");
    ASSERT_TRUE(answer("claimTournamentPrize", R"({"code":500})"));
    EXPECT_TRUE(buttons[0]->isEnabled());
    EXPECT_FALSE(layer->histories.at(0)->claimed);
    EXPECT_NE(child<slots_kelvo::NoticeDlg>(layer), nullptr) << "the refusal is told";
    EXPECT_EQ(layer->claimedCoins, 0);
    EXPECT_TRUE(layer->unclaimedBadge->isVisible());

    buttons[0]->activate();
    ASSERT_EQ(sentCount("claimTournamentPrize"), 2);
    // "coins" is the player's new total, not the prize: 1000 held before plus 6000000000 won.
    // claimedCoins must hold the prize alone, while the controller takes the total.
    ASSERT_TRUE(answer("claimTournamentPrize", R"({"code":200,"coins":6000001000})"));
    EXPECT_FALSE(buttons[0]->isEnabled());
    EXPECT_TRUE(layer->histories.at(0)->claimed);
    EXPECT_EQ(layer->claimedCoins, 6000000000LL);
    EXPECT_EQ(SlotsController::getInstance()->getCoin(), 6000001000LL);
    // The count was 1, so this claim brings it to 0, and a badge with nothing to count is hidden.
    EXPECT_FALSE(layer->unclaimedBadge->isVisible());
}

// Every label text below `root`.
std::vector<std::string> texts(engine::Node* root) {
    std::vector<std::string> found;
    root->visit([&found](engine::Node* node, const engine::AffineTransform&) {
        if (auto* label = dynamic_cast<engine::Label*>(node)) {
            if (label->isVisible()) {
                found.push_back(label->getString());
            }
        }
    });
    return found;
}

bool has(const std::vector<std::string>& all, const std::string& text) {
    return std::find(all.begin(), all.end(), text) != all.end();
}

// Each second takes 1000 ms off a room's time. The open room goes from 2500 to 1500, which reads
// "00:00:01", then to 500, and runs out in the third step; the waiting room goes from "3s" to
// "2s". The three steps take 183 frames, well short of the 300 of a poll, so the changes come from
// the layer's own clock and not from a new list.
TEST_F(LiveLayerTest, tiles_count_down_every_second_and_a_room_whose_time_runs_out_stops_being_playable) {
    LiveLayer* layer = open(slots_kelvo::LIVE_PAGE_ROOMS);
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(answer("listRooms",
                       R"({"code":200,"rooms":[{"id":"r-oz","tag":"oz","prizePool":5000000000,"playerNumber":38,)"
                       R"("status":1,"duration":1800000,"leftTimeToEnd":2500,"prizeRankEnd":10},)"
                       R"({"id":"r-vegas","tag":"vegas","status":2,"leftTimeToStart":3000}]})"));
    engine::Node* open = layer->roomList->getItem(1);
    engine::Node* soon = layer->roomList->getItem(2);
    EXPECT_TRUE(has(texts(soon), "3s"));
    // One second and one spare frame, so that exactly one more countdown step has run.
    input.stepFrames(61);
    EXPECT_TRUE(has(texts(open), "00:00:01"));
    EXPECT_TRUE(has(texts(soon), "2s"));
    EXPECT_TRUE(layer->rooms.at(0)->playable);
    input.stepFrames(61);
    EXPECT_EQ(layer->rooms.at(0)->status, 1) << "500 ms are still left";
    input.stepFrames(61);
    // 2500 ms runs out in its third step as 1000 ms would in its first.
    EXPECT_EQ(layer->rooms.at(0)->status, 2);
    EXPECT_FALSE(layer->rooms.at(0)->playable);
    // The tile is still there after the time has run out, so the tap reaches it and must be turned
    // down by the room's new state.
    touch(open);
    EXPECT_EQ(sentCount("joinRoom"), 0);
}

// The history is fetched on the first visit to its tab, behind the busy dialog, and afterwards the
// two pages just change places by visibility. The test stays below five seconds of frames, so the
// single listRooms is the one from openRoomList().
TEST_F(LiveLayerTest, the_tabs_switch_pages_asking_for_the_history_once) {
    LiveLayer* layer = openRoomList();
    ASSERT_NE(layer, nullptr);
    touch(layer->historyTab);
    EXPECT_EQ(layer->currentPage, slots_kelvo::LIVE_PAGE_HISTORY);
    ASSERT_EQ(sentCount("getTournamentHistory"), 1);
    EXPECT_NE(layer->getChildByTag(LiveLayer::BUSY_DIALOG_TAG), nullptr);
    ASSERT_TRUE(answer("getTournamentHistory", R"({"code":200,"history":[]})"));
    EXPECT_EQ(layer->getChildByTag(LiveLayer::BUSY_DIALOG_TAG), nullptr);
    EXPECT_TRUE(layer->historyPage->isVisible());
    EXPECT_FALSE(layer->tourPage->isVisible());

    touch(layer->tourTab);
    EXPECT_EQ(layer->currentPage, slots_kelvo::LIVE_PAGE_ROOMS);
    EXPECT_TRUE(layer->tourPage->isVisible());
    EXPECT_FALSE(layer->historyPage->isVisible());
    touch(layer->historyTab);
    EXPECT_EQ(sentCount("getTournamentHistory"), 1) << "the page is kept";
    EXPECT_EQ(sentCount("listRooms"), 1) << "the polling goes on without a new first list";
}


// The claim buttons of the history rows, in row order.
std::vector<engine::MenuItemImage*> claimButtons(LiveLayer* layer) {
    std::vector<engine::MenuItemImage*> buttons;
    layer->historyPage->visit([&buttons](engine::Node* node, const engine::AffineTransform&) {
        if (auto* item = dynamic_cast<engine::MenuItemImage*>(node)) {
            buttons.push_back(item);
        }
    });
    return buttons;
}

// 8589934599 is 2 * 2^32 + 7, so cutting it to 32 bits would leave 7, a different record that
// could well exist.
TEST_F(LiveLayerTest, a_record_id_beyond_32_bits_is_claimed_whole) {
    LiveLayer* layer = open(slots_kelvo::LIVE_PAGE_HISTORY);
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(answer("getTournamentHistory",
                       R"({"code":200,"history":[{"id":8589934599,"tag":"oz","rank":1,"prize":500,)"
                       R"("claimed":false}]})"));
    const std::vector<engine::MenuItemImage*> claims = claimButtons(layer);
    ASSERT_EQ(claims.size(), 1u);
    claims[0]->activate();
    ASSERT_EQ(sentCount("claimTournamentPrize"), 1);
    EXPECT_NE(library.sent.back().body.find("8589934599"), std::string::npos) << library.sent.back().body;
}

// An empty object that serves as the observer's identity: the notification center adds the
// callback under its address and removes it by the same address.
struct Watcher : engine::Ref {};

// Covers both ways the scene can be opened. When pushed, leaving pops to the scene below and posts
// the claimed sum once; when it took the play screen's place there is nothing to pop to, so the
// flow is asked for the lobby. `counted` lists the amounts posted, `calls` the flow actions.
TEST_F(LiveLayerTest, the_back_button_pops_back_to_the_lobby_with_the_claimed_sum_or_loads_the_lobby) {
    const struct {
        const char* name;
        bool pushed;
        int claims;
        std::vector<long long> counted;
        std::vector<std::string> calls;
    } cases[] = {
        // Both prizes reach the lobby's counter in one amount, beyond 32 bits.
        {"pushed over the lobby, two claims", true, 2, {6000002000LL}, {}},
        {"pushed over the lobby, no claim", true, 0, {}, {}},
        {"in the play screen's place", false, 0, {}, {"goToLobby"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Watcher watcher;
        std::vector<long long> counted;
        // Registered before the claims are made, so an amount posted at the time of a claim would
        // be recorded too. A single entry of 6000000000 + 2000 = 6000002000 therefore shows that
        // the sum waits for the back button.
        engine::NotificationCenter::getInstance()->addObserver(
            &watcher, [&counted](const engine::NotificationPayload& coins) { counted.push_back(coins.asLongLong()); },
            "MSG_UPDATE_SHOWING_COIN");
        engine::Scene* over = engine::Scene::create();
        // Puts a second scene over the fixture's, so that a pop has somewhere to go and can be
        // told from no pop by the running scene.
        engine::Director::getInstance()->pushScene(over);
        input.stepFrames(1);
        LiveLayer* layer = LiveLayer::create(c.pushed, slots_kelvo::LIVE_PAGE_HISTORY);
        ASSERT_NE(layer, nullptr);
        // Kept for the checks: popping the scene lets it go.
        layer->retain();
        over->addChild(layer);
        ASSERT_TRUE(runFramesUntil([layer] { return layer->loadingSteps >= 2; }));
        ASSERT_TRUE(answer("getTournamentHistory",
                           R"({"code":200,"history":[{"id":7,"tag":"oz","rank":1,"prize":6000000000,"claimed":false},)"
                           R"({"id":8,"tag":"oz","rank":2,"prize":2000,"claimed":false}]})"));
        // The totals after the first and the second claim: 1000 + 6000000000, then 2000 more. A
        // case can make at most two claims, one for each entry.
        const char* coinsAfter[] = {R"({"code":200,"coins":6000001000})", R"({"code":200,"coins":6000003000})"};
        const std::vector<engine::MenuItemImage*> claims = claimButtons(layer);
        ASSERT_EQ(claims.size(), 2u);
        for (int i = 0; i < c.claims; ++i) {
            claims[static_cast<size_t>(i)]->activate();
            // Answered before the next button is pressed, because a claim is not sent while
            // another is waiting.
            ASSERT_TRUE(answer("claimTournamentPrize", coinsAfter[i]));
        }
        // The device's back key is not a way out of this scene.
        input.pressBack();
        input.stepFrames(2);
        EXPECT_EQ(layer->currentPage, slots_kelvo::LIVE_PAGE_HISTORY);
        EXPECT_TRUE(calls.empty());
        engine::MenuItemSprite* back = node_search::findButton(layer, "bt_live_back_nor.png");
        ASSERT_NE(back, nullptr);
        touch(back);
        // -2 is the page number of a layer that has been left, whether by a pop or through the
        // flow.
        EXPECT_EQ(layer->currentPage, -2);
        EXPECT_EQ(counted, c.counted);
        EXPECT_EQ(calls, c.calls);
        // In the last case the recorded goToLobby changes no scene, so the pushed one is still
        // running.
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene() == scene, c.pushed);
        // The callback refers to `counted` and is kept under `watcher`, both gone at the end of
        // this round, so it has to be removed first.
        engine::NotificationCenter::getInstance()->removeAllObservers(&watcher);
        // Pairs with the retain() above and comes before TearDown(), so that the layer does not
        // outlive the engine it was made in.
        layer->release();
        TearDown();
        SetUp();
    }
}

TEST_F(LiveLayerTest, a_room_list_that_comes_after_the_back_button_is_ignored) {
    // Created directly because open() makes a pushed layer. Here back leads to goToLobby, which
    // the fixture just records, so the layer stays in the scene and is still alive when the late
    // reply comes.
    LiveLayer* layer = LiveLayer::create(false, slots_kelvo::LIVE_PAGE_ROOMS);
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer);
    ASSERT_TRUE(runFramesUntil([layer] { return layer->loadingSteps >= 2; }));
    ASSERT_TRUE(answer("listRooms", kTwoRooms));
    input.stepFrames(5 * 60 + 2);
    // The second request is left waiting on purpose: it is the one answered after the back button.
    ASSERT_EQ(sentCount("listRooms"), 2);
    touch(node_search::findButton(layer, "bt_live_back_nor.png"));
    ASSERT_EQ(calls, std::vector<std::string>{"goToLobby"});
    // An empty list would be easy to see if it were taken: the two rooms would be gone.
    ASSERT_TRUE(answer("listRooms", R"({"code":200,"rooms":[]})"));
    EXPECT_EQ(layer->rooms.size(), 2u);
    EXPECT_TRUE(layer->roomList->isVisible());
}

// Starting on the history also holds back the polling: ten seconds pass without a listRooms. The
// first press of the room tab sends the first request and shows the busy dialog until its reply,
// as when the scene starts on the rooms.
TEST_F(LiveLayerTest, started_on_the_history_the_room_list_is_asked_for_only_when_its_tab_is_pressed) {
    LiveLayer* layer = open(slots_kelvo::LIVE_PAGE_HISTORY);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(sentCount("getTournamentHistory"), 1);
    EXPECT_NE(layer->getChildByTag(LiveLayer::BUSY_DIALOG_TAG), nullptr);
    EXPECT_EQ(layer->historyTab, nullptr) << "no tab before the first reply";
    ASSERT_TRUE(answer("getTournamentHistory", R"({"code":200,"history":[]})"));
    EXPECT_EQ(layer->getChildByTag(LiveLayer::BUSY_DIALOG_TAG), nullptr);
    ASSERT_NE(layer->historyTab, nullptr);
    EXPECT_EQ(layer->currentPage, slots_kelvo::LIVE_PAGE_HISTORY);
    // The tab of the page shown shows its highlighted picture.
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(layer->historyTab->getNormalImage())->getPictureName(),
              "bt_live_history_hl.png");
    input.stepFrames(10 * 60);
    EXPECT_EQ(sentCount("listRooms"), 0);

    touch(layer->tourTab);
    ASSERT_EQ(sentCount("listRooms"), 1);
    EXPECT_NE(layer->getChildByTag(LiveLayer::BUSY_DIALOG_TAG), nullptr)
        << "the first list comes behind the busy dialog";
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(layer->historyTab->getNormalImage())->getPictureName(),
              "bt_live_history_nor.png");
    ASSERT_TRUE(answer("listRooms", kTwoRooms));
    EXPECT_EQ(layer->getChildByTag(LiveLayer::BUSY_DIALOG_TAG), nullptr);
    // Two rooms plus a spacer at either end.
    EXPECT_EQ(layer->roomList->getItems().size(), 4u) << "two tiles between the spacers";
}

// Replies of different lengths in a row make the list grow from two tiles to three, shrink to one
// and empty out. Only a polled reply swaps the list for the picture; the first reply, which
// completes the loading, leaves the list showing even when it is empty.
TEST_F(LiveLayerTest, the_tiles_follow_the_number_of_rooms_and_an_empty_list_shows_the_no_room_picture) {
    addPicture("ic_live_no_room.png", {400, 300});
    LiveLayer* layer = open(slots_kelvo::LIVE_PAGE_ROOMS);
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(answer("listRooms", R"({"code":200,"rooms":[]})"));
    ASSERT_NE(layer->noRoomPicture, nullptr);
    EXPECT_FALSE(layer->noRoomPicture->isVisible()) << "the reply that completes the loading shows an empty list";
    EXPECT_TRUE(layer->roomList->isVisible());

    const struct {
        const char* reply;
        size_t rooms;
        bool noRoom;
        // The player count expected on the last tile, grouped by thousands, so 1234 reads "1,234".
        // Null skips the check.
        const char* shownPlayers;
    } polls[] = {
        // The last of these two waits for its tournament: it shows no player count.
        {kTwoRooms, 2, false, nullptr},
        {R"({"code":200,"rooms":[{"id":"a","tag":"oz","status":1,"playerNumber":1},)"
         R"({"id":"b","tag":"oz","status":1,"playerNumber":2},{"id":"c","tag":"oz","status":1,"playerNumber":1234}]})",
         3, false, "1,234"},
        {R"({"code":200,"rooms":[{"id":"a","tag":"oz","status":1,"playerNumber":7}]})", 1, false, "7"},
        {R"({"code":200,"rooms":[]})", 0, true, nullptr},
    };
    for (const auto& poll : polls) {
        // Lets the next poll go out, so that answer() finds a new request and not the one answered
        // in the round before.
        input.stepFrames(5 * 60 + 2);
        ASSERT_TRUE(answer("listRooms", poll.reply)) << poll.reply;
        ASSERT_EQ(layer->rooms.size(), poll.rooms) << poll.reply;
        EXPECT_EQ(layer->noRoomPicture->isVisible(), poll.noRoom) << poll.reply;
        EXPECT_EQ(layer->roomList->isVisible(), !poll.noRoom) << poll.reply;
        // With no rooms the list is hidden as a whole, and how many items it still holds is left
        // open.
        if (poll.rooms > 0) {
            EXPECT_EQ(layer->roomList->getItems().size(), poll.rooms + 2) << poll.reply;
        }
        if (poll.shownPlayers) {
            // The last room's tile shows at once.
            EXPECT_TRUE(has(texts(layer->roomList->getItem(static_cast<int>(poll.rooms))), poll.shownPlayers))
                << poll.reply;
        }
    }
}

TEST_F(LiveLayerTest, back_from_the_background_the_rooms_time_left_drops_by_the_time_away) {
    LiveLayer* layer = open(slots_kelvo::LIVE_PAGE_ROOMS);
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(answer("listRooms",
                       R"({"code":200,"rooms":[{"id":"a","tag":"oz","status":1,"leftTimeToEnd":1234000},)"
                       R"({"id":"b","tag":"oz","status":1,"leftTimeToEnd":50000},)"
                       R"({"id":"c","tag":"vegas","status":2,"leftTimeToStart":300000}]})"));
    // The payload is the time away in milliseconds. The first room drops to 1164000; the second
    // would reach -20000 and stops at 0. The checks follow without another frame, so no countdown
    // step mixes in.
    engine::NotificationCenter::getInstance()->postNotification("MSG_APP_RESUME", 70000);
    EXPECT_EQ(layer->rooms.at(0)->leftTimeToEnd, 1234000 - 70000);
    EXPECT_EQ(layer->rooms.at(1)->leftTimeToEnd, 0);
    EXPECT_EQ(layer->rooms.at(2)->leftTimeToStart, 300000) << "start countdowns are not corrected";
}

// The number is drawn at full size with one digit, at 0.8 with two and at 0.5 with three. Going
// from 10 to 9 crosses such a border, and it happens from the claim's reply alone, without a new
// count from the server.
TEST_F(LiveLayerTest, the_badge_counts_down_with_each_claim_and_shrinks_its_number_as_it_grows) {
    LiveLayer* layer = historyWithOnePrize(10);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->unclaimedLabel->getString(), "10");
    EXPECT_FLOAT_EQ(layer->unclaimedLabel->getScale(), 0.8f);
    claimButtons(layer).at(0)->activate();
    ASSERT_TRUE(answer("claimTournamentPrize", R"({"code":200,"coins":1500})"));
    EXPECT_TRUE(layer->unclaimedBadge->isVisible());
    EXPECT_EQ(layer->unclaimedLabel->getString(), "9");
    EXPECT_FLOAT_EQ(layer->unclaimedLabel->getScale(), 1);

    // Both sides of the step from two digits to three, then back to one digit, which shows that
    // the scale is set again each time and does not stay small.
    for (const auto& [count, scale] : std::vector<std::pair<int, float>>{{99, 0.8f}, {100, 0.5f}, {1, 1}}) {
        layer->showUnclaimedCount(count);
        EXPECT_EQ(layer->unclaimedLabel->getString(), std::to_string(count));
        EXPECT_FLOAT_EQ(layer->unclaimedLabel->getScale(), scale) << count;
    }
}

// The server said 0 although a prize could still be claimed. Taking one away must not bring up a
// badge with -1.
TEST_F(LiveLayerTest, a_claim_before_any_count_was_shown_leaves_the_badge_hidden) {
    LiveLayer* layer = historyWithOnePrize(0);
    ASSERT_NE(layer, nullptr);
    claimButtons(layer).at(0)->activate();
    ASSERT_TRUE(answer("claimTournamentPrize", R"({"code":200,"coins":1500})"));
    EXPECT_FALSE(layer->unclaimedBadge->isVisible());
}

TEST_F(LiveLayerTest, history_rows_show_rank_prize_and_date_and_no_history_shows_its_pictures) {
    const char* const emptyPictures[] = {"ic_live_history_none_text.png", "ic_live_history_none_girl.png"};
    const struct {
        const char* name;
        const char* reply;
        // Texts that have to be on the page. The date is made with Utils::toDate() as well, so the
        // check does not depend on how that function writes it.
        std::vector<std::string> shown;
        // Whether the two pictures for a missing history are expected. A reply without the list
        // and a refused request count as empty too.
        bool empty;
    } cases[] = {
        {"a record", R"({"code":200,"history":[{"id":7,"tag":"oz","rank":1024,"prize":6000000000,)"
                     R"("endTime":1717995600000,"claimed":false}]})",
         {"1,024", "6,000,000,000", slots_kelvo::Utils::toDate(1717995600000LL)}, false},
        {"no history key", R"({"code":200})", {}, true},
        {"an empty list", R"({"code":200,"history":[]})", {}, true},
        {"a refused request", R"({"code":500})", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Registered again in each round, since TearDown() throws the frame cache away.
        for (const char* picture : emptyPictures) {
            addPicture(picture, {400, 300});
        }
        LiveLayer* layer = open(slots_kelvo::LIVE_PAGE_HISTORY);
        ASSERT_NE(layer, nullptr);
        ASSERT_TRUE(answer("getTournamentHistory", c.reply));
        const std::vector<std::string> shown = texts(layer->historyPage);
        for (const std::string& text : c.shown) {
            EXPECT_TRUE(has(shown, text)) << text;
        }
        for (const char* picture : emptyPictures) {
            EXPECT_EQ(node_search::findPicture(layer->historyPage, picture) != nullptr, c.empty) << picture;
        }
        TearDown();
        SetUp();
    }
}

// Unlike the two other pages, which are kept and hidden, the information page is removed when
// another tab is pressed: infoPage goes back to null and the next visit creates it again.
TEST_F(LiveLayerTest, the_information_picture_is_built_again_on_each_visit) {
    addPicture("ic_live_info.png", {800, 500});
    LiveLayer* layer = openRoomList();
    ASSERT_NE(layer, nullptr);
    touch(layer->infoTab);
    ASSERT_NE(layer->infoPage, nullptr);
    EXPECT_EQ(layer->infoPage->getParent(), layer);
    EXPECT_FALSE(layer->tourPage->isVisible());
    touch(layer->historyTab);
    ASSERT_TRUE(answer("getTournamentHistory", R"({"code":200,"history":[]})"));
    EXPECT_EQ(layer->infoPage, nullptr);
    EXPECT_EQ(node_search::findPicture(layer, "ic_live_info.png"), nullptr);
    touch(layer->infoTab);
    EXPECT_NE(node_search::findPicture(layer, "ic_live_info.png"), nullptr);
}

TEST_F(LiveLayerTest, a_joined_room_whose_package_must_be_fetched_offers_the_download_then_enters) {
    for (const char* picture : {"ic_oz.png", "bt_download_nor.png", "bt_download_hl.png", "ic_download_required.png"}) {
        addPicture(picture, {300, 120});
    }
    slots_kelvo::SlotTheme* oz = SlotsController::getInstance()->getThemeByTag("oz");
    // The machine needs version 1 and has 0 installed, so its package has to be fetched before it
    // can be entered.
    oz->resVersion = 1.0f;
    oz->installedVersion = 0.0f;
    LiveLayer* layer = openRoomList();
    ASSERT_NE(layer, nullptr);
    touch(layer->roomList->getItem(1));
    ASSERT_TRUE(answer("joinRoom", R"({"code":200})"));
    // Half a second for the download offer to come up and be ready for a touch.
    input.stepFrames(30);
    // The place in the room is already taken when the offer appears; only the way into the machine
    // waits for the player.
    EXPECT_TRUE(layer->rooms.at(0)->joined);
    EXPECT_TRUE(calls.empty()) << "not before the player takes the download";
    engine::MenuItemSprite* download = node_search::findButton(layer, "bt_download_nor.png");
    ASSERT_NE(download, nullptr);
    touch(download);
    EXPECT_EQ(calls, std::vector<std::string>{"goToTheme oz room r-oz"});
    EXPECT_EQ(layer->currentPage, -2);
}

TEST_F(LiveLayerTest, a_layer_gone_before_its_sheets_load_counts_nothing) {
    {
        // The inner pool ends with this block and lets go of the reference that create() left in
        // it. With the layer already out of the scene, it is destroyed here, while its two loads
        // are still on their way.
        engine::AutoreleasePool pool;
        LiveLayer* layer = LiveLayer::create(true, slots_kelvo::LIVE_PAGE_ROOMS);
        ASSERT_NE(layer, nullptr);
        scene->addChild(layer);
        scene->removeChild(layer, true);
    }
    // Loads of the same sheets asked for after them complete after them.
    int loaded = 0;
    for (const char* sheet : {"livepage.pvr.ccz", "kelvos.pvr.ccz"}) {
        engine::Director::getInstance()->getTextureCache()->addImageAsync(
            sheet, [&loaded](engine::Texture2D*) { ++loaded; });
    }
    // Once these two loads are in, the layer's own have completed as well. Had they still been
    // counted, the second would have sent a listRooms, so the absence of one is the proof.
    ASSERT_TRUE(runFramesUntil([&loaded] { return loaded == 2; }));
    EXPECT_EQ(sentCount("listRooms"), 0);
}

} // namespace
