// Shutting the game-server client down while a login is under way: the gate
// lookup and the gate connection are ended, and nothing they leave behind
// touches the client or the engine afterwards.
#include "FakeServerFixture.h"

#include "engine/runtime/Scheduler.h"
#include "engine/runtime/WorkerToken.h"
#include "server/GateLookup.h"
#include "server/GateLookupWorker.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

using slots_kelvo::GateDocument;
using slots_kelvo::GateLookupWorker;

// Tests that let the reply through compare the received body with this exact text, spacing
// included.
const std::string kGateDocument = R"({"host":"127.0.0.1","port":4001})";

// Answers only when the server is destroyed, which wakes held replies.
LocalHttpServer::Reply heldUntilReleased(const std::string& body) {
    LocalHttpServer::Reply reply{200, {}, body};
    // An hour outlasts the ten-second waits in these tests, so the delay cannot run out while a
    // test is still looking.
    reply.delay = std::chrono::hours(1);
    return reply;
}

bool lookupArrived(const LocalHttpServer& server) {
    // False when no request came within ten seconds. Callers assert on it, because a shutdown
    // before the request is out would not meet a running lookup.
    return server.waitForRequests(1, std::chrono::seconds(10));
}

void runFrames(int count) {
    for (int i = 0; i < count; ++i) {
        // The frame time is passed in and nothing sleeps here, so a loop that waits for another
        // thread has to add its own pause.
        engine::Director::getInstance()->mainLoop(1.0f / 60);
    }
}

using ClientShutdownTest = FakeServerTest;

TEST_F(ClientShutdownTest, destroying_the_client_during_the_gate_lookup_raises_nothing) {
    http.setReply("/gate.json", heldUntilReleased(kGateDocument));
    client->connect();
    ASSERT_TRUE(lookupArrived(http));

    // The client goes before the frames run, so whatever the lookup may have queued for the engine
    // thread gets its turn and would show in the two records below.
    SlotsKelvoClient::destroyInstance();
    runFrames(3);

    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(library.calls.empty());
    // TearDown then destroys the director before the server releases its
    // answer: a lookup left running would post into a freed scheduler.
}

TEST_F(ClientShutdownTest, a_client_made_after_a_cancelled_lookup_logs_in_alone) {
    http.setReply("/gate.json", heldUntilReleased(kGateDocument));
    client->connect();
    ASSERT_TRUE(lookupArrived(http));
    SlotsKelvoClient::destroyInstance();

    // destroyInstance left the fixture's pointer stale, so it is renewed before the lines below
    // use it. The account is set again because this is a new instance.
    client = SlotsKelvoClient::getInstance();
    client->setAccount("dev-1", nullptr, "reg-1");
    logIn();
    runFrames(3);

    EXPECT_TRUE(client->isConnected());
    // Checked after three further frames, so a late event from the first client's lookup would
    // show here.
    EXPECT_TRUE(events.empty());
}

TEST(GateLookupCancel, a_cancelled_fetch_ends_without_the_held_document) {
    LocalHttpServer server;
    ASSERT_TRUE(server.isListening());
    // Held far longer than a cancel may take; the fetch fails the test by
    // returning the document if it waits for it.
    LocalHttpServer::Reply reply{200, {}, kGateDocument};
    // Three times the ten seconds that lookupArrived may wait, so the canceller acts before the
    // reply falls due.
    reply.delay = std::chrono::seconds(30);
    server.setReply("/gate.json", reply);
    engine::WorkerToken token;
    // The fetch blocks this thread, so the cancel comes from a second one. It first waits for the
    // request to arrive, which makes the cancel hit a fetch under way. If no request arrives, the
    // token stays uncancelled and the check on it fails.
    std::thread canceller([&] {
        if (lookupArrived(server)) {
            token.cancel();
        }
    });

    const GateDocument document = slots_kelvo::fetchGateDocument(server.url("/gate.json"), &token);
    canceller.join();

    EXPECT_TRUE(token.isCancelled());
    // A cancelled fetch still returns a document, one with an empty body.
    EXPECT_EQ(document.body, "");
}

// Drives the worker directly, with no client around it. Its answer travels through the queue of
// the director's scheduler, so it arrives only when a frame runs.
class GateLookupWorkerTest : public ::testing::Test {
protected:
    // Runs after the locals of the test body are gone, so a worker is destroyed before the
    // director whose queue it was given.
    void TearDown() override { engine::Director::destroyInstance(); }

    std::shared_ptr<engine::EngineThreadQueue> queue() {
        return engine::Director::getInstance()->getScheduler()->getEngineThreadQueue();
    }
};

TEST_F(GateLookupWorkerTest, hands_the_document_to_the_engine_thread) {
    LocalHttpServer server;
    server.setReply("/gate.json", LocalHttpServer::Reply{200, {}, kGateDocument});
    std::optional<std::string> received;
    // Declared after the server and the result it writes to by reference, so it is destroyed
    // before both.
    GateLookupWorker worker(queue(), server.url("/gate.json"),
                            [&](const GateDocument& document) { received = document.body; });

    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The callback needs a frame on this thread, so the loop runs one, pauses a millisecond for
    // the network side and looks again until the deadline.
    while (!received && std::chrono::steady_clock::now() < giveUp) {
        runFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    EXPECT_EQ(received, kGateDocument);
}

TEST_F(GateLookupWorkerTest, a_worker_destroyed_before_the_answer_never_calls_back) {
    // Held by pointer so that the test decides which of the two ends first.
    auto server = std::make_unique<LocalHttpServer>();
    server->setReply("/gate.json", heldUntilReleased(kGateDocument));
    bool called = false;
    auto worker = std::make_unique<GateLookupWorker>(queue(), server->url("/gate.json"),
                                                     [&](const GateDocument&) { called = true; });
    ASSERT_TRUE(lookupArrived(*server));

    // The worker ends while its request is still held. Only then does the server's end release the
    // answer, and the frames give a late callback its chance to set the flag.
    worker.reset();
    server.reset();
    runFrames(3);

    EXPECT_FALSE(called);
}

// Accepts connections in the kernel and never says a word: a Pomelo
// handshake to it stays unanswered.
class SilentListener {
public:
    SilentListener() {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // The port was left at 0, which lets the kernel pick a free one, and getsockname reads
        // back which. A failure at any step skips the rest and leaves _port at 0, which the test
        // asserts against.
        if (_socket >= 0 && ::bind(_socket, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
            ::listen(_socket, 4) == 0 && ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
            _port = ntohs(address.sin_port);
        }
    }
    ~SilentListener() {
        if (_socket >= 0) {
            ::close(_socket);
        }
    }
    int port() const { return _port; }

private:
    int _socket = -1;
    int _port = 0;
};

// Over the real Pomelo library, so its network thread is really in flight.
TEST(ClientShutdownOverPomelo, destroying_the_client_during_the_gate_connect_raises_nothing_later) {
    SilentListener gate;
    ASSERT_NE(gate.port(), 0);
    LocalHttpServer http;
    http.setReply("/gate.json", LocalHttpServer::Reply{
                                    200, {}, R"({"host":"127.0.0.1","port":)" + std::to_string(gate.port()) + "}"});
    // Set before the client is created, so the address is in place whenever the client reads it,
    // and removed at the end for the tests that follow.
    setenv("KELVO_GATE_URL", http.url("/gate.json").c_str(), 1);
    std::vector<std::string> events;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const char* name : kLoginEvents) {
        // The name is captured by value because the loop variable moves on, while all listeners
        // share one record.
        dispatcher->addCustomEventListener(name, [&events, name](engine::EventCustom*) { events.push_back(name); });
    }
    SlotsKelvoClient* client = SlotsKelvoClient::getInstance();
    client->setAccount("dev-1", nullptr, "reg-1");
    client->connect();

    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Connecting begins only once frames have delivered the lookup's answer. The silent gate then
    // holds the client in that state, so the shutdown lands in the middle of the handshake.
    while (!client->isConnecting() && std::chrono::steady_clock::now() < giveUp) {
        runFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(client->isConnecting());
    SlotsKelvoClient::destroyInstance();
    runFrames(3);
    engine::Director::destroyInstance();
    unsetenv("KELVO_GATE_URL");

    // The one event raised before the shutdown. A connection result reported late would add a
    // second name.
    EXPECT_EQ(events, std::vector<std::string>{"resolveGateCB"});
}

} // namespace
