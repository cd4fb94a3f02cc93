/*
 * Checks the HTTP client from request to callback against a server that runs beside the test. A
 * test first gives the server a reply for a path, then sends a request, and then runs engine
 * frames by hand, because callbacks come out of those frames. Callbacks copy what they see into a
 * list of outcomes, and the frame loop watches the length of that list to know when to stop.
 * Client and director are singletons, so they are torn down after each test.
 */
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/runtime/Director.h"

#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Director;
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using Reply = LocalHttpServer::Reply;
using namespace std::chrono_literals;

// What a callback saw, copied out of the response.
struct Outcome {
    bool succeed = false;
    // Starts at -1 because failures without an HTTP status report 0; an outcome that was never
    // filled in cannot pass for one of those.
    long code = -1;
    std::string body;
    std::string error;
    std::string tag;
    bool duringFrame = false;
    std::thread::id thread;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.isListening());
        client = HttpClient::getInstance();
        client->setTimeoutForConnect(2);
        client->setTimeoutForRead(5);
    }
    // Drops the singletons so that timeouts and the size cap set by one test do not reach the
    // next. The client may already be gone here, as the cancelling test destroys it itself.
    void TearDown() override {
        HttpClient::destroyInstance();
        Director::destroyInstance();
    }

    // The callback keeps the bare pointer, so the vector has to outlive the request's last
    // callback.
    HttpRequest::ResponseCallback recordInto(std::vector<Outcome>* outcomes) {
        return [this, outcomes](HttpClient* from, HttpResponse* response) {
            EXPECT_EQ(from, client);
            const auto& data = response->getResponseData();
            // The values follow the field order of Outcome; reordering the fields means reordering
            // them here too.
            outcomes->push_back({response->isSucceed(), response->getResponseCode(),
                                 std::string(data.begin(), data.end()), response->getErrorBuffer(),
                                 response->getHttpRequest()->getTag(), inFrame, std::this_thread::get_id()});
        };
    }

    // An autoreleased GET of `url` whose callback records into `outcomes`.
    HttpRequest* makeRequest(const std::string& url, std::vector<Outcome>* outcomes) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setResponseCallback(recordInto(outcomes));
        return request;
    }

    // Runs frames until `count` callbacks have come; a guard against hanging,
    // not a time limit on the client.
    bool runFramesUntil(const std::vector<Outcome>& outcomes, size_t count) {
        auto giveUp = std::chrono::steady_clock::now() + 10s;
        while (outcomes.size() < count && std::chrono::steady_clock::now() < giveUp) {
            // True just while mainLoop runs, so a callback arriving at another moment records
            // duringFrame as false.
            inFrame = true;
            Director::getInstance()->mainLoop(1.0f / 60);
            inFrame = false;
            std::this_thread::sleep_for(1ms);
        }
        return outcomes.size() >= count;
    }

    // Replaces whatever callback the request had. If no callback comes in time the test is marked
    // failed but goes on with a default Outcome, whose code is -1.
    Outcome fetch(HttpRequest* request) {
        std::vector<Outcome> outcomes;
        request->setResponseCallback(recordInto(&outcomes));
        client->send(request);
        EXPECT_TRUE(runFramesUntil(outcomes, 1));
        return outcomes.empty() ? Outcome() : outcomes.front();
    }

    // GoogleTest builds a new fixture for each test, so replies and the request log start fresh.
    // TearDown runs before members are destroyed, so the client goes before the server does.
    LocalHttpServer server;
    HttpClient* client = nullptr;
    bool inFrame = false;
};

TEST_F(HttpClientTest, get_answers_with_status_body_and_the_requests_tag) {
    server.setReply("/hello", Reply{200, {"Content-Type: text/plain"}, "hello there"});
    HttpRequest* request = HttpRequest::create();
    request->setUrl(server.url("/hello"));
    request->setTag("/tmp/ads/1.png");
    request->setHeaders({"X-Kelvo-Device: abc"});

    Outcome outcome = fetch(request);

    EXPECT_TRUE(outcome.succeed);
    EXPECT_EQ(outcome.code, 200);
    EXPECT_EQ(outcome.body, "hello there");
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.tag, "/tmp/ads/1.png");
    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].header("X-Kelvo-Device"), "abc");
}

TEST_F(HttpClientTest, post_sends_its_bytes_unchanged) {
    Reply echo;
    echo.echoRequestBody = true;
    server.setReply("/echo", echo);
    // The length is given because the text holds a zero byte: without it the string would end
    // after "a". The 15 bytes are a, zero, b, 0xff and the 11 of {"coins":5}.
    const std::string payload("a\0b\xff{\"coins\":5}", 15);
    HttpRequest* request = HttpRequest::create();
    request->setUrl(server.url("/echo"));
    request->setRequestType(HttpRequest::Type::POST);
    request->setRequestData(payload.data(), payload.size());

    Outcome outcome = fetch(request);

    EXPECT_TRUE(outcome.succeed);
    EXPECT_EQ(outcome.body, payload);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "POST");
    EXPECT_EQ(server.requests()[0].body, payload);
}

TEST_F(HttpClientTest, each_failure_is_reported_with_its_code_and_a_reason) {
    // Far below the 5 s delay of the slow reply, so that case ends by timeout and not with "late".
    client->setTimeoutForRead(0.3);
    client->setMaxResponseSize(1024);
    const std::string big(4096, 'x');
    Reply bigUnannounced{200, {}, big};
    // With no length announced the client cannot refuse the 4096 bytes up front; the cap of 1024
    // has to act while they arrive.
    bigUnannounced.announceLength = false;
    Reply slow{200, {}, "late"};
    slow.delay = 5s;
    struct Case {
        const char* name;
        Reply reply;
        // Empty stands for the server's own path and "-" for a request without a URL; other text
        // is used as it is.
        std::string url;
        // 0 where no status arrived. A refused redirect keeps its 302 and an oversized body its
        // 200, since the status came before the failure.
        long code;
        const char* reason;
    };
    const std::string path = "/case";
    const Case cases[] = {
        {"not found", Reply{404, {}, "gone"}, "", 404, "HTTP status 404"},
        {"server error", Reply{500, {}, ""}, "", 500, "HTTP status 500"},
        {"slow server", slow, "", 0, "timed out"},
        {"redirect to ftp", Reply{302, {"Location: ftp://127.0.0.1/x"}, ""}, "", 302, "Protocol \"ftp\""},
        {"redirect to a local file", Reply{302, {"Location: file:///etc/passwd"}, ""}, "", 302, "Protocol \"file\""},
        {"announced body over the cap", Reply{200, {}, big}, "", 200, "larger than 1024 bytes"},
        {"streamed body over the cap", bigUnannounced, "", 200, "larger than 1024 bytes"},
        {"another scheme asked directly", Reply{}, "file:///etc/passwd", 0, "Protocol \"file\""},
        {"no url", Reply{}, "-", 0, "URL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.setReply(path, c.reply);
        HttpRequest* request = HttpRequest::create();
        request->setUrl(c.url.empty() ? server.url(path) : c.url == "-" ? "" : c.url);

        Outcome outcome = fetch(request);

        EXPECT_FALSE(outcome.succeed);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_NE(outcome.error.find(c.reason), std::string::npos) << outcome.error;
        // Password files hold a line starting with "root:", so this text would show up if the
        // client had read the local file.
        EXPECT_EQ(outcome.body.find("root:"), std::string::npos);
    }
}

TEST_F(HttpClientTest, redirects_within_http_are_followed) {
    server.setReply("/old", Reply{302, {"Location: /new"}, ""});
    server.setReply("/new", Reply{200, {}, "moved here"});
    HttpRequest* request = HttpRequest::create();
    request->setUrl(server.url("/old"));

    Outcome outcome = fetch(request);

    EXPECT_TRUE(outcome.succeed);
    EXPECT_EQ(outcome.code, 200);
    EXPECT_EQ(outcome.body, "moved here");
    // One request for /old and one for /new, which shows that the relative Location went back to
    // the same server.
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(HttpClientTest, callbacks_run_on_the_engine_thread_during_frames_in_completion_order) {
    Reply slow{200, {}, "slow"};
    // The request sent first is answered last, so completion order differs from sending order and
    // the two cannot be confused.
    slow.delay = 300ms;
    server.setReply("/slow", slow);
    server.setReply("/fast", Reply{200, {}, "fast"});
    std::vector<Outcome> outcomes;
    HttpRequest* first = makeRequest(server.url("/slow"), &outcomes);
    first->setTag("slow");
    HttpRequest* second = makeRequest(server.url("/fast"), &outcomes);
    second->setTag("fast");

    client->send(first);
    client->send(second);
    // Both requests reach the server before a frame has run, so the empty list below shows that
    // sending alone calls nothing back.
    ASSERT_TRUE(server.waitForRequests(2, 5s));
    EXPECT_TRUE(outcomes.empty());
    ASSERT_TRUE(runFramesUntil(outcomes, 2));

    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[0].tag, "fast");
    EXPECT_EQ(outcomes[1].tag, "slow");
    for (const Outcome& outcome : outcomes) {
        EXPECT_TRUE(outcome.duringFrame);
        EXPECT_EQ(outcome.thread, std::this_thread::get_id());
    }
}

TEST_F(HttpClientTest, a_callback_can_send_the_next_request) {
    server.setReply("/1", Reply{200, {}, "one"});
    server.setReply("/2", Reply{200, {}, "two"});
    std::vector<Outcome> outcomes;
    HttpRequest* second = makeRequest(server.url("/2"), &outcomes);
    // The request is autoreleased but is not sent until the first callback runs, frames later;
    // this reference keeps it alive until then.
    second->retain();
    HttpRequest* first = makeRequest(server.url("/1"), &outcomes);
    first->setResponseCallback([&, record = recordInto(&outcomes)](HttpClient* from, HttpResponse* response) {
        record(from, response);
        // Send before release: the client takes its own reference, and the other order could free
        // the request first.
        from->send(second);
        second->release();
    });

    client->send(first);

    ASSERT_TRUE(runFramesUntil(outcomes, 2));
    EXPECT_EQ(outcomes[0].body, "one");
    EXPECT_EQ(outcomes[1].body, "two");
}

TEST_F(HttpClientTest, destroying_the_client_cancels_a_transfer_in_flight_without_a_callback) {
    Reply stalled{200, {}, "never"};
    stalled.delay = 30s;
    server.setReply("/stalled", stalled);
    std::vector<Outcome> outcomes;
    HttpRequest* request = makeRequest(server.url("/stalled"), &outcomes);
    request->retain();
    // Creation and retain make two references; this frame drains the autorelease pool and leaves
    // the test's own one, so the counts below are exact.
    Director::getInstance()->mainLoop(1.0f / 60);
    ASSERT_EQ(request->getReferenceCount(), 1u);

    client->send(request);
    EXPECT_EQ(request->getReferenceCount(), 2u);
    // Makes sure the transfer has really begun; otherwise a request still waiting to start might
    // be all that is cancelled.
    ASSERT_TRUE(server.waitForRequests(1, 5s));
    HttpClient::destroyInstance();

    EXPECT_EQ(request->getReferenceCount(), 1u);
    // Gives a callback that was queued by mistake several frames in which to show itself.
    for (int frame = 0; frame < 5; ++frame) {
        Director::getInstance()->mainLoop(1.0f / 60);
    }
    EXPECT_TRUE(outcomes.empty());
    request->release();
}

} // namespace
