#include "ClientRecorder.h"
#include "LoopbackServer.h"

#include "pomelo/MessageCodec.h"
#include "pomelo/pomelo.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <atomic>
#include <memory>
#include <string>

using pomelo::Message;
using pomelo::MessageType;
using pomelo::Package;
using pomelo::PackageType;

namespace {

using ClientPtr = std::unique_ptr<pc_client_t, decltype(&pc_client_destroy)>;

const char* const kEntry = "connector.entryHandler.entry";
const char* const kDict = "{\"connector.entryHandler.entry\":1,\"onKick\":2}";

ClientPtr newClient() {
    return ClientPtr(pc_client_new(), &pc_client_destroy);
}

// Reads the client's next request as a message.
Message readRequest(LoopbackPeer& peer) {
    Package package;
    Message message;
    std::string error;
    do {
        EXPECT_TRUE(peer.read(package)) << "no request came";
    } while (package.type == PackageType::Heartbeat);
    EXPECT_EQ(package.type, PackageType::Data);
    pomelo::RouteDictionary dict;
    dict.add(kEntry, 1);
    EXPECT_TRUE(decodeMessage(package.body.data(), package.body.size(), dict, message, error)) << error;
    return message;
}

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
    void SetUp() override { recorder.client = client.get(); }
    bool waitForState(int state, int timeoutMs = 5000) {
        return recorder.waitUntil([&] { return pc_client_state(client.get()) == state; }, timeoutMs) ||
               pc_client_state(client.get()) == state;
    }
    bool disconnectPushed() {
        for (const ClientRecorder::Push& push : recorder.pushes) {
            if (push.event == PC_EVENT_DISCONNECT) {
                return true;
            }
        }
        return false;
    }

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
        sendMessage(peer, MessageType::Push, 0, "onKick", "{\"reason\":\"test\"}");
        sendMessage(peer, MessageType::Response, request.id, "", "{\"code\":200,\"uid\":7}");
        peer.waitForClose(3000);
    });
    EXPECT_EQ(pc_client_state(client.get()), PC_ST_CREATED);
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
    EXPECT_EQ(requestRoute, kEntry);
    EXPECT_EQ(requestBody, "{\"n\":5}");
}

TEST_F(PomeloClientTest, heartbeats_keep_a_quiet_link_open) {
    std::atomic<int> heartbeats{0};
    LoopbackServer server([&](LoopbackPeer& peer) {
        peer.handshake("{\"heartbeat\":0.1}");
        Package package;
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
    EXPECT_GE(heartbeats.load(), 5);
    pc_client_disconnect(client.get());
    EXPECT_EQ(pc_client_join(client.get()), PC_RC_OK);
}

// Each script leaves a request pending and then does something that must
// close the connection.
TEST_F(PomeloClientTest, peer_faults_close_the_link_and_fail_the_pending_request) {
    struct Case {
        const char* name;
        std::function<void(LoopbackPeer&)> fault;
        int status;
    };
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
        ClientRecorder recorder;
        ClientPtr client = newClient();
        const bool closeAtOnce = c.status == PC_RC_CONN_ERROR || c.status == PC_RC_PROTOCOL_ERROR;
        LoopbackServer server([&](LoopbackPeer& peer) {
            peer.handshake(std::string("{\"heartbeat\":0.1,\"dict\":") + kDict + "}");
            readRequest(peer);
            c.fault(peer);
            if (!closeAtOnce) {
                peer.waitForClose(3000);
            }
        });
        recorder.onConnected = [&] { EXPECT_EQ(recorder.request(kEntry, 1), PC_RC_OK); };
        ASSERT_EQ(recorder.connect(client.get(), server.address()), PC_RC_OK);
        ASSERT_TRUE(recorder.waitUntil([&] { return recorder.replies.size() == 1 && !recorder.pushes.empty(); }));
        EXPECT_EQ(recorder.replies[0].status, c.status);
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
    ASSERT_EQ(recorder.connect(client.get(), nowhere), PC_RC_OK);
    ASSERT_TRUE(recorder.waitUntil([&] { return !recorder.pushes.empty(); }));
    EXPECT_EQ(recorder.connects, std::vector<int>{PC_RC_CONN_ERROR});
    EXPECT_EQ(recorder.statesAtConnect, std::vector<int>{PC_ST_CLOSED});
    EXPECT_EQ(pc_client_disconnect(client.get()), PC_RC_INVALID_STATE);

    LoopbackServer server([](LoopbackPeer& peer) {
        peer.handshake("{}");
        peer.waitForClose(3000);
    });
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
        peer.waitForClose(3000);
    });
    ASSERT_EQ(recorder.connect(client.get(), server.address()), PC_RC_OK);
    ASSERT_TRUE(waitForState(PC_ST_WORKING));
    ASSERT_EQ(recorder.request(kEntry, 1), PC_RC_OK);
    ASSERT_EQ(recorder.request("area.handler.never", 2), PC_RC_OK);

    EXPECT_EQ(pc_client_disconnect(client.get()), PC_RC_OK);
    EXPECT_EQ(pc_client_state(client.get()), PC_ST_DISCONNECTING);
    EXPECT_EQ(recorder.request(kEntry, 3), PC_RC_INVALID_STATE);
    EXPECT_EQ(pc_client_disconnect(client.get()), PC_RC_INVALID_STATE);
    EXPECT_EQ(pc_client_join(client.get()), PC_RC_OK);
    EXPECT_EQ(pc_client_state(client.get()), PC_ST_CLOSED);
    ASSERT_EQ(recorder.replies.size(), 2u);
    EXPECT_EQ(recorder.replies[0].status, PC_RC_DISCONNECTED);
    EXPECT_EQ(recorder.replies[1].status, PC_RC_DISCONNECTED);
    EXPECT_TRUE(disconnectPushed());
}

TEST_F(PomeloClientTest, join_gives_up_on_a_thread_blocked_in_a_callback) {
    static std::mutex gate;
    static std::atomic<bool> entered;
    entered = false;
    std::unique_lock<std::mutex> held(gate);
    LoopbackServer server([](LoopbackPeer& peer) {
        peer.handshake("{}");
        sendMessage(peer, MessageType::Push, 0, "block", "{}");
        peer.waitForClose(3000);
    });
    pc_add_listener(client.get(), "block", [](pc_client_t*, const char*, void*) {
        entered = true;
        ClientRecorder::current()->changed.notify_all();
        std::lock_guard<std::mutex> wait(gate);
    });
    ASSERT_EQ(recorder.connect(client.get(), server.address()), PC_RC_OK);
    ASSERT_TRUE(recorder.waitUntil([&] { return entered.load(); }));

    pc_client_set_join_timeout(client.get(), 100);
    EXPECT_EQ(pc_client_disconnect(client.get()), PC_RC_OK);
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
    pc_add_listener(client.get(), "onBalanceRoom", &ClientRecorder::eventCb);
    pc_add_listener(client.get(), "onBalanceRoom", &ClientRecorder::eventCb);
    ASSERT_EQ(recorder.connect(client.get(), server.address()), PC_RC_OK);
    ASSERT_TRUE(recorder.waitUntil([&] { return recorder.pushes.size() == 2; }));
    pc_remove_listener(client.get(), "onBalanceRoom", &ClientRecorder::eventCb);
    pc_remove_listener(client.get(), "never.added", &ClientRecorder::eventCb);
    ASSERT_EQ(recorder.request(kEntry, 1), PC_RC_OK);
    ASSERT_TRUE(recorder.waitUntil([&] { return recorder.pushes.size() == 3; }));
    EXPECT_EQ(recorder.pushes[0].body, "{\"a\":1}");
    EXPECT_EQ(recorder.pushes[1].body, "{\"a\":1}");
    EXPECT_EQ(recorder.pushes[2].body, "{\"a\":2}");
    pc_client_disconnect(client.get());
    pc_client_join(client.get());
    EXPECT_EQ(recorder.pushes.size(), 4u);
}
