// The lobby's arrivals as event-order traces: one row a scenario.
#include "LobbyFixture.h"

#include <functional>
#include <ostream>

namespace lobby_test {

namespace {

using slots_kelvo::PendingAction;

const std::string kNoAds = R"({"ads":[],"code":200})";
const std::string kTournamentCount = R"({"code":200,"count":0})";
const std::string kSendListAdsAtLaunch = R"(send listAds {"display":0})";
// The display number tells the arrivals apart: 1 for a lobby entered from a machine, 0 for the
// first one.
const std::string kSendListAdsBack = R"(send listAds {"display":1})";
const std::string kSendBadge = "send getUnclaimedTournamentHistoryCount {}";

// One scenario: given prepares the stored state and the answers before the lobby exists, then
// drives it once it has arrived, and expected is the whole trace in order. Because the full list
// is compared, an entry too many fails as surely as a missing one or a swapped pair.
struct ArrivalCase {
    const char* name;
    // A value of -1 is the first lobby after start-up; in these rows any other number is the
    // machine the player comes back from.
    int lobbyValue;
    PendingAction action;
    // Before the lobby is built.
    std::function<void(LobbyFixture&)> given;
    // After its first frame.
    std::function<void(LobbyFixture&)> then;
    std::vector<std::string> expected;
};

// Lets the test framework print a failing row by its name, as it has no other readable form for
// this struct.
std::ostream& operator<<(std::ostream& out, const ArrivalCase& c) { return out << c.name; }

class ArrivalTest : public LobbyFixture, public ::testing::WithParamInterface<ArrivalCase> {};

// A first lobby with the server at this app's revision and the tip already shown once.
void firstLobbyAsUsual(LobbyFixture& t) {
    // A catalogue with the app's own revision keeps the upgrade dialog away; with the setting
    // below the tip is not due either, so the arrival goes straight to the ads.
    t.useCatalogue(ValueMap{{"latestversion", Value(LobbyScene::APP_REVISION)}});
    engine::UserDefault::getInstance()->setBoolForKey("show_fb_dlg", false);
}

const ArrivalCase kArrivals[] = {
    {"first_arrival_without_a_social_session_ends_on_the_daily_bonus",
     -1,
     slots_kelvo::PENDING_ACTION_NONE,
     [](LobbyFixture& t) {
         firstLobbyAsUsual(t);
         // A bonus is due, so it opens at the very end, after the ad list has come back empty and
         // the busy dialog has closed.
         t.me()->dailyBonusCount = 3;
     },
     [](LobbyFixture& t) { t.frames(10); },
     {kSendListAdsAtLaunch, "show busy closable", kSendBadge, "video start", "close busy closable",
      "post MSG_ON_GIFT_LOADED", "open daily bonus 3"}},
    {"back_from_machine_7_no_tip_ads_shown_back_from_a_machine",
     7,
     slots_kelvo::PENDING_ACTION_NONE,
     [](LobbyFixture& t) {
         // The tip would be due on a first lobby.
         t.useCatalogue(ValueMap{{"latestversion", Value(LobbyScene::APP_REVISION)}});
     },
     [](LobbyFixture& t) { t.frames(10); },
     {kSendListAdsBack, "show busy closable", kSendBadge, "video backlobby", "close busy closable",
      "post MSG_ON_GIFT_LOADED"}},
    {"a_newer_version_on_the_server_asks_for_the_upgrade_first_then_the_ads",
     -1,
     slots_kelvo::PENDING_ACTION_NONE,
     [](LobbyFixture&) { engine::UserDefault::getInstance()->setBoolForKey("show_fb_dlg", false); },
     [](LobbyFixture& t) {
         // For these 30 frames the upgrade dialog holds back the ad request. The back key closes
         // it, and only then is the list asked for: "close upgrade" stands before the request in
         // the trace.
         t.frames(30);
         t.input.pressBack();
         t.frames(10);
     },
     {"show busy closable", "show upgrade", kSendBadge, "video start", "close upgrade", kSendListAdsAtLaunch,
      "close busy closable", "post MSG_ON_GIFT_LOADED"}},
    {"a_newer_version_back_from_a_machine_goes_from_the_upgrade_to_the_ads",
     2,
     slots_kelvo::PENDING_ACTION_NONE,
     nullptr,
     [](LobbyFixture& t) {
         // The same hold as on a first lobby, but the request that follows carries display 1,
         // since the player comes from machine 2.
         t.frames(30);
         t.input.pressBack();
         t.frames(10);
     },
     {"show busy closable", "show upgrade", kSendBadge, "video backlobby", "close upgrade", kSendListAdsBack,
      "close busy closable", "post MSG_ON_GIFT_LOADED"}},
    {"the_tip_due_on_the_first_lobby_holds_the_ads_until_it_closes",
     -1,
     slots_kelvo::PENDING_ACTION_NONE,
     [](LobbyFixture& t) {
         t.useCatalogue(ValueMap{{"latestversion", Value(LobbyScene::APP_REVISION)}});
         // Makes the attempt to open the tip succeed. An open tip keeps the ads waiting, so no
         // request may appear before the message that follows its closing.
         t.openable.insert("tip");
     },
     [](LobbyFixture& t) {
         t.frames(10);
         // The tip posts this as it closes.
         t.post("MSG_LOAD_ADS");
         t.frames(10);
     },
     {"open tip", "show busy closable", kSendBadge, "video start", kSendListAdsAtLaunch, "close busy closable",
      "post MSG_ON_GIFT_LOADED"}},
    {"a_tip_that_cannot_open_lets_the_arrival_go_on",
     -1,
     slots_kelvo::PENDING_ACTION_NONE,
     [](LobbyFixture& t) {
         // The tip is due, but nothing here lets it open. The trace still has the attempt, and the
         // ads must follow at once, because no closing tip will ever ask for them.
         t.useCatalogue(ValueMap{{"latestversion", Value(LobbyScene::APP_REVISION)}});
     },
     [](LobbyFixture& t) { t.frames(10); },
     {"open tip", kSendListAdsAtLaunch, "show busy closable", kSendBadge, "video start", "close busy closable",
      "post MSG_ON_GIFT_LOADED"}},
    {"the_gifts_dialog_closing_shows_the_tip_when_due_and_nothing_else",
     5,
     slots_kelvo::PENDING_ACTION_NONE,
     [](LobbyFixture& t) {
         firstLobbyAsUsual(t);
         // The stored setting says no tip, so the arrival itself shows none; it may open only when
         // the message's value of 1 forces it.
         t.openable.insert("tip");
     },
     [](LobbyFixture& t) {
         t.frames(10);
         // Leaves only what the closing gifts dialog causes, which must be the tip alone and no
         // second ad request.
         t.trace.clear();
         // Forced by the gifts dialog, the tip is due whatever was stored.
         t.post("MSG_SHOW_FB_DLG", 1);
         t.frames(10);
     },
     {"open tip after gifts"}},
    {"the_gifts_dialog_closing_with_a_session_open_shows_no_tip_and_asks_no_ads",
     5,
     slots_kelvo::PENDING_ACTION_NONE,
     [](LobbyFixture& t) { firstLobbyAsUsual(t); },
     [](LobbyFixture& t) {
         t.frames(10);
         // Opened only after the arrival has run, so the lobby came up without a session and has
         // one just when the gifts dialog closes.
         t.openSession({});
         t.trace.clear();
         t.post("MSG_SHOW_FB_DLG", 1);
         t.frames(10);
     },
     {}},
    {"an_open_session_turns_requests_into_gifts_posts_the_score_then_the_ads",
     -1,
     slots_kelvo::PENDING_ACTION_NONE,
     [](LobbyFixture& t) {
         t.useCatalogue(ValueMap{{"latestversion", Value(LobbyScene::APP_REVISION)}});
         // With publish_actions granted, the score is posted after the requests are asked for; the
         // next row opens its session without permissions and has no score in its trace. An open
         // session also means no tip, although the setting would allow one.
         t.openSession({"public_profile", "publish_actions"});
         t.answers["listGifts"] = R"({"code":200,"gifts":[]})";
     },
     [](LobbyFixture& t) {
         t.frames(5);
         // Nothing goes on to the gifts until the requests are answered: the gift list is asked
         // for after this reply, and the ads after the gifts.
         t.graph.reply(0, 0, R"({"data":[]})");
         t.frames(10);
     },
     {"graph me/apprequests", "graph me/scores", "show busy closable", kSendBadge, "video start", "send listGifts {}",
      kSendListAdsAtLaunch, "close busy closable", "post MSG_ON_GIFT_LOADED"}},
    {"requests_that_cannot_be_fetched_list_the_gifts_at_once",
     3,
     slots_kelvo::PENDING_ACTION_NONE,
     [](LobbyFixture& t) {
         t.useCatalogue(ValueMap{{"latestversion", Value(LobbyScene::APP_REVISION)}});
         t.openSession({});
         // The gift list fails as well, and still the ads are asked for: neither failure may stop
         // the arrival halfway.
         t.answers["listGifts"] = R"({"code":500,"errMsg":"request failed, status error"})";
     },
     [](LobbyFixture& t) {
         t.frames(5);
         // The 7, where the row above passes 0, makes the request for the requests fail.
         t.graph.reply(0, 7, "{}");
         t.frames(10);
     },
     {"graph me/apprequests", "show busy closable", kSendBadge, "video backlobby", "send listGifts {}",
      kSendListAdsBack, "close busy closable", "post MSG_ON_GIFT_LOADED"}},
    {"logging_in_on_arrival_opens_the_session_with_the_login_and_nothing_else",
     -1,
     slots_kelvo::PENDING_ACTION_LOGIN,
     [](LobbyFixture& t) { t.openSession({}); },
     [](LobbyFixture& t) { t.frames(10); },
     {"session open with login user_friends,email", kSendBadge, "video start"}},
    {"logging_out_on_arrival_waits_one_second_behind_the_busy_dialog",
     4,
     slots_kelvo::PENDING_ACTION_LOGOUT,
     [](LobbyFixture& t) { t.openSession({}); },
     [](LobbyFixture& t) {
         // The two runs lie on either side of one second, 0.95 and then 1.05 in all. The marker
         // between them shows in the trace that the session is closed after the wait and not
         // before.
         t.seconds(0.95f);
         t.trace.push_back("-- 0.95 s");
         t.seconds(0.1f);
     },
     {"show busy", kSendBadge, "video backlobby", "-- 0.95 s", "session close", "post MSG_LOGOUT_END", "disconnect",
      "go to lobby 4 none 0"}},
    {"logging_out_on_arrival_without_a_session_frees_the_lobby",
     4,
     slots_kelvo::PENDING_ACTION_LOGOUT,
     [](LobbyFixture& t) {
         t.useCatalogue(ValueMap{{"latestversion", Value(LobbyScene::APP_REVISION)}});
     },
     [](LobbyFixture& t) {
         // Just past the one-second wait. With no session to close, the busy dialog goes and the
         // usual arrival starts, so the ad request comes only now.
         t.seconds(1.05f);
         t.frames(10);
     },
     {"show busy", kSendBadge, "video backlobby", "close busy", "show busy closable", kSendListAdsBack,
      "close busy closable", "post MSG_ON_GIFT_LOADED"}},
};

TEST_P(ArrivalTest, follows_its_trace) {
    const ArrivalCase& c = GetParam();
    // Set before the row's own preparation, so that a row can add answers or replace these two.
    answers["listAds"] = kNoAds;
    answers["getUnclaimedTournamentHistoryCount"] = kTournamentCount;
    // A row may leave given empty, and one does; then is called without a check, so every row has
    // to supply it.
    if (c.given) {
        c.given(*this);
    }
    ASSERT_NE(arrive(c.lobbyValue, c.action), nullptr);
    c.then(*this);
    EXPECT_EQ(trace, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Lobby, ArrivalTest, ::testing::ValuesIn(kArrivals),
                         [](const ::testing::TestParamInfo<ArrivalCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 // The framework accepts only letters, digits and underscores in a
                                 // parameter's name. The cast matters because isalnum is undefined
                                 // for negative values, which a plain char can hold.
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

} // namespace

} // namespace lobby_test
