/*
 * Drives PomeloClient against a fake Pomelo library and checks who hears what, and in which frame.
 * A test calls the wrapper, plays the library's side with reportConnect, reply, fail or push, and
 * then runs Director frames, in which the wrapper hands its queued records to the targets. Both
 * targets write into one log, so order can be compared across them. Ownership of request bodies is
 * checked through jansson's reference counts. Results for the caller and calls made to the library
 * are compared separately.
 */
#include "FakePomeloLibrary.h"

#include "engine/runtime/Director.h"
#include "server/PomeloClient.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using slots_kelvo::PomeloClient;
using slots_kelvo::PomeloConnect_;
using slots_kelvo::PomeloEvent_;
using slots_kelvo::PomeloResponse_;
using slots_kelvo::SEL_PomeloCallback;

// A null pointer and a JSON null both give "null". Sorted keys and compact form make equal trees
// give equal text, and JSON_ENCODE_ANY allows a root that is not an object or array.
std::string textOf(const json_t* json) {
    if (!json) {
        return "null";
    }
    char* text = json_dumps(json, JSON_COMPACT | JSON_SORT_KEYS | JSON_ENCODE_ANY);
    // json_dumps returns allocated memory, so the text is copied before it is freed.
    std::string result = text;
    std::free(text);
    return result;
}

// Writes every call it gets into a shared log, with the frame it came in.
class Target : public engine::Ref {
public:
    // The log and the frame counter are held by reference and must outlive the target. The frame
    // is read when a call arrives, not when the target is made.
    Target(std::vector<std::string>& log, const int& frame, std::string name)
        : _log(log), _frame(frame), _name(std::move(name)) {}

    // Records arrive as void*, so each handler may be registered only for the kind of call whose
    // record it casts to.
    void onConnect(engine::Node*, void* data) {
        note("connect " + std::to_string(static_cast<PomeloConnect_*>(data)->status));
    }
    void onReply(engine::Node*, void* data) {
        const auto* reply = static_cast<PomeloResponse_*>(data);
        // A request the library refused comes back without a route, which is logged as "?".
        note("reply " + std::string(reply->req->route ? reply->req->route : "?") + " " +
             std::to_string(reply->status) + " " + textOf(reply->json));
    }
    void onPush(engine::Node*, void* data) {
        const auto* push = static_cast<PomeloEvent_*>(data);
        note("push " + push->event + " " + textOf(push->json));
    }

private:
    // A line reads frame, target, event: "1 a connect 0" is target a hearing status 0 in frame 1.
    void note(const std::string& what) {
        _log.push_back(std::to_string(_frame) + " " + _name + " " + what);
    }
    std::vector<std::string>& _log;
    const int& _frame;
    std::string _name;
};

// The cast turns a pointer to a Target member into the wrapper's callback type. Calling it is
// valid only on an object that really is a Target.
const auto kConnect = static_cast<SEL_PomeloCallback>(&Target::onConnect);
const auto kReply = static_cast<SEL_PomeloCallback>(&Target::onReply);
const auto kPush = static_cast<SEL_PomeloCallback>(&Target::onPush);

class PomeloClientTest : public ::testing::Test {
protected:
    // Gives back the references that came with new. The wrapper goes first, so both targets still
    // exist while it closes.
    void TearDown() override {
        wrapper->release();
        target->release();
        other->release();
        engine::Director::destroyInstance();
    }

    void runFrames(int count) {
        for (int i = 0; i < count; ++i) {
            // Counted before the loop runs, so the first frame logs as 1. After a reset, 0 marks a
            // call made outside any frame.
            ++frame;
            engine::Director::getInstance()->mainLoop(1.0f / 60);
        }
    }

    // Connected and working, its connect result already dispatched.
    void connectWorking() {
        ASSERT_EQ(wrapper->connect("127.0.0.1", 4000, target, kConnect), 0);
        library.reportConnect(0);
        runFrames(1);
        // Drops the connect result and restarts the count, so a test sees only its own events,
        // starting at frame 1.
        log.clear();
        frame = 0;
    }

    // Returns a new reference, which passes to the wrapper unless request() answers NOT_SENT.
    json_t* body(int n) {
        return json_pack("{s:i}", "n", n);
    }

    // Members are built in this order: the library before the wrapper, and the log and counter
    // before the targets that bind to them.
    FakePomeloLibrary library;
    std::vector<std::string> log;
    int frame = 0;
    PomeloClient* wrapper = new PomeloClient();
    Target* target = new Target(log, frame, "a");
    Target* other = new Target(log, frame, "b");
};

TEST_F(PomeloClientTest, one_record_per_queue_per_frame_connect_then_reply_then_push) {
    ASSERT_EQ(wrapper->connect("127.0.0.1", 4000, target, kConnect), 0);
    // Set by hand so that requests are accepted while the connect result is still undelivered.
    library.lastClient().state = PC_ST_WORKING;
    for (int n = 1; n <= 3; ++n) {
        ASSERT_EQ(wrapper->request(("r" + std::to_string(n)).c_str(), body(n), target, kReply), 0);
    }
    ASSERT_EQ(wrapper->addListener("onX", other, kPush), 0);
    // Everything arrives at once from the network thread, the push first.
    library.push("onX", "{\"p\":1}");
    library.push("onX", "{\"p\":2}");
    // The index counts sent requests from 0, so r3 is answered first, then r1 and r2.
    library.reply(2, "{\"code\":3}");
    library.reply(0, "{\"code\":1}");
    library.reply(1, "{\"code\":2}");
    library.reportConnect(0);

    runFrames(5);
    // Replies keep their arrival order, not the order of the requests. Three replies take frames 1
    // to 3, two pushes take frames 1 and 2, and the last two frames stay silent.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "1 a connect 0",
                       "1 a reply r3 0 {\"code\":3}",
                       "1 b push onX {\"p\":1}",
                       "2 a reply r1 0 {\"code\":1}",
                       "2 b push onX {\"p\":2}",
                       "3 a reply r2 0 {\"code\":2}",
                   }));
}

TEST_F(PomeloClientTest, disconnect_answers_every_pending_request_once_and_late_callbacks_are_dropped) {
    connectWorking();
    for (int n = 1; n <= 3; ++n) {
        ASSERT_EQ(wrapper->request(("r" + std::to_string(n)).c_str(), body(n), target, kReply), 0);
    }
    // The answers come from inside this call, hence frame 0 below. They carry status 0 with code
    // 500 in the body, so a handler has to look at both.
    wrapper->disconnect();
    const std::vector<std::string> answered{
        "0 a reply r1 0 {\"code\":500,\"errMsg\":\"disconnect\"}",
        "0 a reply r2 0 {\"code\":500,\"errMsg\":\"disconnect\"}",
        "0 a reply r3 0 {\"code\":500,\"errMsg\":\"disconnect\"}",
    };
    EXPECT_EQ(log, answered);
    EXPECT_EQ(library.calls, std::vector<std::string>{"disconnect 4000"});
    EXPECT_EQ(PomeloClient::getActivePomeloClient(), nullptr);

    // What the library says while closing reaches nobody.
    library.push(PC_EVENT_DISCONNECT, nullptr);
    runFrames(3);
    EXPECT_EQ(log, answered);
}

TEST_F(PomeloClientTest, records_queued_before_a_disconnect_are_dispatched_without_a_call) {
    connectWorking();
    ASSERT_EQ(wrapper->addListener("onX", other, kPush), 0);
    ASSERT_EQ(wrapper->request("r1", body(1), target, kReply), 0);
    ASSERT_EQ(wrapper->request("r2", body(2), target, kReply), 0);
    // Two reply records and a push now wait in the queues, because no frame has run since they
    // arrived.
    library.reply(0, "{\"code\":200}");
    library.fail(1, PC_RC_CONN_ERROR);
    library.push("onX", "{}");
    wrapper->disconnect();
    // Whatever disconnect() itself told the targets is not the subject here.
    log.clear();

    // A new connection before the stale records come out of the queues.
    ASSERT_EQ(wrapper->connect("127.0.0.1", 4001, target, kConnect), 0);
    library.reportConnect(0);
    // One record per queue leaves in a frame, so three frames are enough to bring out both stale
    // replies.
    runFrames(3);
    EXPECT_EQ(log, std::vector<std::string>{"1 a connect 0"});
    // The stale failure did not close the new connection.
    EXPECT_TRUE(wrapper->isConnected());
    // A failed reply normally disconnects, so a "disconnect 4001" here would mean the stale
    // failure hit the new connection.
    EXPECT_EQ(library.calls, (std::vector<std::string>{"listen onX", "disconnect 4000"}));
}

TEST_F(PomeloClientTest, failed_reply_disconnects_before_its_own_target_hears) {
    connectWorking();
    ASSERT_EQ(wrapper->request("first", body(1), target, kReply), 0);
    ASSERT_EQ(wrapper->request("second", body(2), other, kReply), 0);
    library.fail(0, PC_RC_TIMEOUT);
    runFrames(2);
    // The failure closes the connection first, which answers the pending second request with code
    // 500. Only then does the first target hear its own status -5, so its handler already finds
    // the connection closed.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "1 b reply second 0 {\"code\":500,\"errMsg\":\"disconnect\"}",
                       "1 a reply first -5 null",
                   }));
    EXPECT_EQ(library.calls, std::vector<std::string>{"disconnect 4000"});
}

TEST_F(PomeloClientTest, failed_connect_reaches_its_target_once_and_a_new_connect_works) {
    library.connectResult = PC_RC_CONN_ERROR;
    // The error is returned at once and also queued, so the target hears it in the next frame.
    EXPECT_EQ(wrapper->connect("127.0.0.1", 4000, target, kConnect), PC_RC_CONN_ERROR);
    library.connectResult = 0;
    runFrames(2);
    ASSERT_EQ(wrapper->connect("127.0.0.1", 4001, target, kConnect), 0);
    EXPECT_EQ(wrapper->connect("127.0.0.1", 4002, target, kConnect), -1) << "still connecting";
    library.reportConnect(PC_RC_CONN_ERROR);
    runFrames(2);
    // The first failure comes in frame 1 and the second in frame 3, after two frames each. The
    // call refused with -1 leaves no record.
    EXPECT_EQ(log, (std::vector<std::string>{"1 a connect -4", "3 a connect -4"}));
    EXPECT_FALSE(wrapper->isConnected());
    EXPECT_FALSE(wrapper->isConnecting());
}

TEST_F(PomeloClientTest, requests_and_listeners_need_a_working_connection) {
    // One body serves every call below, because none of them takes it over.
    json_t* kept = body(1);
    EXPECT_EQ(wrapper->request("r", kept, target, kReply), -1) << "no library client";
    ASSERT_EQ(wrapper->connect("127.0.0.1", 4000, target, kConnect), 0);
    EXPECT_TRUE(wrapper->isConnecting());
    EXPECT_EQ(wrapper->request("r", kept, target, kReply), -1);
    EXPECT_EQ(wrapper->addListener("onX", target, kPush), -1);
    // notify() answers 1 in the state where request() answers -1.
    EXPECT_EQ(wrapper->notify("r", kept, target, kReply), 1);
    EXPECT_TRUE(library.sent.empty());
    EXPECT_EQ(kept->refcount, 1u) << "a refused body stays the caller's";
    json_decref(kept);
}

TEST_F(PomeloClientTest, refused_request_comes_back_as_a_failed_reply_on_the_next_frame) {
    connectWorking();
    library.requestResult = PC_RC_INVALID_STATE;
    // The caller gets the library's code now and the target gets it a frame later, never from
    // inside request().
    EXPECT_EQ(wrapper->request("r", body(1), target, kReply), PC_RC_INVALID_STATE);
    EXPECT_TRUE(log.empty());
    runFrames(1);
    EXPECT_EQ(log, std::vector<std::string>{"1 a reply ? -3 null"});
}

// The caller releases a body only on NOT_SENT; any other answer leaves it to
// the wrapper, which releases it once with the failed reply.
TEST_F(PomeloClientTest, a_request_failing_at_once_leaves_the_body_with_exactly_one_owner) {
    struct Case {
        const char* what;
        bool noHandle;
        int libraryResult;
        int answer;
        std::vector<std::string> log;
    };
    // A -1 from the library is answered as REFUSED_BY_LIBRARY, so that it can be told from
    // NOT_SENT; the target still hears -1. Other codes are returned unchanged.
    const Case cases[] = {
        {"no request handle", true, 0, PomeloClient::NOT_SENT, {}},
        {"the library refuses with -1", false, PC_RC_ERROR, PomeloClient::REFUSED_BY_LIBRARY, {"1 a reply ? -1 null"}},
        {"the library refuses otherwise", false, PC_RC_INVALID_ARG, PC_RC_INVALID_ARG, {"1 a reply ? -2 null"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        connectWorking();
        library.requestNewFails = c.noHandle;
        library.requestResult = c.libraryResult;
        json_t* sent = body(1);
        // The count is now 2: one reference for whoever owns the body after request(), one for the
        // test. Both paths must bring it back to 1.
        json_incref(sent);  // the test's own look at it
        const int answer = wrapper->request("r", sent, target, kReply);
        EXPECT_EQ(answer, c.answer);
        if (answer == PomeloClient::NOT_SENT) {
            EXPECT_EQ(sent->refcount, 2u) << "the caller's reference is untouched";
            json_decref(sent);
        }
        // The first frame delivers the failed reply; the second would show a repeated one.
        runFrames(2);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(sent->refcount, 1u) << "every other reference is given back";
        json_decref(sent);
        // Closes the connection and resets the fake, since connectWorking() needs a fresh connect
        // on the next round.
        wrapper->disconnect();
        library.requestNewFails = false;
        library.requestResult = 0;
    }
}

TEST_F(PomeloClientTest, listener_added_twice_takes_the_new_target_and_hears_each_push_once) {
    connectWorking();
    ASSERT_EQ(wrapper->addListener("onX", target, kPush), 0);
    ASSERT_EQ(wrapper->addListener("onX", other, kPush), 0);
    library.push("onX", "{\"p\":1}");
    // Nobody listens for onY, so this push must leave no line.
    library.push("onY", "{}");
    runFrames(3);
    EXPECT_EQ(log, std::vector<std::string>{"1 b push onX {\"p\":1}"});
    // The second addListener only swaps the target; the library is asked to listen once.
    EXPECT_EQ(library.calls, std::vector<std::string>{"listen onX"});

    wrapper->removeListener("onX");
    library.push("onX", "{}");
    runFrames(2);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(library.calls, (std::vector<std::string>{"listen onX", "unlisten onX"}));
}

} // namespace
