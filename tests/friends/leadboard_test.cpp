// The leaderboard: its two pages, its rows, photos, and that it never waits
// for ever.
#include "FriendsFixture.h"

#include "engine/events/EventDispatcher.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/ListView.h"
#include "friends/LeadboardItem.h"
#include "friends/Leadboard.h"
#include "social/PhotoLoaderEvent.h"

#include <chrono>
#include <ostream>

namespace friends_test {

namespace {

using slots_kelvo::LeadboardItem;
using slots_kelvo::Leadboard;

// Ten players ranked 1 to 10, ids 500001 to 500010, levels 60 down to 51;
// the player's own standing is rank 40.
std::string boardReply(bool withMyRank) {
    std::string top;
    for (int i = 1; i <= 10; ++i) {
        // From the second player on, a comma goes in front, so the list stays valid JSON. For i =
        // 4 the entry has id 500004, level 57 and rank 4.
        top += (i > 1 ? "," : "") + std::string(R"({"facebookId":")") + std::to_string(500000 + i) +
               R"(","level":)" + std::to_string(61 - i) + R"(,"rank":)" + std::to_string(i) +
               R"(,"facebookName":"P)" + std::to_string(i) + R"("})";
    }
    // The id is the one SetUp saves as the player's own, and rank 40 lies outside the ten listed,
    // so this row can't be mistaken for one of them.
    const std::string mine = R"(,"myRank":[{"facebookId":"100004219876543","level":14,"rank":40,"facebookName":"Me"}])";
    // Without the standing the myRank key is left out altogether, not sent as an empty list.
    return R"({"code":200,"topList":[)" + top + "]" + (withMyRank ? mine : "") + "}";
}

// The scores are deliberately out of order, 33 before 41, so a page that sorted them would differ
// from one that keeps the order of the reply.
const char* const kFourScores = R"({"data":[
    {"user":{"id":"600001","name":"Ana"},"score":33},{"user":{"id":"600002","name":"Ben"},"score":41},
    {"user":{"id":"600003","name":"Cid"},"score":12},{"user":{"id":"600004","name":"Dee"},"score":7}]})";

// The fixture holds its own reference to the board, so tests can still read its fields after it
// has left the scene.
class LeaderboardTest : public FriendsFixture {
public:
    void SetUp() override {
        // The base set-up comes first because controller belongs to the fixture.
        FriendsFixture::SetUp();
        // The player's own social id, as the binding stored it.
        controller->saveFacebookId("100004219876543");
    }
    // Leaves the leaderboard waiting for its reply: the caller then answers getLeaderBoard. A
    // session that matters to the test has to be opened before this call.
    Leadboard* open() {
        board = Leadboard::create();
        EXPECT_NE(board, nullptr);
        // Closing takes the board off its parent, which drops the parent's reference. This one
        // keeps the pointer valid for the checks that follow and is given back in TearDown.
        board->retain();
        lobbyLayer->addChild(board, 16);
        frames(2);
        return board;
    }
    void TearDown() override {
        // A test that never called open() has no board to release. The release comes before the
        // base class takes down what the board was running in.
        if (board) {
            board->release();
        }
        FriendsFixture::TearDown();
    }
    static std::vector<LeadboardItem*> rows(engine::ListView* list) {
        std::vector<LeadboardItem*> found;
        for (engine::Widget* item : list->getItems()) {
            // An item of another type becomes a null entry instead of being skipped, so indexes
            // here match positions in the list. The spacer is a LeadboardItem too and takes an
            // index.
            found.push_back(dynamic_cast<LeadboardItem*>(item));
        }
        return found;
    }
    // The background is null until the pages are built, so its absence stands for the spinner.
    bool spinning() const { return !board->pageBackground; }
    // The built dialog has popped in: its buttons are where they stay.
    void grown() { seconds(0.5f); }

    Leadboard* board = nullptr;
};

TEST_F(LeaderboardTest, the_global_page_lists_the_top_then_a_spacer_and_the_players_own_row) {
    open();
    answerLast("getLeaderBoard", boardReply(true));
    ASSERT_FALSE(spinning());
    EXPECT_TRUE(board->globalListView->isVisible());
    EXPECT_FALSE(board->friendsListView->isVisible());
    EXPECT_EQ(board->globalListView->getContentSize(), engine::Size(1200, 590));
    const std::vector<LeadboardItem*> shown = rows(board->globalListView);
    // Ten top players, one spacer and the player's own row make twelve: indexes 0 to 9, 10 and 11.
    ASSERT_EQ(shown.size(), 12u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i]->getPeopleId(), std::to_string(500001 + i));
        EXPECT_EQ(shown[i]->getLevelLabel()->getString(), std::to_string(60 - i));
        EXPECT_EQ(shown[i]->getOwnRowMark(), nullptr);
        // Medals for the first three, the number from the fourth.
        EXPECT_EQ(shown[i]->getRankBadge() != nullptr, i < 3);
        // A row with no rank label counts as an empty text, so medal rows pass without one. Index
        // 3 is the first with a number, "4".
        EXPECT_EQ(shown[i]->getRankLabel() ? shown[i]->getRankLabel()->getString() : "", i < 3 ? "" : std::to_string(i + 1));
    }
    EXPECT_EQ(shown[0]->getRankBadge()->getPictureName(), "ic_leaderboard_rank1.png");
    EXPECT_EQ(shown[2]->getRankBadge()->getPictureName(), "ic_leaderboard_rank3.png");
    EXPECT_EQ(shown[10]->getPeopleId(), "");
    // The spacer is told from a player's row by both its empty id and its lack of children.
    EXPECT_TRUE(shown[10]->getChildren().empty()) << "the spacer row shows something";
    EXPECT_NE(shown[11]->getOwnRowMark(), nullptr);
    EXPECT_EQ(shown[11]->getRankLabel()->getString(), "40");
    EXPECT_EQ(shown[11]->getNameLabel()->getString(), "Me");
}

TEST_F(LeaderboardTest, without_its_own_standing_the_reply_gives_no_spacer) {
    open();
    answerLast("getLeaderBoard", boardReply(false));
    // Both the spacer and the own row depend on myRank, so twelve rows become ten.
    EXPECT_EQ(rows(board->globalListView).size(), 10u);
}

TEST_F(LeaderboardTest, the_friends_page_ranks_the_scores_as_they_came_and_switching_adds_no_rows) {
    // The permission has to be there before the board opens, otherwise the friends' scores are not
    // fetched and one reply is enough to build the pages.
    openSession({"publish_actions"});
    open();
    answerLast("getLeaderBoard", boardReply(true));
    EXPECT_TRUE(spinning()) << "built before the friends' scores came";
    // This is the second of the two replies the pages wait for. Once it is in, both lists can be
    // looked at.
    answerGraph("700100200/scores", kFourScores);
    ASSERT_FALSE(spinning());
    // A tap aims at where a button is now, so it has to wait until the pop-in has stopped moving
    // the tabs.
    grown();
    tap(board->friendsTab);
    EXPECT_TRUE(board->friendsListView->isVisible());
    EXPECT_FALSE(board->globalListView->isVisible());
    EXPECT_EQ(board->pageBackground->getPictureName(), "bg_leaderboard_friends.png");
    const std::vector<LeadboardItem*> shown = rows(board->friendsListView);
    ASSERT_EQ(shown.size(), 4u);
    const char* const names[] = {"Ana", "Ben", "Cid", "Dee"};
    const char* const levels[] = {"33", "41", "12", "7"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(shown[i]->getNameLabel()->getString(), names[i]);
        EXPECT_EQ(shown[i]->getLevelLabel()->getString(), levels[i]);
    }
    // Cid has a medal with a score of 12 although Ben has 41: the rank is the position in the
    // reply, not a comparison of scores.
    EXPECT_NE(shown[2]->getRankBadge(), nullptr);
    EXPECT_EQ(shown[3]->getRankLabel()->getString(), "4");
    // Going back and forth shows each page again. A page that appended its rows on each showing
    // would now hold 8 or 24 instead of 4 and 12.
    tap(board->globalTab);
    tap(board->friendsTab);
    EXPECT_EQ(rows(board->friendsListView).size(), 4u);
    EXPECT_EQ(rows(board->globalListView).size(), 12u);
}

TEST_F(LeaderboardTest, the_friends_tab_without_the_permission_closes_and_asks_for_it) {
    openSession({"user_friends"});
    open();
    answerLast("getLeaderBoard", boardReply(true));
    EXPECT_TRUE(traced({"graph"}).empty()) << "scores fetched without the permission";
    grown();
    // Clearing the trace here leaves only what the tap causes, so the permission request below
    // can't come from the login.
    trace.clear();
    tap(board->friendsTab);
    // The board is off the scene but still alive through the fixture's reference, which is what
    // makes this and the list check below possible.
    EXPECT_EQ(board->getParent(), nullptr);
    EXPECT_EQ(traced({"session"}), std::vector<std::string>{"session publish publish_actions"});
    EXPECT_TRUE(board->friendsListView->getItems().empty());
}

// One way for the replies to fail or stay away. The stall runs after the board has opened and has
// to bring it to the point where it should stop waiting.
struct StallCase {
    const char* name;
    bool mayPublish; // the session may publish: the friends' scores are fetched
    std::function<void(LeaderboardTest&)> stall;
    // The rows expected afterwards: 0 when no top list came, 10 when it came without the player's
    // standing.
    size_t globalRows;
};

// Lets a failure message print the case by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const StallCase& c) { return out << c.name; }

// The parameter comes in through WithParamInterface because the fixture is already a test class;
// TestWithParam would add a second Test base.
class LeaderboardStall : public LeaderboardTest, public ::testing::WithParamInterface<StallCase> {};

const StallCase kStalls[] = {
    {"a_refused_leaderboard_shows_the_pages_empty", false,
     [](LeaderboardTest& t) { t.answerLast("getLeaderBoard", R"({"code":500,"errMsg":"down"})"); }, 0},
    {"a_leaderboard_never_answered_gives_up_after_its_wait", false,
     [](LeaderboardTest& t) { t.seconds(Leadboard::REPLY_WAIT_SECONDS + 0.5f); }, 0},
    {"a_score_fetch_dropped_for_another_still_running_shows_what_came", true,
     [](LeaderboardTest& t) {
         // Another screen's fetch is still running when the leaderboard asks.
         vorn::facebook::Facebook::getInstance()->fetchScores(nullptr);
         t.answerLast("getLeaderBoard", boardReply(false));
         // An empty score list is a valid reply. It must end the wait without costing the global
         // page its ten rows.
         t.answerGraph("700100200/scores", R"({"data":[]})");
     },
     10},
    {"scores_never_answered_give_up_after_the_wait", true,
     [](LeaderboardTest& t) {
         t.answerLast("getLeaderBoard", boardReply(false));
         // Only the scores are outstanding here. The two frames run by open() and the two after
         // the stall come on top of this wait.
         t.seconds(Leadboard::REPLY_WAIT_SECONDS);
     },
     10},
};

TEST_P(LeaderboardStall, ends_its_spinner) {
    const StallCase& c = GetParam();
    // Cases without the permission wait for the leaderboard reply alone, which keeps the two waits
    // apart.
    if (c.mayPublish) {
        openSession({"publish_actions"});
    }
    open();
    c.stall(*this);
    // Gives the board time to build its pages after the last reply or timeout.
    frames(2);
    ASSERT_FALSE(spinning()) << "the leaderboard still waits";
    EXPECT_TRUE(board->globalListView->isVisible());
    EXPECT_EQ(rows(board->globalListView).size(), c.globalRows);
}

INSTANTIATE_TEST_SUITE_P(Leaderboard, LeaderboardStall, ::testing::ValuesIn(kStalls),
                         [](const ::testing::TestParamInfo<StallCase>& info) { return info.param.name; });

TEST_F(LeaderboardTest, a_photo_that_arrives_updates_the_rows_of_the_shown_page_only) {
    openSession({"publish_actions"});
    open();
    answerLast("getLeaderBoard", boardReply(false));
    answerGraph("700100200/scores", R"({"data":[{"user":{"id":"600001","name":"Ana"},"score":33}]})");
    grown();
    // The friends page is shown once and then left, so its row exists but is hidden when the
    // photos arrive.
    tap(board->friendsTab);
    tap(board->globalTab);
    const LeadboardItem* global = rows(board->globalListView)[0];
    const LeadboardItem* friendRow = rows(board->friendsListView)[0];
    // Both photos are stored before the events go out, because an event carries only the id and
    // the picture has to be there when a row reacts.
    storePhoto("500001", 200);
    storePhoto("600001", 200);
    for (const char* uid : {"500001", "600001"}) {
        vorn::facebook::PhotoLoaderEvent arrived(vorn::facebook::PhotoLoaderLoadedNotification, uid);
        engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&arrived);
    }
    // A 200 pixel photo at scale 0.5 spans 100. The 0.78125 below is 100 / 128, the scale for a
    // picture 128 wide, so the hidden row still has its earlier picture.
    EXPECT_FLOAT_EQ(global->getAvatarSprite()->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(friendRow->getAvatarSprite()->getScale(), 0.78125f) << "a hidden row took its photo";
}

TEST_F(LeaderboardTest, ids_from_the_server_reach_the_picture_loader_only_when_they_are_digits) {
    // The address has to point at the local server before the board opens, since the rows ask for
    // their pictures once the reply is in.
    vorn::facebook::PhotoLoader::setPictureBaseAddress(http.url("/pictures/"));
    const size_t before = http.requests().size();
    open();
    answerLast("getLeaderBoard",
               R"({"code":200,"topList":[{"facebookId":"../../x","level":3,"rank":1,"facebookName":"X"},)"
               R"({"facebookId":"500002","level":2,"rank":2,"facebookName":"Y"}]})");
    ASSERT_FALSE(spinning());
    engine::Sprite* shownFirst = rows(board->globalListView)[0]->getAvatarSprite();
    EXPECT_EQ(shownFirst->getPictureName(), "ic_fb_default.png");
    // The login went through the same server; the refused id was asked for first.
    ASSERT_TRUE(http.waitForRequests(before + 1, std::chrono::seconds(10)));
    std::vector<std::string> asked;
    for (const LocalHttpServer::Request& request : http.requests()) {
        // rfind with start 0 can match only at the beginning, so this keeps the paths that start
        // with /pictures/ and drops the login's requests.
        if (request.path.rfind("/pictures/", 0) == 0) {
            asked.push_back(request.path);
        }
    }
    // Comparing the whole list proves both halves: the numeric id was fetched once, and the other
    // id produced no request.
    EXPECT_EQ(asked, std::vector<std::string>{"/pictures/500002/picture?width=128&height=128"});
}

TEST_F(LeaderboardTest, leaving_drops_its_pictures_from_the_texture_cache_and_its_rows) {
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    const char* const own[] = {"bg_leaderboard_global.png", "bt_leaderboard_global.png",
                               "bt_leaderboard_friends.png", "bt_invite_friends_nor.png",
                               "bt_invite_friends_hl.png", "ic_leaderboard_rank1.png",
                               "ic_leaderboard_rank2.png", "ic_leaderboard_rank3.png",
                               "ic_leaderboard_selected_table.png"};
    // The pictures are put into the cache by hand, so a null afterwards means they were removed
    // and not that they were never loaded.
    for (const char* name : own) {
        cache->addTexture(name, engine::Texture2D::create(name, engine::Size(8, 8)));
    }
    // The control: a lobby picture that has to survive, so emptying the whole cache would fail the
    // test.
    cache->addTexture("bg_lobby.jpg", engine::Texture2D::create("bg_lobby.jpg", engine::Size(8, 8)));
    open();
    answerLast("getLeaderBoard", boardReply(true));
    grown();
    tap(button(board, "bt_dlg_close_nor.png"));
    EXPECT_EQ(board->getParent(), nullptr);
    for (const char* name : own) {
        EXPECT_EQ(cache->getTextureForKey(name), nullptr) << name;
    }
    EXPECT_NE(cache->getTextureForKey("bg_lobby.jpg"), nullptr) << "a picture of another screen went";
    EXPECT_TRUE(board->globalListView->getItems().empty());
}

TEST_F(LeaderboardTest, friends_scores_that_come_after_it_closed_reach_nobody) {
    openSession({"publish_actions"});
    open();
    answerLast("getLeaderBoard", boardReply(true));
    // The board closes between the two replies, with the score fetch still under way. Its callback
    // then finds a board that is alive but no longer in the scene.
    board->exit(false);
    frames(2);
    ASSERT_EQ(board->getParent(), nullptr);
    answerGraph("700100200/scores", kFourScores);
    EXPECT_TRUE(spinning()) << "a closed leaderboard built its pages";
    EXPECT_TRUE(board->friendsEntries.empty());
}

} // namespace

} // namespace friends_test
