// The live panel of a machine played in a tournament room: its countdown,
// time bar, ranking rows and the hand-over at the tournament's end.
#include "ControlBarFixture.h"

#include "app/ShellScreens.h"
#include "core/Utils.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/textures/TextureCache.h"
#include "play/PlayScene.h"
#include "state/LivePlayerInfo.h"
#include "state/LiveRoomAllPrize.h"
#include "server/FakeServerFixture.h"
#include "state/LiveRoomInfo.h"
#include "support/EngineFrames.h"
#include "support/NodeSearch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using slots_kelvo::LiveRoomInfo;
using slots_kelvo::PlayScreenState;
using slots_kelvo::Value;
using slots_kelvo::ValueMap;
using slots_kelvo::ValueVector;

// Picture names registered by SetUp as frames of one shared sheet, so the panel can be built
// without its real artwork.
const char* const kBarPictures[] = {
    "bg_live.png",          "bg_live_prg_green.png",     "bg_live_prg_yellow.png",  "bg_live_prg_red.png",
    "bg_live_item.png",     "bg_live_item_me.png",       "bg_live_more.png",        "bg_live_allprize_top.png",
    "bt_live_allprizes_nor.png", "bt_live_allprizes_hl.png", "bt_live_allprizes_dis.png", "bt_live_top_nor.png",
    "bt_live_top_hl.png",   "bt_live_top_dis.png",       "bt_live_nor.png",         "bt_live_hl.png",
    "bt_live_more_nor.png", "bt_live_more_hl.png",       "bt_close_live_more_nor.png", "bt_close_live_more_hl.png",
    "bg_live_vertical.png", "bg_live_prg_vertical.png",  "bg_live_prg_vertical_yellow.png",
    "bg_live_avatar_vertal.png", "bg_live_avatar_vertal_prize.png"};

// Three players with ids 101 to 103. The one at ownRank is marked as the player and has no points;
// the others have 10000 minus their rank, so standings(2) gives 9999, 0 and 9997.
ValueVector standings(long long ownRank) {
    ValueVector users;
    for (long long rank = 1; rank <= 3; ++rank) {
        const bool me = rank == ownRank;
        users.push_back(Value(ValueMap{{"userId", Value(100 + rank)}, {"rank", Value(rank)},
                                       {"points", Value(me ? 0LL : 10000 - rank)}, {"me", Value(me)},
                                       {"playerName", Value("p" + std::to_string(rank))}}));
    }
    return users;
}

class LivePanelTest : public ControlBarFixture {
protected:
    void SetUp() override {
        ControlBarFixture::SetUp();
        for (const char* picture : kBarPictures) {
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 300, 600)), picture);
        }
        // An empty node takes the line layer's place. The panel is hung below the node with this
        // tag.
        scene->addChild(engine::Node::create(), 0, slots_kelvo::PlayScene::LINE_LAYER_TAG);
        watch({"MSG_SHOW_LOADING", "MSG_SHOW_LIVE_END_DLG"});
    }
    void TearDown() override {
        // The room is detached while its machine's record is still at hand, before the base
        // fixture clears up. A test may end without a theme, hence the check.
        if (PlayScreenState::theme) {
            PlayScreenState::theme->setLiveRoom(nullptr);
        }
        ControlBarFixture::TearDown();
    }

    // The bar of "vegas" played in a room with `leftMs` of `durationMs` left,
    // once its panel is built (its sheet is looked for on the worker).
    LiveRoomInfo* playInRoom(int32_t leftMs, int32_t durationMs = 600000) {
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method has to
        // return the room.
        EXPECT_TRUE(load("vegas"));
        room = new LiveRoomInfo();
        // State 1 is a running tournament; the countdown moves it to 2 when time is up.
        room->liveState = 1;
        room->leftTimeToEnd = leftMs;
        room->duration = durationMs;
        room->prizeRankEnd = 10;
        room->playerNumber = 40;
        // Stamped as fresh, so the panel has no reason to ask for room information straight away.
        room->lastRefreshTime = slots_kelvo::Utils::nowInMilli();
        // The player starts third and without points, which the row tests build on.
        LiveRoomInfo::parseRoomPlayerInfo(standings(3), room);
        machines.back()->setLiveRoom(room);
        // From here the machine's record keeps the room alive. The plain pointer stays usable
        // until TearDown detaches it.
        room->release();
        PlayScreenState::theme = machines.back();
        PlayScreenState::useLayout(false);
        PlayScreenState::multiplier = 1;
        bar = slots_kelvo::SlotsButtonLayer::create();
        scene->addChild(bar);
        // The close button is null until the panel has been built, so it serves as the sign that
        // the worker's load has come back.
        EXPECT_TRUE(runFramesUntil([this] { return bar->liveCloseButton != nullptr; }));
        return room;
    }
    std::string countdown() const { return bar->liveCountdownLabel->getString(); }
    std::string timeBar() const { return bar->liveTimeBar->getSprite()->getPictureName(); }
    // Counts in the posted list since it was last cleared, so a test that does not clear it sees a
    // running total.
    int handedOver(const char* notification) const {
        return static_cast<int>(std::count(posted.begin(), posted.end(), notification));
    }

    LiveRoomInfo* room = nullptr;
};

TEST_F(LivePanelTest, a_machine_outside_a_tournament_has_no_panel) {
    enter("vegas");
    // Half a second of frames gives a wrongly started panel time to appear before it is ruled out.
    input.stepFrames(30);
    EXPECT_EQ(bar->livePanel, nullptr);
    EXPECT_EQ(bar->liveCloseButton, nullptr);
}

TEST_F(LivePanelTest, the_countdown_shows_hours_then_red_whole_seconds_for_the_last_ten) {
    playInRoom(12500, 100000);
    // Built with one second counted off.
    EXPECT_EQ(room->leftTimeToEnd, 11500);
    // 11500 ms is cut to 11 seconds, still in the long form, and 11 percent of the duration, so
    // yellow.
    EXPECT_EQ(countdown(), "00:00:11");
    EXPECT_EQ(timeBar(), "bg_live_prg_yellow.png");
    // Sixty frames make a second; the extra one makes sure the tick has happened. 11500 becomes
    // 10500, which falls below the 11-second limit.
    input.stepFrames(61);
    EXPECT_EQ(countdown(), "10");
    EXPECT_EQ(timeBar(), "bg_live_prg_red.png");
    EXPECT_EQ(room->liveState, 1);
}

TEST_F(LivePanelTest, a_long_way_off_the_bar_is_green) {
    playInRoom(500000, 600000);
    // 500000 less the second counted off while building is 499000 ms, or 8 minutes 19 seconds.
    EXPECT_EQ(countdown(), "00:08:19");
    EXPECT_EQ(timeBar(), "bg_live_prg_green.png");
}

TEST_F(LivePanelTest, time_up_waits_for_the_result_behind_the_busy_dialog_but_never_stops_a_spin) {
    // Building leaves 500 ms, so the next tick ends the tournament.
    playInRoom(1500);
    PlayScreenState::spinState = 1;
    input.stepFrames(61);
    EXPECT_EQ(room->liveState, 2);
    EXPECT_EQ(countdown(), "0");
    EXPECT_EQ(handedOver("MSG_SHOW_LOADING"), 0) << "a spin still runs";
    // The spin state is cleared before the notification, because the bar looks at it when the
    // reels report their stop.
    PlayScreenState::spinState = 0;
    post("MSG_ALLACTION_STOPPED");
    EXPECT_EQ(handedOver("MSG_SHOW_LOADING"), 1);
    // The wait for the result must not post a spin of its own.
    EXPECT_EQ(handedOver("MSG_SPIN"), 0);
    // Two more seconds would bring a second busy dialog if the ticking went on past the end.
    input.stepFrames(120);
    EXPECT_EQ(handedOver("MSG_SHOW_LOADING"), 1) << "the countdown stopped at the end";
}

TEST_F(LivePanelTest, the_stored_settlement_opens_the_result_once_no_spin_runs) {
    playInRoom(300000);
    room->liveState = 0;
    PlayScreenState::spinState = 1;
    // With a spin running the settlement opens nothing yet; the dialog comes with the stop
    // notification below.
    post("MSG_ON_LIVE_ROOM_BALANCE");
    EXPECT_EQ(handedOver("MSG_SHOW_LIVE_END_DLG"), 0);
    PlayScreenState::spinState = 0;
    post("MSG_ALLACTION_STOPPED");
    EXPECT_EQ(handedOver("MSG_SHOW_LIVE_END_DLG"), 1);
}

TEST_F(LivePanelTest, the_rows_show_the_first_three_and_flip_when_the_players_own_rank_changes) {
    playInRoom(300000);
    // The rows are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(bar->livePlayerRows.size(), 3u);
    // A second passes so that actions left from building are over. Running actions seen later then
    // belong to the update that was posted.
    input.stepFrames(60);
    EXPECT_EQ(bar->livePlayerRows.at(0)->getPictureName(), "bg_live_item.png");
    EXPECT_EQ(bar->livePlayerRows.at(2)->getPictureName(), "bg_live_item_me.png");
    for (engine::Sprite* row : bar->livePlayerRows) {
        EXPECT_EQ(row->getNumberOfRunningActions(), 0u);
    }

    // The same standings again: the rows are filled in place.
    LiveRoomInfo::parseRoomPlayerInfo(standings(3), room);
    // The own rank is still 3, and the flip depends on a change of that rank, not on new data
    // arriving.
    post("MSG_UPDATE_ROOM_INFO");
    EXPECT_EQ(bar->livePlayerRows.at(0)->getNumberOfRunningActions(), 0u);

    // The player moves up to first: every row flips over to its new player.
    LiveRoomInfo::parseRoomPlayerInfo(standings(1), room);
    post("MSG_UPDATE_ROOM_INFO");
    for (engine::Sprite* row : bar->livePlayerRows) {
        EXPECT_GT(row->getNumberOfRunningActions(), 0u);
    }
    // The flip swaps the pictures on its way, so the new ones are checked after it has had time to
    // finish.
    input.stepFrames(45);
    EXPECT_EQ(bar->livePlayerRows.at(0)->getPictureName(), "bg_live_item_me.png");
    EXPECT_EQ(bar->livePlayerRows.at(2)->getPictureName(), "bg_live_item.png");

    // A shorter list hides the rows it no longer fills.
    ValueVector two = standings(1);
    // The third player is dropped while the own rank stays 1, so this update fills two rows
    // without a change of rank.
    two.pop_back();
    LiveRoomInfo::parseRoomPlayerInfo(two, room);
    post("MSG_UPDATE_ROOM_INFO");
    EXPECT_TRUE(bar->livePlayerRows.at(1)->isVisible());
    EXPECT_FALSE(bar->livePlayerRows.at(2)->isVisible());
}

TEST_F(LivePanelTest, a_bar_gone_before_the_panels_sheet_loads_builds_nothing) {
    playInRoom(300000);
    // That machine is left: its bar and its line layer with the panel go.
    scene->removeChild(bar, true);
    // The finished panel hangs below this node, not below the bar. Left in place, it would hide
    // whether the next bar builds one.
    scene->removeChildByTag(slots_kelvo::PlayScene::LINE_LAYER_TAG);
    engine::Node* lines = engine::Node::create();
    scene->addChild(lines, 0, slots_kelvo::PlayScene::LINE_LAYER_TAG);
    // The next bar of the room is gone before its sheet has loaded.
    {
        // The bar made here is held by the pool once the scene lets go. Its own pool ends with
        // this block, so the bar is really destroyed before the load answers.
        engine::AutoreleasePool pool;
        bar = slots_kelvo::SlotsButtonLayer::create();
        ASSERT_NE(bar, nullptr);
        scene->addChild(bar);
        scene->removeChild(bar, true);
        // The fixture's pointer must not outlast the bar it pointed to.
        bar = nullptr;
    }
    // A load of the same sheet asked for after it completes after it.
    bool loaded = false;
    engine::Director::getInstance()->getTextureCache()->addImageAsync(
        "liveplay.pvr.ccz", [&loaded](engine::Texture2D*) { loaded = true; });
    // Once this later load is back, the bar's own has been answered as well, so the empty node
    // below is not just a check made too early.
    ASSERT_TRUE(runFramesUntil([&loaded] { return loaded; }));
    EXPECT_EQ(lines->getChildrenCount(), 0u) << "no panel for a bar that is gone";
}

// Every label text below `root`, in drawing order.
std::vector<std::string> texts(engine::Node* root) {
    std::vector<std::string> found;
    root->visit([&found](engine::Node* node, const engine::AffineTransform&) {
        if (auto* label = dynamic_cast<engine::Label*>(node)) {
            found.push_back(label->getString());
        }
    });
    return found;
}

// Compares whole texts, so looking for "#1" does not match "#10".
bool has(const std::vector<std::string>& all, const std::string& text) {
    return std::find(all.begin(), all.end(), text) != all.end();
}

TEST_F(LivePanelTest, the_more_panel_shows_one_list_at_a_time_and_a_second_ask_closes_it) {
    playInRoom(300000);
    bar->showMoreLive();
    ASSERT_NE(bar->liveAllPrizesButton, nullptr);
    ASSERT_NE(bar->liveTopButton, nullptr);
    // The button sits two levels below the panel's node, and its grandparent covers both the
    // buttons and the lists.
    engine::Node* more = bar->liveAllPrizesButton->getParent()->getParent();

    // The first prize is larger than 32 bits can hold, so a narrowing anywhere on the way changes
    // the text. The bands leave out ranks 2 and 3 and need not adjoin.
    const engine::Vector<slots_kelvo::LiveRoomAllPrize*> bands = slots_kelvo::LiveRoomAllPrize::parseAllPrize(
        ValueVector{Value(ValueMap{{"rankStart", Value(1)}, {"rankEnd", Value(1)}, {"prize", Value(6000000000LL)}}),
                    Value(ValueMap{{"rankStart", Value(4)}, {"rankEnd", Value(10)}, {"prize", Value(2500)}})});
    // The lists are handed over directly here, without a request to the server.
    bar->showLivePrize(bands);
    input.stepFrames(1);
    std::vector<std::string> shown = texts(more);
    EXPECT_TRUE(has(shown, "#1"));
    EXPECT_TRUE(has(shown, "#4 to #10"));
    EXPECT_TRUE(has(shown, slots_kelvo::Utils::toCustomFormatString(6000000000LL)));

    // The top players take the prize list's place.
    engine::Vector<slots_kelvo::LivePlayerInfo*> top;
    for (const Value& entry : standings(2)) {
        slots_kelvo::LivePlayerInfo* player = slots_kelvo::LivePlayerInfo::parsePlayerInfo(entry.asValueMap(), nullptr);
        top.pushBack(player);
        // The list holds its own reference, so the one from parsing is given back.
        player->release();
    }
    bar->showLiveTop(top);
    input.stepFrames(1);
    shown = texts(more);
    EXPECT_FALSE(has(shown, "#4 to #10"));
    // In standings(2) the first player has 10000 - 1 points.
    EXPECT_TRUE(has(shown, "9999"));
    // Asked again, the shown list closes.
    bar->showLiveTop(top);
    input.stepFrames(1);
    EXPECT_FALSE(has(texts(more), "9999"));

    // The more button closes the whole panel.
    bar->showMoreLive();
    // The bar clears its button pointers together with the panel, so null means that no more panel
    // is open.
    EXPECT_EQ(bar->liveAllPrizesButton, nullptr);
    EXPECT_EQ(bar->liveTopButton, nullptr);
}

TEST_F(LivePanelTest, the_closed_panel_leaves_a_strip_with_the_prize_zone_and_the_players_place) {
    playInRoom(300000);
    // Second of 40 with points: inside the ten prize places.
    ValueVector users = standings(2);
    // standings(2) leaves the player without points, which would not earn the prize frame. The
    // entry is replaced whole, with the same rank and 700 points.
    users[1] = Value(ValueMap{{"userId", Value(102LL)}, {"rank", Value(2LL)}, {"points", Value(700LL)},
                              {"me", Value(true)}});
    LiveRoomInfo::parseRoomPlayerInfo(users, room);
    bar->collapseLivePanel();
    // Time for the panel to slide out and the strip to take its place.
    input.stepFrames(40);
    ASSERT_NE(bar->liveMiniPanel, nullptr);
    EXPECT_TRUE(bar->liveMiniPanel->isVisible());
    EXPECT_FALSE(bar->livePanel->isVisible()) << "slid out";
    // Ten prize places among 40 players.
    EXPECT_FLOAT_EQ(bar->liveMiniBar->getPercentage(), 25);
    EXPECT_EQ(bar->liveMiniAvatarFrame->getPictureName(), "bg_live_avatar_vertal_prize.png");
    const float height = bar->liveMiniBar->getContentSize().height;
    // Second of 40 stands at (40 - 2) / (40 - 1) of the bar's height.
    EXPECT_FLOAT_EQ(bar->liveMiniAvatarFrame->getPositionY(), height * 38 / 39);

    // An empty room divides by nothing: the zone is empty and the player at the bottom.
    room->playerNumber = 0;
    // Called by hand, since changing the field posts no notification.
    bar->updateMiniLiveRoom();
    EXPECT_FLOAT_EQ(bar->liveMiniBar->getPercentage(), 0);
    EXPECT_FLOAT_EQ(bar->liveMiniAvatarFrame->getPositionY(), 0);

    bar->expandLivePanel();
    input.stepFrames(40);
    EXPECT_TRUE(bar->livePanel->isVisible());
    EXPECT_FALSE(bar->liveMiniPanel->isVisible());
    EXPECT_FLOAT_EQ(bar->livePanel->getPositionX(), 0);
}


// The same panel with its game-server client logged in through the stand-in
// Pomelo library: the test answers the room's requests as the server.
class LivePanelServerTest : public LivePanelTest {
protected:
    void SetUp() override {
        LivePanelTest::SetUp();
        ASSERT_TRUE(http.isListening());
        ASSERT_TRUE(logInThroughStandIns(library, http, slots_kelvo::SlotsKelvoClient::getInstance()));
        watch({"MSG_HIDE_LOADING"});
    }
    void TearDown() override {
        // A test may install hooks that refer to its own local variables. Fresh screens drop them
        // before the rest is torn down.
        slots_kelvo::shellScreens() = slots_kelvo::ShellScreens();
        slots_kelvo::SlotsKelvoClient::destroyInstance();
        LivePanelTest::TearDown();
        // Environment variables outlast a test, so this one is removed for those that follow in
        // the same process.
        unsetenv("KELVO_GATE_URL");
    }
    // Counts over the whole test and is not reset by clearing the posted list.
    int sentCount(const std::string& request) const {
        return static_cast<int>(std::count_if(library.sent.begin(), library.sent.end(), [&](const auto& sent) {
            return sent.route == "casino.tournamentHandler." + request;
        }));
    }
    // Answers the last `request` with `reply`; false when none was sent.
    bool answer(const std::string& request, const std::string& reply) {
        // Runs from the newest request to the oldest. The test comes before the decrement, so an
        // empty list and index 0 both work with an unsigned counter.
        for (size_t i = library.sent.size(); i-- > 0;) {
            if (library.sent[i].route == "casino.tournamentHandler." + request) {
                library.reply(i, reply);
                input.stepFrames(2);
                return true;
            }
        }
        return false;
    }
    // Null while the more panel is closed.
    engine::Node* morePanel() const { return bar->livePanel->getChildByTag(111); }
    // The picture the more button shows.
    std::string morePicture() const {
        auto* button = dynamic_cast<engine::MenuItemSprite*>(bar->liveMoreButton);
        // A button of another type gives an empty name, which fails a comparison instead of
        // crashing.
        return button ? pictureOf(button->getNormalImage()) : std::string();
    }

    FakePomeloLibrary library;
    LocalHttpServer http;
};

TEST_F(LivePanelServerTest, the_room_information_is_asked_for_after_thirty_seconds_without_a_refresh_not_every_second) {
    playInRoom(300000);
    room->id = "r1";
    input.stepFrames(5 * 60);
    EXPECT_EQ(sentCount("getRoomInformation"), 0) << "refreshed just now";

    // A refresh after a spin counts as one.
    room->lastRefreshTime = slots_kelvo::Utils::nowInMilli() - 30000;
    // The stamp was already 30 seconds old, so without this notification the next tick would have
    // asked.
    post("MSG_UPDATE_ROOM_INFO");
    input.stepFrames(2 * 60);
    EXPECT_EQ(sentCount("getRoomInformation"), 0);

    room->lastRefreshTime = slots_kelvo::Utils::nowInMilli() - 30000;
    // The age is looked at on the one-second tick, so one tick is enough to send the request.
    input.stepFrames(61);
    ASSERT_EQ(sentCount("getRoomInformation"), 1);
    // No answer was given, and still the request is not repeated before a new interval is over.
    input.stepFrames(5 * 60);
    EXPECT_EQ(sentCount("getRoomInformation"), 1) << "once per interval";
}

TEST_F(LivePanelServerTest, room_information_updates_the_panel_but_keeps_the_running_countdown) {
    playInRoom(300000);
    room->id = "r1";
    const int32_t left = room->leftTimeToEnd;
    room->lastRefreshTime = slots_kelvo::Utils::nowInMilli() - 30000;
    input.stepFrames(61);
    ASSERT_EQ(sentCount("getRoomInformation"), 1);
    // The reply brings a remaining time of 5000 ms, far from the panel's own, and leaves out the
    // duration, so both rules below can be seen.
    ASSERT_TRUE(answer("getRoomInformation",
                       R"({"code":200,"room":{"id":"r1","prizePool":6000000000,"playerNumber":55,)"
                       R"("leftTimeToEnd":5000},)"
                       R"("users":[{"userId":1,"rank":1,"points":900,"me":true}]})"));
    EXPECT_EQ(room->prizePool, 6000000000LL);
    EXPECT_EQ(bar->livePrizePoolLabel->getString(), slots_kelvo::Utils::toCustomFormatString(6000000000LL));
    EXPECT_EQ(bar->livePlayerCountLabel->getString(), "55");
    // One tick passed in the 61 frames; the reply's 5000 is not taken over.
    EXPECT_EQ(room->leftTimeToEnd, left - 1000) << "the device's countdown goes on";
    EXPECT_EQ(room->duration, 600000) << "a key the reply lacks keeps its value";
    // The reply's users replace the three earlier players instead of being added to them.
    ASSERT_EQ(room->players.size(), 1u);
    EXPECT_TRUE(bar->livePlayerRows.at(0)->isVisible());
    EXPECT_FALSE(bar->livePlayerRows.at(1)->isVisible());

    // A refusal changes nothing.
    room->lastRefreshTime = slots_kelvo::Utils::nowInMilli() - 30000;
    input.stepFrames(61);
    // The refusal carries a room and an empty user list, so it is the code that keeps them from
    // being stored.
    ASSERT_TRUE(answer("getRoomInformation", R"({"code":500,"room":{"id":"r1","prizePool":1},"users":[]})"));
    EXPECT_EQ(room->prizePool, 6000000000LL);
    EXPECT_EQ(room->players.size(), 1u);
}

TEST_F(LivePanelServerTest, the_more_buttons_ask_for_their_list_behind_the_busy_dialog_and_mark_the_one_asked_for) {
    playInRoom(300000);
    bar->showMoreLive();
    ASSERT_NE(morePanel(), nullptr);
    EXPECT_EQ(morePicture(), "bt_close_live_more_nor.png");
    // Cleared so that the next comparison covers just what the button posts.
    posted.clear();
    bar->liveAllPrizesButton->activate();
    EXPECT_EQ(sentCount("getRoomAllPrize"), 1);
    EXPECT_EQ(posted, std::vector<std::string>{"MSG_SHOW_LOADING"});
    // The disabled button marks the list asked for, already before the answer is there.
    EXPECT_FALSE(bar->liveAllPrizesButton->isEnabled());
    EXPECT_TRUE(bar->liveTopButton->isEnabled());
    ASSERT_TRUE(answer("getRoomAllPrize",
                       R"({"code":200,"allPrize":[{"rankStart":1,"rankEnd":1,"prize":6000000000},)"
                       R"({"rankStart":4,"rankEnd":10,"prize":2500}]})"));
    EXPECT_EQ(posted.back(), "MSG_HIDE_LOADING");
    // The list hangs below the more panel under this tag.
    EXPECT_NE(morePanel()->getChildByTag(112), nullptr);

    bar->liveTopButton->activate();
    EXPECT_EQ(sentCount("getRoomTop3"), 1);
    EXPECT_TRUE(bar->liveAllPrizesButton->isEnabled());
    EXPECT_FALSE(bar->liveTopButton->isEnabled());
    // A refusal only takes the busy dialog away.
    posted.clear();
    ASSERT_TRUE(answer("getRoomTop3", R"({"code":500})"));
    EXPECT_EQ(posted, std::vector<std::string>{"MSG_HIDE_LOADING"});
    // The prize list stays on show, while the mark stays on the button last pressed.
    EXPECT_NE(morePanel()->getChildByTag(112), nullptr);
    EXPECT_FALSE(bar->liveTopButton->isEnabled());
}

TEST_F(LivePanelServerTest, the_more_panel_closes_when_the_reels_stop_or_it_collapses_and_a_late_list_shows_nothing) {
    playInRoom(300000);
    const struct {
        const char* name;
        std::function<void()> close;
    } cases[] = {
        {"the reels stopped", [] { post("MSG_HIDE_LIVE_MORE"); }},
        {"the panel collapsed", [this] { bar->collapseLivePanel(); }},
        {"the more button again", [this] { bar->showMoreLive(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The collapse row leaves the panel slid out, so a round begins by bringing it back.
        bar->expandLivePanel();
        input.stepFrames(40);
        bar->showMoreLive();
        // The request goes out while the panel is open and is answered after it has closed.
        bar->liveTopButton->activate();
        c.close();
        EXPECT_EQ(morePanel(), nullptr);
        EXPECT_EQ(bar->liveAllPrizesButton, nullptr);
        EXPECT_EQ(morePicture(), "bt_live_more_nor.png");
        posted.clear();
        // A valid list, so nothing but the closed panel stands in the way of showing it.
        ASSERT_TRUE(answer("getRoomTop3", R"({"code":200,"users":[{"userId":1,"rank":1,"points":5}]})"));
        EXPECT_EQ(posted, std::vector<std::string>{"MSG_HIDE_LOADING"});
        EXPECT_EQ(morePanel(), nullptr);
    }
}

TEST_F(LivePanelServerTest, the_live_lobby_button_leaves_the_machine_for_the_room_list) {
    std::vector<std::string> calls;
    slots_kelvo::shellScreens().leaveMachine = [&calls] { calls.push_back("leaveMachine"); };
    slots_kelvo::shellScreens().tournamentScene = [&calls](bool pushed, int page) -> engine::Scene* {
        // Flags become digits: "0 0" below is a scene that is not pushed, opened at page 0.
        calls.push_back("tournamentScene " + std::to_string(pushed) + " " + std::to_string(page));
        return engine::Scene::create();
    };
    playInRoom(300000);
    bar->showMoreLive();
    engine::MenuItemSprite* lobby = node_search::findButton(morePanel(), "bt_live_nor.png");
    ASSERT_NE(lobby, nullptr);
    lobby->activate();
    // The order counts: the machine is left before the room list's scene is made.
    EXPECT_EQ(calls, (std::vector<std::string>{"leaveMachine", "tournamentScene 0 0"}));
    EXPECT_EQ(morePanel(), nullptr);
    input.stepFrames(2);
}

} // namespace
