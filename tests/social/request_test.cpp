/*
 * Tests Graph requests against a fake executor that records what is sent and lets the test decide
 * when, and with what error and JSON, each request is answered. Executing a request puts it on the
 * in-flight list, and its reply runs the callback and takes it off again. A request that cannot be
 * sent does not reach the fake, but waits in the list until the next frame delivers
 * ERROR_NOT_SENT. The teardown answers whatever is still open and checks that the list is empty,
 * so each test also checks that no request stays behind.
 */
#include "social/Request.h"
#include "social/Session.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/Director.h"

#include "support/FakeGraph.h"
#include "ValuePrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Value;
using engine::ValueMap;
using namespace vorn::facebook;

// One score is a number and the other a string, and the second user has no name; both entries must
// still be read, as 30 and 20.
const char* const kScores = R"({"data":[{"user":{"id":"1","name":"A"},"score":30},{"user":{"id":"2"},"score":"20"}]})";

class RequestTest : public ::testing::Test {
protected:
    void SetUp() override { _graph.plugIn(); }
    void TearDown() override {
        // Answers open requests with error 1 while the fake is still plugged in. The test body has
        // returned by now, so a callback still waiting here must not refer to the test's locals.
        _graph.replyToAll(1);
        EXPECT_EQ(inFlight(), 0u);
        FakeGraph::unplug();
        Session::destroyAllSessions();
        engine::Director::destroyInstance();
    }

    size_t inFlight() const { return Request::getRequestsInFlight().size(); }
    // A request that is not sent fails on the next frame.
    static void nextFrame() { engine::Director::getInstance()->mainLoop(1.0f / 60); }

    // Holds the requests a test creates until it is cleared or the fixture is destroyed.
    engine::AutoreleasePool _pool;
    FakeGraph _graph;
};

TEST_F(RequestTest, an_executed_request_lives_until_its_single_reply) {
    std::vector<std::string> replies;
    Request* request = Request::create("me/friends", {{"a", Value(1)}}, Request::GET,
                                       [&replies](int error, GraphObject* result) {
                                           replies.push_back(std::to_string(error) + ":" + result->getString("x"));
                                       });
    request->execute();
    // Drops the pool's hold on the request, as the end of a frame would, so from here on only the
    // in-flight list keeps it alive.
    _pool.clear();
    ASSERT_EQ(inFlight(), 1u) << "the in-flight list must keep the request alive after the frame";
    EXPECT_EQ(Request::getRequestsInFlight().at(0), request);
    EXPECT_EQ(_graph.last().path, "me/friends");
    EXPECT_EQ(_graph.last().params, (ValueMap{{"a", Value(1)}}));

    _graph.replyLast(0, R"({"x":"y"})");
    // Error and body both differ from the first reply, so a second delivery would show up as
    // "4:again".
    _graph.replyLast(4, R"({"x":"again"})");
    EXPECT_EQ(replies, (std::vector<std::string>{"0:y"})) << "a second reply must be ignored";
    EXPECT_EQ(inFlight(), 0u);
}

// Covers both a request created with no callback at all and one given a null callback. Replies are
// addressed by the order of sending, starting at 0.
TEST_F(RequestTest, a_request_without_a_callback_still_leaves_the_list) {
    Request::create("me")->execute();
    Request::requestForMe(nullptr)->execute();
    EXPECT_EQ(inFlight(), 2u);
    _graph.reply(0, 0, "{}");
    _graph.reply(1, 0, "{}");
    EXPECT_EQ(inFlight(), 0u);
}

TEST_F(RequestTest, canned_requests_send_their_path_method_and_params) {
    // The app id of the active session becomes part of the score path: "4242" gives "4242/scores".
    Session::initActiveSession(Session::OPENED, "4242", {});
    struct Row {
        Request* request;
        const char* path;
        Request::Method method;
        ValueMap params;
    };
    // The posted score is passed as the number 1500 but must be sent as the string "1500".
    const Row rows[] = {
        {Request::requestForMe(nullptr), "me", Request::GET, {}},
        {Request::requestForFriends(nullptr), "me/friends", Request::GET,
         {{"fields", Value("id,name,installed,first_name,last_name")}}},
        {Request::requestForScores(nullptr), "4242/scores", Request::GET, {}},
        {Request::requestForMyScore(nullptr), "me/scores", Request::GET, {}},
        {Request::requestForAppRequests(nullptr), "me/apprequests", Request::GET,
         {{"fields", Value("action_type,application,from,to,message,data")}}},
        {Request::requestForPostScore(1500, nullptr), "me/scores", Request::POST, {{"score", Value("1500")}}},
        {Request::requestForDelete("123_456", nullptr), "123_456", Request::DELETE, {}},
    };
    // Nothing is answered in this loop. All the requests stay in flight until TearDown replies to
    // them, which their null callbacks must allow.
    for (const Row& row : rows) {
        row.request->execute();
        EXPECT_EQ(_graph.last().path, row.path);
        EXPECT_EQ(_graph.last().method, row.method) << row.path;
        EXPECT_EQ(_graph.last().params, row.params) << row.path;
    }
}

TEST_F(RequestTest, the_player_comes_back_whole_only_without_error) {
    std::vector<std::pair<int, GraphUser*>> replies;
    auto record = [&replies](int error, GraphUser* user) { replies.emplace_back(error, user); };
    Request::requestForMe(record)->execute();
    Request::requestForMe(record)->execute();
    // The body holds a valid user, so the null user expected below must come from the error code
    // and not from missing data.
    _graph.reply(0, 7, R"({"id":"1"})");
    _graph.reply(1, 0, R"({"id":"1","name":"Ann","extra":{"k":2}})");

    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0], std::make_pair(7, static_cast<GraphUser*>(nullptr)));
    EXPECT_EQ(replies[1].first, 0);
    ASSERT_NE(replies[1].second, nullptr);
    // Compares the complete value, so the nested "extra" object has to survive along with the id
    // and the name.
    EXPECT_EQ(replies[1].second->getValue(),
              Value(ValueMap{{"id", Value("1")}, {"name", Value("Ann")}, {"extra", Value(ValueMap{{"k", Value(2)}})}}));
}

TEST_F(RequestTest, lists_are_read_from_data_and_empty_on_error_or_without_it) {
    Session::initActiveSession(Session::OPENED, "4242", {});
    struct Reply {
        int error;
        std::vector<std::string> ids;
    };
    std::vector<Reply> replies;
    auto scores = [&replies](int error, const engine::Vector<GraphScore*>& list) {
        Reply reply{error, {}};
        for (GraphScore* score : list) {
            // Flattens each entry to text such as "1=30", so results can be compared after the
            // callback without holding on to the list or its objects.
            reply.ids.push_back(score->getUser()->getId() + "=" + std::to_string(score->getScore()));
        }
        replies.push_back(reply);
    };
    auto friends = [&replies](int error, const engine::Vector<GraphUser*>& list) {
        Reply reply{error, {}};
        for (GraphUser* user : list) {
            reply.ids.push_back(user->getId());
        }
        replies.push_back(reply);
    };
    Request::requestForScores(scores)->execute();
    Request::requestForMyScore(scores)->execute();
    Request::requestForFriends(friends)->execute();
    Request::requestForFriends(friends)->execute();
    // Reply 1 repeats the good score body with error 3, so its list must come back empty because
    // of the error alone. Reply 2 has no "data" key, which gives an empty list but still error 0.
    _graph.reply(0, 0, kScores);
    _graph.reply(1, 3, kScores);
    _graph.reply(2, 0, R"({"paging":{}})");
    _graph.reply(3, 0, R"({"data":[{"id":"5"},{"id":"6"}]})");

    ASSERT_EQ(replies.size(), 4u);
    EXPECT_EQ(replies[0].ids, (std::vector<std::string>{"1=30", "2=20"}));
    EXPECT_EQ(replies[1].error, 3);
    EXPECT_TRUE(replies[1].ids.empty());
    EXPECT_EQ(replies[2].error, 0);
    EXPECT_TRUE(replies[2].ids.empty());
    EXPECT_EQ(replies[3].ids, (std::vector<std::string>{"5", "6"}));
}

TEST_F(RequestTest, posting_and_deleting_report_success_only_without_error) {
    std::vector<std::pair<int, bool>> replies;
    auto record = [&replies](int error, bool done) { replies.emplace_back(error, done); };
    Request::requestForPostScore(10, record)->execute();
    Request::requestForDelete("99", record)->execute();
    _graph.reply(0, 0, R"({"success":true})");
    _graph.reply(1, 3, "");
    EXPECT_EQ(replies, (std::vector<std::pair<int, bool>>{{0, true}, {3, false}}));
}

TEST_F(RequestTest, ids_that_would_change_the_address_are_never_sent) {
    std::vector<std::pair<int, bool>> replies;
    // Put into a path, these ids would climb to another node, reach a sub-path, name no node at
    // all, or add a query.
    for (const char* id : {"../me", "1/friends", "", "1?x=1"}) {
        Request::requestForDelete(id, [&replies](int error, bool done) { replies.emplace_back(error, done); })
            ->execute();
    }
    // Here the unfit id comes from the session and not from the caller, and it has to be refused
    // just the same.
    Session::initActiveSession(Session::OPENED, "app/../me", {});
    int scoreError = 0;
    Request::requestForScores([&scoreError](int error, const engine::Vector<GraphScore*>&) { scoreError = error; })
        ->execute();
    // A single frame must deliver all five failures, four deletes and one score request.
    nextFrame();

    EXPECT_TRUE(_graph.sent().empty());
    EXPECT_EQ(replies.size(), 4u);
    for (const auto& reply : replies) {
        EXPECT_EQ(reply, std::make_pair(Request::ERROR_NOT_SENT, false));
    }
    EXPECT_EQ(scoreError, Request::ERROR_NOT_SENT);
    EXPECT_EQ(inFlight(), 0u);
}

TEST_F(RequestTest, without_a_session_or_an_executor_a_request_fails_on_the_next_frame) {
    int error = 0;
    // With no active session there is no app id to build the score path from. The callback must
    // still wait for the next frame, so the error is 0 right after execute.
    Request::requestForScores([&error](int e, const engine::Vector<GraphScore*>&) { error = e; })->execute();
    EXPECT_EQ(error, 0);
    EXPECT_EQ(inFlight(), 1u) << "kept until its failure is delivered";
    nextFrame();
    EXPECT_EQ(error, Request::ERROR_NOT_SENT);

    FakeGraph::unplug();
    // Reset so that the second failure cannot be mistaken for the value left by the first.
    error = 0;
    // The path "me" needs no session, so this failure comes only from the missing executor.
    Request::requestForMe([&error](int e, GraphUser*) { error = e; })->execute();
    nextFrame();
    EXPECT_EQ(error, Request::ERROR_NOT_SENT);
    EXPECT_TRUE(_graph.sent().empty());
    EXPECT_EQ(inFlight(), 0u);
}

} // namespace
