/*
 * Runs a real pc_client against a scripted server on the loopback interface and checks its states,
 * callbacks and return codes. The script runs on the server's thread, the client reports on its
 * network thread, and the test thread waits on the ClientRecorder. The usual path is connect,
 * handshake, messages, then disconnect and join, after which the recorded lists can be read
 * without the lock. Variables that a script fills are declared before the server, so they outlive
 * its destructor, which joins the script's thread.
 */
#include "ClientRecorder.h"
#include "LoopbackServer.h"

#include "pomelo/MessageCodec.h"
#include "pomelo/pomelo.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using pomelo::Message;
using pomelo::MessageType;
using pomelo::Package;
using pomelo::PackageType;

namespace {

using ClientPtr = std::unique_ptr<pc_client_t, decltype(&pc_client_destroy)>;

const char* const kEntry = "connector.entryHandler.entry";
// The route codes a script hands to the client. readRequest() and sendMessage() repeat the codes 1
// and 2 in their own dictionaries, so the three must change together.
const char* const kDict = "{\"connector.entryHandler.entry\":1,\"onKick\":2}";

ClientPtr newClient() {
    return ClientPtr(pc_client_new(), &pc_client_destroy);
}

// Reads the client's next request as a message.
Message readRequest(LoopbackPeer& peer) {
    Package package;
    Message message;
    std::string error;
    // Heartbeats may come in between at any time and are skipped.
    do {
        EXPECT_TRUE(peer.read(package)) << "no request came";
    } while (package.type == PackageType::Heartbeat);
    EXPECT_EQ(package.type, PackageType::Data);
    pomelo::RouteDictionary dict;
    dict.add(kEntry, 1);
    EXPECT_TRUE(decodeMessage(package.body.data(), package.body.size(), dict, message, error)) << error;
    return message;
}

// Only onKick is in the dictionary here, so other routes travel as text. Pushes pass id 0, and
// responses pass an empty route because the id says which request they answer.
void sendMessage(LoopbackPeer& peer, MessageType type, uint32_t id, const std::string& route,
                 const std::string& body) {
    Message message;
    message.type = type;
    message.id = id;
    message.route = route;
    message.body = body;
    pomelo::RouteDictionary dict;
    dict.add("onKick", 2);
    std::vector<uint8_t> encoded;
    std::string error;
    encodeMessage(message, dict, encoded, error);
    std::vector<uint8_t> package;
    encodePackage(PackageType::Data, encoded.data(), encoded.size(), package);
    peer.send(package);
}

class PomeloClientTest : public ::testing::Test {
protected:
    // Lets request() be called before connect(), which would otherwise be the first to set the
    // client.
    void SetUp() override { recorder.client = client.get(); }
    // The state is looked at again only when the recorder is notified or the time is up, so a
    // change is seen promptly if a recorded callback comes with it. A test may also expect false,
    // to check that a state is not reached in the given time.
    bool waitForState(int state, int timeoutMs = 5000) {
        return recorder.waitUntil([&] { return pc_client_state(client.get()) == state; }, timeoutMs) ||
               pc_client_state(client.get()) == state;
    }
    // Reads the list without the lock, so call it after a join, when the network thread has
    // finished.
    bool disconnectPushed() {
        for (const ClientRecorder::Push& push : recorder.pushes) {
            if (push.event == PC_EVENT_DISCONNECT) {
                return true;
            }
        }
        return false;
    }

    // The order matters: members are destroyed in reverse, so the client goes first, while the
    // recorder still exists to take its callbacks and still owns the request handles.
    ClientRecorder recorder;
    ClientPtr client = newClient();
};

} // namespace

TEST_F(PomeloClientTest, handshake_then_request_reply_and_compressed_push) {
    std::string requestRoute;
    std::string requestBody;
    LoopbackServer server([&](LoopbackPeer& peer) {
        peer.handshake(std::string("{\"heartbeat\":0,\"dict\":") + kDict + "}");
        const Message request = readRequest(peer);
        requestRoute = request.route;
        requestBody = request.body;
        // The push goes out before the response, so once the reply is recorded the push must be
        // there too and needs no wait of its own.
        sendMessage(peer, MessageType::Push, 0, "onKick", "{\"reason\":\"test\"}");
        sendMessage(peer, MessageType::Response, request.id, "", "{\"code\":200,\"uid\":7}");
        peer.waitForClose(3000);
    });
    EXPECT_EQ(pc_client_state(client.get()), PC_ST_CREATED);
    // There is no connection yet, so the request is refused and no reply is recorded for it; the
    // count of 1 below is the later request alone.
    EXPECT_EQ(recorder.request(kEntry, 0), PC_RC_INVALID_STATE);
    pc_add_listener(client.get(), "onKick", &ClientRecorder::eventCb);
    // Sent from the connect callback itself, so it races the ack if it can.
    recorder.onConnected = [&] { EXPECT_EQ(recorder.request(kEntry, 5), PC_RC_OK); };
    ASSERT_EQ(recorder.connect(client.get(), server.address()), PC_RC_OK);

    ASSERT_TRUE(recorder.waitUntil([&] { return recorder.replies.size() == 1; }));
    EXPECT_EQ(recorder.connects, std::vector<int>{PC_RC_OK});
    EXPECT_EQ(recorder.statesAtConnect, std::vector<int>{PC_ST_WORKING});
    EXPECT_EQ(recorder.replies[0].status, PC_RC_OK);
    EXPECT_EQ(recorder.replies[0].body, "{\"code\":200,\"uid\":7}");
    ASSERT_EQ(recorder.pushes.size(), 1u);
    EXPECT_EQ(recorder.pushes[0].event, "onKick");
    EXPECT_EQ(recorder.pushes[0].body, "{\"reason\":\"test\"}");
    EXPECT_EQ(pc_client_state(client.get()), PC_ST_WORKING);

    EXPECT_EQ(pc_client_disconnect(client.get()), PC_RC_OK);
    EXPECT_EQ(pc_client_join(client.get()), PC_RC_OK);
    EXPECT_EQ(pc_client_state(client.get()), PC_ST_CLOSED);
    EXPECT_TRUE(disconnectPushed());
    // Both strings were set before the script sent the response that the test has waited for.
    EXPECT_EQ(requestRoute, kEntry);
    EXPECT_EQ(requestBody, "{\"n\":5}");
}

TEST_F(PomeloClientTest, heartbeats_keep_a_quiet_link_open) {
    std::atomic<int> heartbeats{0};
    LoopbackServer server([&](LoopbackPeer& peer) {
        peer.handshake("{\"heartbeat\":0.1}");
        Package package;
        // Each heartbeat is answered, since the client drops a link that is silent for twice the
        // interval. The loop ends when the client closes or sends nothing for a second.
        while (peer.read(package, 1000)) {
            if (package.type == PackageType::Heartbeat) {
                ++heartbeats;
                peer.sendPackage(PackageType::Heartbeat, "");
            }
        }
    });
    ASSERT_EQ(recorder.connect(client.get(), server.address()), PC_RC_OK);
    ASSERT_TRUE(waitForState(PC_ST_WORKING));
    // Ten intervals: the link would have been dropped five times over.
    EXPECT_FALSE(waitForState(PC_ST_CLOSED, 1000));
    // About ten are due in that second; asking for half leaves room for a slow machine.
    EXPECT_GE(heartbeats.load(), 5);
    pc_client_disconnect(client.get());
    EXPECT_EQ(pc_client_join(client.get()), PC_RC_OK);
}

// Each script leaves a request pending and then does something that must
// close the connection.
TEST_F(PomeloClientTest, peer_faults_close_the_link_and_fail_the_pending_request) {
    // One fault and the status that the pending request must be answered with.
    struct Case {
        const char* name;
        std::function<void(LoopbackPeer&)> fault;
        int status;
    };
    // The raw packages are a type byte, three length bytes and the body. The truncated one
    // announces 9 bytes and brings 2, the bad varint ends while its last byte still says that more
    // follow, and the unknown route is code 0x63, or 99, where kDict has only 1 and 2.
    const Case cases[] = {
        {"kick", [](LoopbackPeer& p) { p.sendPackage(PackageType::Kick, "{\"reason\":\"kick\"}"); }, PC_RC_KICKED},
        {"silence for twice the heartbeat", [](LoopbackPeer&) {}, PC_RC_TIMEOUT},
        {"unknown package type", [](LoopbackPeer& p) { p.send({9, 0, 0, 0}); }, PC_RC_PROTOCOL_ERROR},
        {"truncated package", [](LoopbackPeer& p) { p.send({4, 0, 0, 9, 0x04, 0x01}); }, PC_RC_PROTOCOL_ERROR},
        {"bad varint", [](LoopbackPeer& p) { p.send({4, 0, 0, 3, 0x04, 0x80, 0x80}); }, PC_RC_PROTOCOL_ERROR},
        {"route code not in the dictionary",
         [](LoopbackPeer& p) { p.send({4, 0, 0, 5, 0x07, 0x00, 0x63, '{', '}'}); }, PC_RC_PROTOCOL_ERROR},
        {"body that is not JSON",
         [](LoopbackPeer& p) { sendMessage(p, MessageType::Response, 1, "", "{\"code\":"); }, PC_RC_PROTOCOL_ERROR},
        {"server closing", [](LoopbackPeer&) {}, PC_RC_CONN_ERROR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a recorder and client of its own, hiding the fixture's, so the counts
        // start at zero. They are declared in the same order for the same reason.
        ClientRecorder recorder;
        ClientPtr client = newClient();
        // For a kick or a silence the server keeps its socket open, so it is the client that has
        // to end the link. In the other cases the script returns and the socket closes at once:
        // that is the whole fault in "server closing", and it is what makes the truncated package
        // final.
        const bool closeAtOnce = c.status == PC_RC_CONN_ERROR || c.status == PC_RC_PROTOCOL_ERROR;
        LoopbackServer server([&](LoopbackPeer& peer) {
            peer.handshake(std::string("{\"heartbeat\":0.1,\"dict\":") + kDict + "}");
            // Reading the request first makes sure it is pending when the fault comes. It is the
            // client's first, hence the id 1 in the response that is not JSON.
            readRequest(peer);
            c.fault(peer);
            if (!closeAtOnce) {
                peer.waitForClose(3000);
            }
        });
        recorder.onConnected = [&] { EXPECT_EQ(recorder.request(kEntry, 1), PC_RC_OK); };
        ASSERT_EQ(recorder.connect(client.get(), server.address()), PC_RC_OK);
        // Reply and disconnect push are separate callbacks, so both are waited for.
        ASSERT_TRUE(recorder.waitUntil([&] { return recorder.replies.size() == 1 && !recorder.pushes.empty(); }));
        EXPECT_EQ(recorder.replies[0].status, c.status);
        // The client must already count as closed while it fails the request, not just afterwards.
        EXPECT_EQ(recorder.replies[0].stateDuringCall, PC_ST_CLOSED);
        EXPECT_EQ(recorder.pushes.back().event, PC_EVENT_DISCONNECT);
        EXPECT_EQ(pc_client_state(client.get()), PC_ST_CLOSED);
        EXPECT_EQ(pc_client_join(client.get()), PC_RC_OK);
    }
}

TEST_F(PomeloClientTest, refused_connect_fails_once_closed_and_can_connect_again) {
    sockaddr_in nowhere{};
    nowhere.sin_family = AF_INET;
    nowhere.sin_port = htons(closedPort());
    nowhere.sin_addr.s_addr = inet_addr("127.0.0.1");
    // The call itself succeeds because the refusal is found out later, on the network thread, and
    // comes through the connect callback.
    ASSERT_EQ(recorder.connect(client.get(), nowhere), PC_RC_OK);
    ASSERT_TRUE(recorder.waitUntil([&] { return !recorder.pushes.empty(); }));
    EXPECT_EQ(recorder.connects, std::vector<int>{PC_RC_CONN_ERROR});
    EXPECT_EQ(recorder.statesAtConnect, std::vector<int>{PC_ST_CLOSED});
    // The failed connect has already closed the client, so there is nothing left to disconnect.
    EXPECT_EQ(pc_client_disconnect(client.get()), PC_RC_INVALID_STATE);

    LoopbackServer server([](LoopbackPeer& peer) {
        peer.handshake("{}");
        peer.waitForClose(3000);
    });
    // The same client is used again without a join in between. The recorder keeps the earlier
    // result, so the list then holds both in order.
    ASSERT_EQ(recorder.connect(client.get(), server.address()), PC_RC_OK);
    ASSERT_TRUE(waitForState(PC_ST_WORKING));
    EXPECT_EQ(recorder.connects, (std::vector<int>{PC_RC_CONN_ERROR, PC_RC_OK}));
    pc_client_disconnect(client.get());
    EXPECT_EQ(pc_client_join(client.get()), PC_RC_OK);
}

TEST_F(PomeloClientTest, connect_without_a_handshake_answer_times_out) {
    LoopbackServer server([](LoopbackPeer& peer) {
        Package package;
        EXPECT_TRUE(peer.read(package));
        EXPECT_EQ(package.type, PackageType::Handshake);
        // The TCP connection stands and the server stays silent for longer than the 200 ms below,
        // so only the client's own timeout can end the attempt.
        peer.waitForClose(3000);
    });
    pc_client_set_connect_timeout(client.get(), 200);
    ASSERT_EQ(recorder.connect(client.get(), server.address()), PC_RC_OK);
    ASSERT_TRUE(recorder.waitUntil([&] { return !recorder.connects.empty(); }));
    EXPECT_EQ(recorder.connects, std::vector<int>{PC_RC_TIMEOUT});
    EXPECT_EQ(recorder.statesAtConnect, std::vector<int>{PC_ST_CLOSED});
}

TEST_F(PomeloClientTest, refused_handshake_fails_the_connect) {
    LoopbackServer server([](LoopbackPeer& peer) {
        Package package;
        EXPECT_TRUE(peer.read(package));
        // A code other than 200 turns the client down, although the package itself is well formed.
        peer.sendPackage(PackageType::Handshake, "{\"code\":501}");
        peer.waitForClose(3000);
    });
    ASSERT_EQ(recorder.connect(client.get(), server.address()), PC_RC_OK);
    ASSERT_TRUE(recorder.waitUntil([&] { return !recorder.connects.empty(); }));
    EXPECT_EQ(recorder.connects, std::vector<int>{PC_RC_HANDSHAKE_ERROR});
}

TEST_F(PomeloClientTest, disconnect_is_prompt_and_answers_what_is_pending) {
    LoopbackServer server([](LoopbackPeer& peer) {
        peer.handshake(std::string("{\"dict\":") + kDict + "}");
        // The script reads and drops the requests without answering, so both are still pending at
        // the disconnect.
        peer.waitForClose(3000);
    });
    ASSERT_EQ(recorder.connect(client.get(), server.address()), PC_RC_OK);
    ASSERT_TRUE(waitForState(PC_ST_WORKING));
    ASSERT_EQ(recorder.request(kEntry, 1), PC_RC_OK);
    ASSERT_EQ(recorder.request("area.handler.never", 2), PC_RC_OK);

    EXPECT_EQ(pc_client_disconnect(client.get()), PC_RC_OK);
    // The disconnect only begins the closing. Meanwhile a new request and a second disconnect are
    // both refused, and the join waits for the end.
    EXPECT_EQ(pc_client_state(client.get()), PC_ST_DISCONNECTING);
    EXPECT_EQ(recorder.request(kEntry, 3), PC_RC_INVALID_STATE);
    EXPECT_EQ(pc_client_disconnect(client.get()), PC_RC_INVALID_STATE);
    EXPECT_EQ(pc_client_join(client.get()), PC_RC_OK);
    EXPECT_EQ(pc_client_state(client.get()), PC_ST_CLOSED);
    // Two and not three: the refused request gets its answer from the return value and no
    // callback.
    ASSERT_EQ(recorder.replies.size(), 2u);
    EXPECT_EQ(recorder.replies[0].status, PC_RC_DISCONNECTED);
    EXPECT_EQ(recorder.replies[1].status, PC_RC_DISCONNECTED);
    EXPECT_TRUE(disconnectPushed());
}

TEST_F(PomeloClientTest, join_gives_up_on_a_thread_blocked_in_a_callback) {
    // The listener below becomes a plain function pointer and so cannot capture locals; what it
    // shares with the test has to be static.
    static std::mutex gate;
    static std::atomic<bool> entered;
    // Statics keep their value if the test is run again in the same process.
    entered = false;
    // Locked before the server can push, so the callback is sure to block on it.
    std::unique_lock<std::mutex> held(gate);
    LoopbackServer server([](LoopbackPeer& peer) {
        peer.handshake("{}");
        sendMessage(peer, MessageType::Push, 0, "block", "{}");
        peer.waitForClose(3000);
    });
    pc_add_listener(client.get(), "block", [](pc_client_t*, const char*, void*) {
        entered = true;
        // This listener records nothing, so it has to wake waitUntil() itself.
        ClientRecorder::current()->changed.notify_all();
        std::lock_guard<std::mutex> wait(gate);
    });
    ASSERT_EQ(recorder.connect(client.get(), server.address()), PC_RC_OK);
    ASSERT_TRUE(recorder.waitUntil([&] { return entered.load(); }));

    pc_client_set_join_timeout(client.get(), 100);
    EXPECT_EQ(pc_client_disconnect(client.get()), PC_RC_OK);
    // The network thread still sits in the callback, so the join gives up after 100 ms. A join
    // that timed out can be repeated, and succeeds once the gate is open.
    EXPECT_EQ(pc_client_join(client.get()), PC_RC_TIMEOUT);
    held.unlock();
    pc_client_set_join_timeout(client.get(), 3000);
    EXPECT_EQ(pc_client_join(client.get()), PC_RC_OK);
    EXPECT_EQ(pc_client_state(client.get()), PC_ST_CLOSED);
}

TEST_F(PomeloClientTest, each_registration_gets_the_push_and_removal_takes_back_one) {
    LoopbackServer server([](LoopbackPeer& peer) {
        peer.handshake("{}");
        sendMessage(peer, MessageType::Push, 0, "onBalanceRoom", "{\"a\":1}");
        Package package;
        peer.read(package); // the request that says the first push was seen
        sendMessage(peer, MessageType::Push, 0, "onBalanceRoom", "{\"a\":2}");
        peer.waitForClose(3000);
    });
    // The same callback is registered twice on purpose: the first push is recorded twice, and
    // after one removal the second push is recorded once, which makes 3.
    pc_add_listener(client.get(), "onBalanceRoom", &ClientRecorder::eventCb);
    pc_add_listener(client.get(), "onBalanceRoom", &ClientRecorder::eventCb);
    ASSERT_EQ(recorder.connect(client.get(), server.address()), PC_RC_OK);
    ASSERT_TRUE(recorder.waitUntil([&] { return recorder.pushes.size() == 2; }));
    pc_remove_listener(client.get(), "onBalanceRoom", &ClientRecorder::eventCb);
    // Removing something that was not registered must change nothing.
    pc_remove_listener(client.get(), "never.added", &ClientRecorder::eventCb);
    // Sent after the removal, as it is the signal for the script's second push.
    ASSERT_EQ(recorder.request(kEntry, 1), PC_RC_OK);
    ASSERT_TRUE(recorder.waitUntil([&] { return recorder.pushes.size() == 3; }));
    EXPECT_EQ(recorder.pushes[0].body, "{\"a\":1}");
    EXPECT_EQ(recorder.pushes[1].body, "{\"a\":1}");
    EXPECT_EQ(recorder.pushes[2].body, "{\"a\":2}");
    pc_client_disconnect(client.get());
    pc_client_join(client.get());
    // Three pushes of onBalanceRoom and the disconnect push that connect() listens for.
    EXPECT_EQ(recorder.pushes.size(), 4u);
}

TEST_F(PomeloClientTest, a_request_handed_in_behind_a_full_socket_leaves_after_it) {
    // Far more than the loopback socket buffers hold while the peer is not reading.
    const std::string big(15 * 1000 * 1000, 'x');
    constexpr int kSmall = 20;
    // Held by the test until every request is handed in. The script waits for it after the
    // handshake, so the peer reads nothing in the meantime and the big request cannot drain.
    std::mutex handedIn;
    handedIn.lock();
    std::vector<uint32_t> ids;
    std::vector<size_t> sizes;
    LoopbackServer server([&](LoopbackPeer& peer) {
        peer.handshake(std::string("{\"dict\":") + kDict + "}");
        std::lock_guard<std::mutex> wait(handedIn);
        for (int i = 0; i <= kSmall; ++i) {
            const Message request = readRequest(peer);
            ids.push_back(request.id);
            sizes.push_back(request.body.size());
            sendMessage(peer, MessageType::Response, request.id, "", "{\"code\":200}");
        }
        peer.waitForClose(3000);
    });
    ASSERT_EQ(recorder.connect(client.get(), server.address()), PC_RC_OK);
    ASSERT_TRUE(waitForState(PC_ST_WORKING));
    // The body comes to 15,000,008 bytes, which still fits a package's three-byte length of at
    // most 16,777,215.
    ASSERT_EQ(recorder.request(kEntry, json_pack("{s:s}", "s", big.c_str())), PC_RC_OK);
    for (int i = 1; i <= kSmall; ++i) {
        ASSERT_EQ(recorder.request(kEntry, i), PC_RC_OK);
    }
    handedIn.unlock();

    // One big and twenty small requests make 21 replies; the longer limit allows for moving 15 MB.
    ASSERT_TRUE(recorder.waitUntil([&] { return recorder.replies.size() == kSmall + 1; }, 30000));
    ASSERT_EQ(ids.size(), size_t{kSmall + 1});
    for (int i = 0; i <= kSmall; ++i) {
        // Ids count from 1 in the order of the calls, so a small request that overtook the big one
        // would show as a wrong id here.
        EXPECT_EQ(ids[i], static_cast<uint32_t>(i + 1)) << "request " << i;
        EXPECT_EQ(recorder.replies[i].status, PC_RC_OK);
    }
    // The compact text {"s":"..."} puts 6 characters before the string and 2 after it.
    EXPECT_EQ(sizes[0], big.size() + 8) << "the big body arrived whole";
    pc_client_disconnect(client.get());
    EXPECT_EQ(pc_client_join(client.get()), PC_RC_OK);
}

TEST_F(PomeloClientTest, requests_from_two_threads_arrive_whole_in_the_order_of_their_ids) {
    constexpr int kPerThread = 300;
    std::vector<std::string> bodies;
    LoopbackServer server([&](LoopbackPeer& peer) {
        peer.handshake(std::string("{\"dict\":") + kDict + "}");
        for (int i = 0; i < 2 * kPerThread; ++i) {
            const Message request = readRequest(peer);
            // The two threads race, yet ids must arrive as 1 to 600 without a gap, so giving out
            // an id and queueing its request have to be one step in the client.
            EXPECT_EQ(request.id, static_cast<uint32_t>(i + 1));
            bodies.push_back(request.body);
            sendMessage(peer, MessageType::Response, request.id, "", "{\"code\":200}");
        }
        peer.waitForClose(3000);
    });
    ASSERT_EQ(recorder.connect(client.get(), server.address()), PC_RC_OK);
    ASSERT_TRUE(waitForState(PC_ST_WORKING));
    // Handles and bodies of their own: the recorder's request() is not for two threads.
    struct Sender {
        std::vector<pc_request_t*> reqs;
        std::vector<json_t*> bodies;
        int refused = 0;
    };
    Sender senders[2];
    std::vector<std::thread> threads;
    // Handles and bodies are made here on the test thread, so a sender only reads its own lists
    // and counts its refusals. The thread takes t by value because the loop goes on changing it.
    for (int t = 0; t < 2; ++t) {
        for (int i = 0; i < kPerThread; ++i) {
            senders[t].reqs.push_back(pc_request_new());
            senders[t].bodies.push_back(json_pack("{s:i,s:i}", "t", t, "i", i));
        }
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                senders[t].refused += pc_request(client.get(), senders[t].reqs[i], kEntry, senders[t].bodies[i],
                                                 &ClientRecorder::requestCb) != PC_RC_OK;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(senders[0].refused + senders[1].refused, 0);
    // The script stores a body before it answers, so with 600 replies recorded the list of bodies
    // is complete.
    ASSERT_TRUE(recorder.waitUntil([&] { return recorder.replies.size() == 2 * kPerThread; }, 30000));
    pc_client_disconnect(client.get());
    EXPECT_EQ(pc_client_join(client.get()), PC_RC_OK);

    // The next i expected from each thread. The threads may interleave freely, as in 0/0, 1/0,
    // 0/1, but each one's own requests must keep their order.
    int next[2] = {0, 0};
    for (const std::string& text : bodies) {
        json_t* body = json_loads(text.c_str(), 0, nullptr);
        ASSERT_NE(body, nullptr) << text;
        const int t = static_cast<int>(json_integer_value(json_object_get(body, "t")));
        ASSERT_TRUE(t == 0 || t == 1) << text;
        EXPECT_EQ(json_integer_value(json_object_get(body, "i")), next[t]++) << "thread " << t;
        json_decref(body);
    }
    // These handles were not made by the recorder, so the test frees them, and only after the
    // join, when the client no longer uses them.
    for (Sender& sender : senders) {
        for (int i = 0; i < kPerThread; ++i) {
            pc_request_destroy(sender.reqs[i]);
            json_decref(sender.bodies[i]);
        }
    }
}
