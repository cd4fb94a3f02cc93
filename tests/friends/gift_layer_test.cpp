// The gifts dialog: how it opens, its two pages, collecting gifts and
// sending them back.
#include "FriendsFixture.h"

#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "friends/GiftItemLayout.h"
#include "friends/GiftLayer.h"
#include "friends/PeopleLayer.h"

#include <algorithm>
#include <ostream>

namespace friends_test {

namespace {

using slots_kelvo::GiftItemLayout;
using slots_kelvo::GiftLayer;

// A successful reply with an empty user record. Tests that need a certain level replace it before
// they open the dialog.
const char* const kNoUserChange = R"({"code":200,"user":{}})";
// Where the lobby keeps its gifts dialog.
constexpr int kGiftsDialogTag = 1000016;

// Starts each test with no gifts, no system gift due and no friends gifted lately. A test changes
// what it needs before calling open(), because the dialog asks for its data while opening.
class GiftLayerTest : public FriendsFixture {
public:
    void SetUp() override {
        FriendsFixture::SetUp();
        giveGifts("[]");
        systemGiftDue(false);
        answers["getUserInformation"] = kNoUserChange;
        answers["getGiftedFacebookIds"] = R"({"code":200,"facebookIds":[]})";
    }

    // The dialog on the lobby's scene; with a session, the friend fetch
    // answered with `friends` friends.
    GiftLayer* open(bool sendPage = false, int friends = 0) {
        GiftLayer* dialog = GiftLayer::create(sendPage);
        EXPECT_NE(dialog, nullptr);
        scene->addChild(dialog, 16, kGiftsDialogTag);
        frames(3);
        // The friend request goes out only with a session, so a test that wants friends calls
        // openSession first. The frames above give the dialog time to get past its server replies
        // and issue that request before it is answered.
        if (vorn::facebook::Session::getActiveSession()) {
            answerGraph("me/friends", friendsJson(friends));
            frames(2);
        }
        seconds(0.5f);
        return dialog;
    }
    // Reads the parent pointer, so the node must still be alive. Tests that close the dialog
    // retain it first.
    bool inScene(engine::Node* node) const { return node->getParent() == scene; }
    // A null item counts as disabled, so the caller need not check whether the send page made that
    // item.
    static bool isEnabled(engine::MenuItemImage* item) { return item && item->isEnabled(); }
};

// --- Opening ----------------------------------------------------------------

struct OpeningCase {
    // Becomes the end of the test's name, where googletest accepts only letters, digits and
    // underscores, and must differ from case to case.
    const char* name;
    bool session;
    std::string playerReply;
    // Matters only with a session: without one, getGiftedFacebookIds is not among the expected
    // requests.
    std::string giftedReply;
    std::vector<std::string> expected;
    // The ids left in friendList, written in ascending order because the test sorts what it finds
    // before comparing.
    std::vector<std::string> offered;
};

// googletest prints a parameter with this operator, so a failure shows the case's name instead of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const OpeningCase& c) { return out << c.name; }

// The base already is a googletest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class GiftOpening : public GiftLayerTest, public ::testing::WithParamInterface<OpeningCase> {};

// The four friends are 200000 to 200003. In the second case the reply names 200001 as a string and
// 200003 as a bare number, and both forms must be matched, which leaves 200000 and 200002. In the
// third, a refused reply excludes nobody and does not stop the sequence.
const OpeningCase kOpenings[] = {
    {"without_a_session_the_pages_come_after_the_player_record",
     false,
     kNoUserChange,
     "",
     {"send getUserInformation {}"},
     {}},
    {"with_a_session_the_friends_gifted_lately_are_left_out",
     true,
     kNoUserChange,
     R"({"code":200,"facebookIds":["200001",200003]})",
     {"send getUserInformation {}", "send getGiftedFacebookIds {}", "graph me/friends"},
     {"200000", "200002"}},
    {"refused_replies_still_lead_on_to_the_friends",
     true,
     R"({"code":500,"errMsg":"down"})",
     R"({"code":500,"errMsg":"down"})",
     {"send getUserInformation {}", "send getGiftedFacebookIds {}", "graph me/friends"},
     {"200000", "200001", "200002", "200003"}},
};

TEST_P(GiftOpening, builds_its_pages_once_the_replies_are_in) {
    const OpeningCase& c = GetParam();
    if (c.session) {
        openSession({});
    }
    // Both replies are in place before open() creates the dialog, so its first requests already
    // meet the answers of this case.
    answers["getUserInformation"] = c.playerReply;
    answers["getGiftedFacebookIds"] = c.giftedReply;
    GiftLayer* dialog = open(false, 4);
    EXPECT_EQ(traced({"send", "graph"}), c.expected);
    std::vector<std::string> offered;
    for (slots_kelvo::People* people : dialog->friendList) {
        offered.push_back(people->uid);
    }
    // The social library keeps its friends in no particular order.
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, c.offered);
    // The pointer is tested first because collectPageLayout stays null until the pages are built.
    EXPECT_TRUE(dialog->collectPageLayout && dialog->collectPageLayout->isVisible()) << "the pages were not built";
}

// The lambda uses the case's name in place of the default index, so a single case can be picked by
// name with a test filter.
INSTANTIATE_TEST_SUITE_P(Gifts, GiftOpening, ::testing::ValuesIn(kOpenings),
                         [](const ::testing::TestParamInfo<OpeningCase>& info) { return info.param.name; });

TEST_F(GiftLayerTest, waits_behind_its_spinner_until_the_friends_arrive) {
    openSession({});
    GiftLayer* dialog = GiftLayer::create(false);
    // The dialog is added by hand because open() would answer the friend request, and this test
    // has to look at the time before that.
    scene->addChild(dialog, 16);
    frames(10);
    EXPECT_EQ(dialog->collectPageLayout, nullptr) << "built before the friends arrived";
    // The last argument makes the fetch fail. The body still lists one friend, so hasFriends
    // staying false shows that the body of a failed reply is not used.
    answerGraph("me/friends", friendsJson(1), 7);
    frames(2);
    EXPECT_NE(dialog->collectPageLayout, nullptr) << "a failed fetch must still build the pages";
    EXPECT_FALSE(dialog->hasFriends);
}

TEST_F(GiftLayerTest, the_first_fifty_friends_are_chosen_for_the_picker) {
    openSession({});
    GiftLayer* dialog = open(false, 70);
    // Stops the test here if the count is wrong, since the loop below reads 70 entries by index.
    ASSERT_EQ(dialog->friendList.size(), 70u);
    for (size_t i = 0; i < 70; ++i) {
        // Entries 0 to 49 are chosen and 50 to 69 are not. The check goes by place in friendList
        // and not by id, as the order of the friends is not fixed.
        EXPECT_EQ(dialog->friendList.at(i)->chosen, i < 50) << i;
    }
}

// --- The collect page -------------------------------------------------------

TEST_F(GiftLayerTest, nothing_to_collect_offers_to_send_a_gift_or_invite) {
    GiftLayer* dialog = open();
    EXPECT_FALSE(dialog->giftRowList->isVisible());
    ASSERT_NE(dialog->emptyGiftLayout, nullptr);
    EXPECT_NE(node_search::findPicture(dialog->emptyGiftLayout, "ic_empty_gift.png"), nullptr);

    tap(button(dialog->emptyGiftLayout, "bt_invite_friends_nor.png"));
    // The filter limits the request to people who do not have the app yet, and the data carries
    // kind 0 where a gift would carry its own kind.
    EXPECT_EQ(traced({"dialog"}), std::vector<std::string>{
                                      "dialog apprequests data={\"_t\":0} filters=app_non_users "
                                      "message=Slots Kelvo, great game, john me!!!"});

    tap(button(dialog->emptyGiftLayout, "bt_send_gift_nor.png"));
    ASSERT_NE(dialog->sendPageLayout, nullptr);
    EXPECT_TRUE(dialog->sendPageLayout->isVisible());
    EXPECT_FALSE(dialog->collectPageLayout->isVisible());
    // The visible tab is the one that leads to the other page: on the send page collectTab shows
    // and sendTab is hidden.
    EXPECT_TRUE(dialog->collectTab->isVisible());
    EXPECT_FALSE(dialog->sendTab->isVisible());
}

TEST_F(GiftLayerTest, the_system_gift_alone_is_one_row_that_the_server_credits) {
    // Set before open(), because the dialog makes its rows while opening.
    systemGiftDue(true);
    GiftLayer* dialog = open();
    const std::vector<GiftItemLayout*> rows = dialog->rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->getSenderAvatar()->getPictureName(), "ic_rova.png");
    EXPECT_FALSE(rows[0]->getGiftBackButton()->isVisible());
    EXPECT_EQ(rows[0]->getSenderNameLabel()->getString(), "Rova");
    EXPECT_EQ(rows[0]->getGiftDescLabel()->getString(), "Send you 250 coins");

    trace.clear();
    tap(rows[0]->getCollectButton());
    // The reply carries the new balance and not the amount won. 1250250 here and 1250100 for the
    // 100-coin gift further down both fit a balance of 1250000 before collecting.
    answerLast("collectSystemGift", R"({"code":200,"coins":1250250,"presentGiftLeftTime":86400000})");
    // The whole trace is compared, so the order counts too: the request first, then the analytics
    // entry, the coin change and the notice about the gift list.
    EXPECT_EQ(trace, (std::vector<std::string>{"send collectSystemGift {\"coinChange\":250}",
                                               "analytics collect_gift systemgift", "post MSG_UPDATE_SHOWING_COIN 250",
                                               "post MSG_ON_GIFT_LOADED"}));
    EXPECT_FALSE(rows[0]->getCollectButton()->isEnabled());
    EXPECT_FALSE(controller->hasSystemGift());
}

// Coins and spins have no column because both are expected to be enabled at each level tried.
struct LevelCase {
    int level;
    bool bomb;
    bool wild;
    bool boost5;
};

TEST_F(GiftLayerTest, the_spell_gifts_open_with_the_players_level) {
    // One kind opens at each of 10, 15 and 20, the same limits the rows use for their gift-back
    // button; level 9 lies just below the first.
    const LevelCase cases[] = {{9, false, false, false}, {10, true, false, false}, {15, true, true, false},
                               {20, true, true, true}};
    openSession({});
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.level);
        // The level comes in through the server's reply and not through me(), so the send page has
        // to be built after the player record has arrived to get it right.
        answers["getUserInformation"] = R"({"code":200,"user":{"xpLevel":)" + std::to_string(c.level) + "}}";
        GiftLayer* dialog = open(true, 2);
        ASSERT_NE(dialog->sendPageLayout, nullptr);
        EXPECT_TRUE(isEnabled(dialog->coinGiftItem));
        EXPECT_TRUE(isEnabled(dialog->spinsGiftItem));
        EXPECT_EQ(isEnabled(dialog->bombGiftItem), c.bomb);
        EXPECT_EQ(isEnabled(dialog->wildGiftItem), c.wild);
        EXPECT_EQ(isEnabled(dialog->boost5GiftItem), c.boost5);
        // Takes this dialog away before the next level opens its own.
        dialog->exit(false);
        frames(1);
    }
}

TEST_F(GiftLayerTest, a_coin_gift_is_credited_once_by_its_whole_id_and_a_spell_gift_moves_no_coins) {
    // The second id is the first one's low 32 bits: only the whole id names a gift.
    giveGifts(R"([{"id":5000000001,"objType":10001,"objCount":100,"senderFacebookId":"300001","senderFacebookName":"Ada"},
                 {"id":705032705,"objType":10002,"objCount":1,"senderFacebookId":"300002","senderFacebookName":"Bo"}])");
    GiftLayer* dialog = open();
    const std::vector<GiftItemLayout*> rows = dialog->rows();
    ASSERT_EQ(rows.size(), 2u);
    // Kept from before the collect, to prove later that the row still holds the same object once
    // the controller has dropped it from its list.
    Gift* coinGift = rows[0]->getGift();

    trace.clear();
    tap(rows[0]->getCollectButton());
    // The second tap comes before the server has answered. The trace below holds a single request,
    // so the row must refuse it while the first is pending.
    tap(rows[0]->getCollectButton());
    answerLast("collectGift", R"({"code":200,"giftId":5000000001,"coins":1250100})");
    EXPECT_EQ(trace, (std::vector<std::string>{"send collectGift {\"giftId\":5000000001}",
                                               "analytics collect_gift coin", "post MSG_UPDATE_SHOWING_COIN 100",
                                               "post MSG_ON_GIFT_LOADED"}));
    EXPECT_FALSE(rows[0]->getCollectButton()->isEnabled());
    EXPECT_TRUE(rows[1]->getCollectButton()->isEnabled());
    ASSERT_EQ(controller->getGifts().size(), 1u);
    // 5000000001 minus 4294967296 is 705032705, so ids cut to 32 bits would be equal and the wrong
    // gift could be removed or the wrong row marked.
    EXPECT_EQ(controller->getGifts().at(0)->id, 705032705);
    EXPECT_EQ(rows[0]->getGift(), coinGift) << "the collected row lost its gift";

    trace.clear();
    tap(rows[1]->getCollectButton());
    // The reply gives the new number of bombs, which replaces the player's count; nothing about
    // coins is in it, so no coin change may be posted.
    answerLast("collectGift", R"({"code":200,"giftId":705032705,"bomb":6})");
    EXPECT_EQ(traced({"send", "post MSG_UPDATE"}), std::vector<std::string>{"send collectGift {\"giftId\":705032705}"});
    EXPECT_EQ(me()->bomb, 6);
    EXPECT_FALSE(rows[1]->getCollectButton()->isEnabled());
}

TEST_F(GiftLayerTest, a_refused_collect_shows_the_dialog_again_and_collects_nothing) {
    giveGifts(R"([{"id":81,"objType":10001,"objCount":100,"senderFacebookId":"300001"}])");
    GiftLayer* dialog = open();
    tap(dialog->rows()[0]->getCollectButton());
    // A code other than 200 leaves both sides as they were: the button works again and the gift
    // stays in the controller's list.
    answerLast("collectGift", R"({"code":505,"errMsg":"no such gift"})");
    EXPECT_TRUE(dialog->rows()[0]->getCollectButton()->isEnabled());
    EXPECT_EQ(controller->getGifts().size(), 1u);
    EXPECT_TRUE(traced({"post MSG_UPDATE"}).empty());
    // Drops the first request from the trace, so the one found below can only come from the second
    // tap.
    trace.clear();
    tap(dialog->rows()[0]->getCollectButton());
    EXPECT_EQ(traced({"send"}), std::vector<std::string>{"send collectGift {\"giftId\":81}"}) << "cannot try again";
}

TEST_F(GiftLayerTest, a_free_spin_gift_goes_to_the_lobby_and_the_dialog_closes) {
    giveGifts(R"([{"id":77,"objType":10000,"objCount":5,"senderFacebookId":"300001"}])");
    GiftLayer* dialog = open();
    // Collecting takes the dialog off the scene, which could free it. The extra hold keeps it
    // valid for inScene() and is given back at the end.
    dialog->retain();
    trace.clear();
    tap(dialog->rows()[0]->getCollectButton());
    EXPECT_FALSE(inScene(dialog));
    // There is no "send" entry here: a free-spin gift is handed on with its id and count, 77 and
    // 5, and the dialog itself does not ask the server to collect it.
    EXPECT_EQ(trace, (std::vector<std::string>{"free spins 77 5", "post MSG_SHOW_FB_DLG 1", "video giftdlg",
                                               "analytics collect_gift freespin"}));
    dialog->release();
}

TEST_F(GiftLayerTest, a_gift_back_marks_every_row_of_that_sender_once_the_server_knows) {
    openSession({});
    giveGifts(R"([{"id":1,"objType":10001,"objCount":100,"senderFacebookId":"300001","senderFacebookName":"Ada"},
                 {"id":2,"objType":10002,"objCount":1,"senderFacebookId":"300002","senderFacebookName":"Bo"},
                 {"id":3,"objType":10000,"objCount":5,"senderFacebookId":"300001","senderFacebookName":"Ada"}])");
    GiftLayer* dialog = open(false, 1);
    const std::vector<GiftItemLayout*> rows = dialog->rows();
    ASSERT_EQ(rows.size(), 3u);

    trace.clear();
    tap(rows[0]->getGiftBackButton());
    // This is the full trace after the tap, so the server has not been told anything yet. The
    // request holds the kind and the count of the gift received, here 10001 and 100, with the
    // count as a string.
    EXPECT_EQ(trace, std::vector<std::string>{"dialog apprequests to=300001 data={\"_t\":10001,\"count\":\"100\"} "
                                              "message=Send you 100 coins object_id=418207802197584 "
                                              "action_type=send"});
    // Code 0 means the request was sent. Only then does the dialog report the sender's id to the
    // server, and the rows are checked after that reply.
    completeLastDialog(0);
    answerLast("appendGiftedFacebookIds", R"({"code":200,"appendFacebookIds":["300001"]})");
    EXPECT_EQ(traced({"send", "analytics"}),
              (std::vector<std::string>{"send appendGiftedFacebookIds {\"appendFacebookIds\":[\"300001\"]}",
                                        "analytics send_gift coin"}));
    EXPECT_FALSE(rows[0]->getGiftBackButton()->isEnabled());
    EXPECT_TRUE(rows[1]->getGiftBackButton()->isEnabled());
    // Rows 0 and 2 hold different gifts, but both come from 300001, so one gift back settles both.
    // Row 1 comes from 300002 and stays open.
    EXPECT_FALSE(rows[2]->getGiftBackButton()->isEnabled());
    EXPECT_TRUE(rows[0]->getCollectButton()->isEnabled()) << "giving back collects nothing";
}

TEST_F(GiftLayerTest, a_cancelled_gift_back_tells_the_server_nothing) {
    openSession({});
    giveGifts(R"([{"id":1,"objType":10001,"objCount":100,"senderFacebookId":"300001"}])");
    GiftLayer* dialog = open(false, 1);
    tap(dialog->rows()[0]->getGiftBackButton());
    // Cleared after the tap, so that what remains was caused by the way the request dialog ended.
    trace.clear();
    // A code other than 0 stands for a request that was not sent, so the sender must not be
    // recorded as gifted and the button stays usable.
    completeLastDialog(4201);
    EXPECT_TRUE(traced({"send", "analytics"}).empty());
    EXPECT_TRUE(dialog->rows()[0]->getGiftBackButton()->isEnabled());
}

// --- The send page ----------------------------------------------------------

TEST_F(GiftLayerTest, a_gift_kind_opens_the_picker_on_that_gift_in_place_of_the_dialog) {
    openSession({});
    GiftLayer* dialog = open(true, 3);
    tap(dialog->bombGiftItem);
    slots_kelvo::PeopleLayer* picker = nullptr;
    // The picker is looked for among the scene's children because it is placed beside the dialog,
    // not inside it. The loop keeps the first match.
    for (engine::Node* child : scene->getChildren()) {
        picker = picker ? picker : dynamic_cast<slots_kelvo::PeopleLayer*>(child);
    }
    ASSERT_NE(picker, nullptr);
    // The dialog is hidden and not removed, so that leaving the picker with exit(true) can show it
    // again.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(picker->giftToSend->objType, 10002);
    EXPECT_EQ(picker->giftToSend->objCount, 1);
    EXPECT_EQ(picker->giftToSend->desc, "Send you 1 bomb(s)");
    // The object id depends on the kind, so the picker's gift must carry the one the controller
    // gives for 10002.
    EXPECT_EQ(picker->giftToSend->objectId, controller->getGiftObjectId(10002));
    picker->exit(true);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(GiftLayerTest, without_friends_a_gift_kind_invites_instead) {
    openSession({});
    // There is a session but an empty friend list, so the gift items exist and can be tapped,
    // unlike on the page shown without a session.
    GiftLayer* dialog = open(true, 0);
    trace.clear();
    tap(dialog->coinGiftItem);
    EXPECT_EQ(traced({"dialog"}), std::vector<std::string>{
                                      "dialog apprequests data={\"_t\":0} filters=app_non_users "
                                      "message=Slots Kelvo, great game, john me!!!"});
    // An invitation opens no picker, so the dialog has no reason to hide.
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(GiftLayerTest, without_a_session_the_send_page_offers_to_connect) {
    GiftLayer* dialog = open(true);
    // Without a session the gift items are never made, so code that touches them must allow for
    // null.
    EXPECT_EQ(dialog->coinGiftItem, nullptr);
    EXPECT_NE(node_search::findPicture(dialog->sendPageLayout, "ic_logintosend.png"), nullptr);
    dialog->retain();
    trace.clear();
    tap(button(dialog->sendPageLayout, "bt_fb_connect_nor.png"));
    EXPECT_FALSE(inScene(dialog));
    // Connecting closes the dialog without the MSG_SHOW_FB_DLG post that the close button causes.
    EXPECT_EQ(trace, (std::vector<std::string>{"post MSG_LOGIN", "video giftdlg"}));
    dialog->release();
}

TEST_F(GiftLayerTest, leaving_asks_for_the_tip_unless_the_player_chose_to_invite) {
    for (bool invited : {false, true}) {
        SCOPED_TRACE(invited);
        GiftLayer* dialog = open();
        if (invited) {
            tap(button(dialog, "bt_invite_nor.png"));
        }
        // Cleared after the invitation, so the comparison covers the closing alone.
        trace.clear();
        tap(button(dialog, "bt_dlg_close_nor.png"));
        const std::vector<std::string> tip{"post MSG_SHOW_FB_DLG 1", "video giftdlg"};
        const std::vector<std::string> video{"video giftdlg"};
        // Closing brings the video entry in both cases. The tip comes before it, and is left out
        // once the player has tapped invite in this dialog.
        EXPECT_EQ(traced({"post", "video"}), invited ? video : tip);
    }
}

} // namespace

} // namespace friends_test
