// The lobby's side of the social account: binding it to the game account,
// the requests friends sent turned into gifts and deleted, the publish
// permission, and logging out. One row a flow, as an event-order trace.
#include "LobbyFixture.h"

#include "engine/events/EventDispatcher.h"
#include "social/AppRequests.h"
#include "social/FetchEvent.h"
#include "state/Gift.h"

#include <algorithm>
#include <functional>
#include <ostream>

namespace lobby_test {

namespace {

// Plays whole conversations between the lobby, the social library and the game server, with the
// answers supplied by the test, and compares the ordered trace with the expected lines. A flow row
// first sets the session and the answers, then the trace is emptied, the row's event is fired and
// the result is filtered and compared. Since request bodies are compared as text, the helpers here
// build them exactly as they are sent. A second table feeds in single requests that must not
// become gifts.
const char* const kPlayerId = "100001";
// Bodies as the stand-in library writes them: keys in order.
const std::string kSendBind =
    R"(send bindFacebook {"facebookEmail":"mira@example.com","facebookId":"100001","facebookName":"Mira Kovan"})";

// A stored request of a friend to the player, of gift kind `kind` with `count`.
std::string request(const std::string& id, int kind, const std::string& count) {
    // The data field is JSON packed as a string inside JSON, hence the escaped quotes. The kind is
    // a bare number but the count is quoted text, so for "100" the inner part reads
    // \"count\":\"100\".
    return R"({"id":")" + id + R"(","from":{"id":"300001","name":"Ana"},"to":{"id":"100001","name":"Mira Kovan"},)" +
           R"("data":"{\"_t\":)" + std::to_string(kind) + R"(,\"count\":\")" + count + R"(\"}"})";
}
// The record that request() should turn into: same sender and receiver, but the count is now a
// number. The keys stand in alphabetical order because the text is compared as it is.
std::string giftRecord(const std::string& requestId, int kind, int count) {
    return R"({"objCount":)" + std::to_string(count) + R"(,"objType":)" + std::to_string(kind) +
           R"(,"receiverFacebookId":"100001","requestId":")" + requestId +
           R"(","senderFacebookId":"300001","senderFacebookName":"Ana"})";
}

// A "saveGifts" line with its records in order of their text: the social
// library keeps its requests in no particular order.
std::string recordsInOrder(const std::string& line) {
    const size_t open = line.find('[');
    const size_t close = line.rfind(']');
    // Other lines of the trace pass through unchanged, so this can be run over all of them.
    if (line.rfind("send saveGifts ", 0) != 0 || open == std::string::npos || close == std::string::npos) {
        return line;
    }
    std::vector<std::string> records;
    const std::string list = line.substr(open + 1, close - open - 1);
    // Records hold no nested objects, so "},{" only occurs between two of them. For {a},{b} it is
    // found at 2: the first record is the 3 characters from 0, and the next starts at 4.
    for (size_t at = 0; at < list.size();) {
        const size_t end = list.find("},{", at);
        records.push_back(list.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at));
        at = end == std::string::npos ? list.size() : end + 2;
    }
    std::sort(records.begin(), records.end());
    std::string joined;
    for (const std::string& record : records) {
        joined += (joined.empty() ? "" : ",") + record;
    }
    return line.substr(0, open + 1) + joined + line.substr(close);
}

// FlowCase names this class in its function types before the class is defined.
class SocialFixture;

// One flow, run in the order given, when, then. The name becomes part of the test's name, so it
// must be unique and made of letters, digits and underscores. Only the last step may be null; the
// other two are called without a check.
struct FlowCase {
    const char* name;
    // The account and the server's answers, after a lobby without a session has arrived.
    std::function<void(SocialFixture&)> given;
    // What happens; the trace is kept from here.
    std::function<void(SocialFixture&)> when;
    // Holds only the kinds of line the test filters for, so other traffic does not need to be
    // listed.
    std::vector<std::string> expected;
    // What must hold afterwards.
    std::function<void(SocialFixture&)> then;
};

// Lets the test framework print a row by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const FlowCase& c) { return out << c.name; }

class SocialFixture : public LobbyFixture {
public:
    // What the coin counter counted toward before the flow.
    int64_t coinsBefore = 0;
    // Plays the library's report that the user's details have arrived: 0 is success, and another
    // number, such as the 3 used below, is a failure.
    static void detailsFetched(int error) {
        vorn::facebook::FetchEvent::dispatch(vorn::facebook::FacebookUserDetailDidFetchNotification, error);
    }
    // Only announces a change; a row has to put the new session in place first.
    static void sessionChanged() {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            vorn::facebook::FacebookLoginStatusChangedNotification);
    }
    // Answers the last Graph request for `path`.
    void answerGraph(const std::string& path, const std::string& json) {
        // Runs from the newest request to the oldest, so a repeated path gets its latest one
        // answered. The test and the decrement share one expression because an unsigned index
        // cannot go below 0.
        for (size_t i = graph.sent().size(); i-- > 0;) {
            if (graph.sent()[i].path == path) {
                graph.reply(i, 0, json);
                frames(5);
                return;
            }
        }
        ADD_FAILURE() << "no Graph request for " << path;
    }
};

class SocialFlowTest : public SocialFixture, public ::testing::WithParamInterface<FlowCase> {};

const FlowCase kFlows[] = {
    {"a_first_binding_counts_the_bonus_up_with_a_flight_asks_to_publish_and_fetches_the_requests",
     [](SocialFixture& t) {
         // This session lacks publish_actions, which is why the flow asks for it after the bonus
         // flight.
         t.openSession({"user_friends", "email"});
         t.answers["bindFacebook"] = R"({"code":200,"reconnect":0,"bindFacebookBonusCoin":10000})";
     },
     [](SocialFixture&) { SocialFixture::detailsFetched(0); },
     {kSendBind, "open coin flight", "session publish publish_actions", "graph me/apprequests"},
     [](SocialFixture& t) {
         EXPECT_EQ(t.controller->getFacebookId(), kPlayerId);
         EXPECT_EQ(t.layer()->targetCoins, t.coinsBefore + 10000);
     }},
    {"a_binding_with_publishing_posts_the_level_as_the_score",
     [](SocialFixture& t) {
         // With publish_actions already granted the score is posted instead of a permission being
         // asked for, and a bonus of 0 starts no flight.
         t.openSession({"user_friends", "publish_actions"});
         t.answers["bindFacebook"] = R"({"code":200,"reconnect":0,"bindFacebookBonusCoin":0})";
     },
     [](SocialFixture&) { SocialFixture::detailsFetched(0); },
     {kSendBind, "graph me/scores", "graph me/apprequests"},
     nullptr},
    {"an_account_of_another_game_account_logs_in_again_as_that_one",
     [](SocialFixture& t) {
         t.openSession({});
         // The reply carries a bonus as well, so the row proves that a reconnect leaves the coins
         // alone. The lobby is then entered again with 3, the value the test arrived with.
         t.answers["bindFacebook"] = R"({"code":200,"reconnect":1,"bindFacebookBonusCoin":10000})";
     },
     [](SocialFixture&) { SocialFixture::detailsFetched(0); },
     {kSendBind, "disconnect", "go to lobby 3 none 0"},
     [](SocialFixture& t) {
         EXPECT_EQ(t.controller->getFacebookId(), kPlayerId);
         EXPECT_EQ(t.layer()->targetCoins, t.coinsBefore) << "a reconnect paid a bonus";
     }},
    {"a_refused_binding_leaves_the_account_unbound",
     [](SocialFixture& t) {
         t.openSession({});
         // After a refusal nothing follows the bind request: the id is not kept and the friends'
         // requests are not fetched.
         t.answers["bindFacebook"] = R"({"code":500,"errMsg":"down"})";
     },
     [](SocialFixture&) { SocialFixture::detailsFetched(0); },
     {kSendBind},
     [](SocialFixture& t) { EXPECT_EQ(t.controller->getFacebookId(), ""); }},
    {"details_that_cannot_be_fetched_close_the_session_and_forget_the_account",
     [](SocialFixture& t) {
         t.openSession({});
         // The id is stored beforehand so that its removal can be seen.
         t.controller->saveFacebookId(kPlayerId);
     },
     [](SocialFixture&) { SocialFixture::detailsFetched(3); },
     // The arrival goes on without the account.
     {"session close", R"(send listAds {"display":1})", "post MSG_ON_GIFT_LOADED"},
     [](SocialFixture& t) { EXPECT_EQ(t.controller->getFacebookId(), ""); }},
    {"two_requests_of_the_old_boost_code_become_two_boost_gifts_then_are_deleted",
     [](SocialFixture& t) {
         t.openSession({});
         // A stored id means the account is already bound, so the trace starts with the requests
         // and has no bindFacebook.
         t.controller->saveFacebookId(kPlayerId);
         // The requests named in this reply are the ones deleted afterwards. The gift ids are
         // above 4294967295 and so do not fit into 32 bits.
         t.answers["saveGifts"] =
             R"({"code":200,"savedGifts":[{"giftId":4294967301,"requestId":"7001_100001"},)"
             R"({"giftId":4294967302,"requestId":"7002_100001"}]})";
     },
     [](SocialFixture& t) {
         // The details come first because they make the lobby ask for the requests; before that
         // there is no Graph request to answer.
         SocialFixture::detailsFetched(0);
         t.answerGraph(
             "me/apprequests", "{\"data\":[" + request("7001_100001", 10003, "1") + "," +
                                   request("7002_100001", 10003, "1") + "]}");
     },
     {"graph me/apprequests",
      "send saveGifts {\"gifts\":[" + giftRecord("7001_100001", 10004, 1) + "," + giftRecord("7002_100001", 10004, 1) +
          "]}",
      "graph 7001_100001", "graph 7002_100001", "send listGifts {}"},
     [](SocialFixture&) { EXPECT_TRUE(vorn::facebook::AppRequests::getInstance()->getRequests().empty()); }},
    {"requests_the_server_did_not_store_stay_for_the_next_arrival",
     [](SocialFixture& t) {
         t.openSession({});
         t.controller->saveFacebookId(kPlayerId);
         // With the save refused no deletion may follow, or the friend's gift would be lost. The
         // gift list is still asked for.
         t.answers["saveGifts"] = R"({"code":500,"errMsg":"down"})";
     },
     [](SocialFixture& t) {
         SocialFixture::detailsFetched(0);
         t.answerGraph("me/apprequests",
                                                     "{\"data\":[" + request("7001_100001", 10001, "100") + "]}");
     },
     {"graph me/apprequests", "send saveGifts {\"gifts\":[" + giftRecord("7001_100001", 10001, 100) + "]}",
      "send listGifts {}"},
     [](SocialFixture&) { EXPECT_EQ(vorn::facebook::AppRequests::getInstance()->getRequests().size(), 1u); }},
    {"no_request_lists_the_gifts_at_once",
     [](SocialFixture& t) {
         t.openSession({});
         t.controller->saveFacebookId(kPlayerId);
     },
     [](SocialFixture& t) {
         SocialFixture::detailsFetched(0);
         // An empty list skips saveGifts and goes straight on to listing the gifts.
         t.answerGraph("me/apprequests", R"({"data":[]})");
     },
     {"graph me/apprequests", "send listGifts {}"},
     nullptr},
    {"a_declined_permission_is_stored_and_not_asked_for_again",
     [](SocialFixture& t) {
         t.openSession({"user_friends"});
         t.answers["bindFacebook"] = R"({"code":200,"reconnect":0,"bindFacebookBonusCoin":0})";
     },
     [](SocialFixture&) {
         // The token was updated but the permissions are still without publish_actions, which
         // counts as a refusal. The change is announced before the details arrive, so the binding
         // that follows no longer asks.
         vorn::facebook::Session::initActiveSession(vorn::facebook::Session::OPENED_TOKEN_UPDATED, "700100200",
                                                    {"user_friends"});
         SocialFixture::sessionChanged();
         SocialFixture::detailsFetched(0);
     },
     {kSendBind, "graph me/apprequests"},
     [](SocialFixture& t) {
         // The key ends in the player's id, so the refusal is kept per user. The default of true
         // makes the check fail if nothing was stored.
         EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("publish_action_100001", true));
         EXPECT_FALSE(t.controller->shouldRequestPublishPermission());
     }},
    {"logging_out_clears_the_account_and_its_gifts_and_logs_in_again",
     [](SocialFixture& t) {
         t.openSession({});
         t.controller->saveFacebookId(kPlayerId);
         // Gives the logout a gift to clear; otherwise the empty list at the end would prove
         // nothing.
         t.controller->parseGifts(ValueVector{Value(ValueMap{{"id", Value(5)}, {"objType", Value(10001)},
                                                            {"objCount", Value(100)}})});
     },
     [](SocialFixture& t) { t.post("MSG_LOGOUT"); },
     {"session close", "post MSG_LOGOUT_END", "disconnect", "go to lobby 3 none 0"},
     [](SocialFixture& t) {
         EXPECT_EQ(t.controller->getFacebookId(), "");
         EXPECT_TRUE(t.controller->getGifts().empty());
     }},
};

TEST_P(SocialFlowTest, follows_its_trace) {
    const FlowCase& c = GetParam();
    useQuietArrivals();
    ASSERT_NE(arrive(3), nullptr);
    frames(10);
    knowUser(kPlayerId);
    c.given(*this);
    // Read after the row's preparation and before its event, so the difference is what the flow
    // itself paid.
    coinsBefore = layer()->targetCoins;
    trace.clear();
    c.when(*this);
    frames(10);
    // The busy lines are in the filter although no row expects them, so a flow that shows a busy
    // screen fails.
    std::vector<std::string> seen = traced({"send saveGifts", "send listGifts", "send bindFacebook", "send listAds", "graph", "session",
                      "disconnect", "go to", "open", "post MSG_LOGOUT_END", "post MSG_ON_GIFT", "show busy",
                      "close busy"});
    // Only the order of records inside a saveGifts line is evened out; the order of the lines
    // themselves is still checked.
    std::transform(seen.begin(), seen.end(), seen.begin(), recordsInOrder);
    EXPECT_EQ(seen, c.expected);
    if (c.then) {
        c.then(*this);
    }
}

INSTANTIATE_TEST_SUITE_P(Lobby, SocialFlowTest, ::testing::ValuesIn(kFlows),
                         [](const ::testing::TestParamInfo<FlowCase>& info) { return info.param.name; });

// A request becomes a gift only when the game could have sent it to this
// player; the server is where a gift's worth is really decided.
struct RequestCase {
    const char* name;
    std::string request;
};

std::ostream& operator<<(std::ostream& out, const RequestCase& c) { return out << c.name; }

class RefusedRequestTest : public SocialFixture, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(RefusedRequestTest, is_not_sent_as_a_gift) {
    useQuietArrivals();
    ASSERT_NE(arrive(3), nullptr);
    frames(10);
    openSession({});
    knowUser(kPlayerId);
    // Storing the id makes the account count as bound, so the details lead directly to the
    // requests.
    controller->saveFacebookId(kPlayerId);
    trace.clear();
    detailsFetched(0);
    // A good request travels with the refused one. That way a saveGifts line is sent in any case,
    // and the refused request must be missing from it, which an absent line could not show.
    answerGraph("me/apprequests", "{\"data\":[" + GetParam().request + "," + request("7009_100001", 10002, "1") + "]}");
    EXPECT_EQ(traced({"send saveGifts"}),
              std::vector<std::string>{"send saveGifts {\"gifts\":[" + giftRecord("7009_100001", 10002, 1) + "]}"});
}

// The first four rows are written out because request() always fills in sender, receiver and data.
// The others change one value: a kind such as 10005 or 0, or a count out of range. For kind 10001
// a count of 101 is refused, while 100 goes through in the flows above.
const RequestCase kRefused[] = {
    {"another_receiver",
     R"({"id":"7001_100002","from":{"id":"300001","name":"Ana"},"to":{"id":"100002","name":"Ben"},)"
     R"("data":"{\"_t\":10001,\"count\":\"100\"}"})"},
    {"no_sender", R"({"id":"7001_100001","to":{"id":"100001","name":"Mira Kovan"},"data":"{\"_t\":10001,\"count\":\"100\"}"})"},
    {"no_receiver", R"({"id":"7001_100001","from":{"id":"300001","name":"Ana"},"data":"{\"_t\":10001,\"count\":\"100\"}"})"},
    {"no_data", R"({"id":"7001_100001","from":{"id":"300001","name":"Ana"},"to":{"id":"100001","name":"Mira Kovan"}})"},
    {"a_kind_the_game_does_not_send", request("7001_100001", 10005, "1")},
    {"an_invitation", request("7001_100001", 0, "1")},
    {"more_coins_than_a_gift_carries", request("7001_100001", 10001, "101")},
    {"more_spins_than_a_gift_carries", request("7001_100001", 10000, "6")},
    {"nothing_in_it", request("7001_100001", 10009, "0")},
    {"a_negative_count", request("7001_100001", 10002, "-1")},
};

INSTANTIATE_TEST_SUITE_P(Lobby, RefusedRequestTest, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<RequestCase>& info) { return info.param.name; });

} // namespace

} // namespace lobby_test
