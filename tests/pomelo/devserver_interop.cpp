// The client against the dev server on the real Pomelo framework: the run
// folder of the ctest fixture is in KELVO_DEVSERVER_DIR. The server was
// started with --test (test routes) and a heartbeat of 1 s.
#include "ClientRecorder.h"

#include "pomelo/pomelo.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <stdlib.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using ClientPtr = std::unique_ptr<pc_client_t, decltype(&pc_client_destroy)>;
using JsonPtr = std::unique_ptr<json_t, decltype(&json_decref)>;

// A key that is missing from ports.json also ends up as 0, so 0 means no usable port.
struct Ports {
    int gate = 0;
    int connector = 0;
};

// Reads the ports the server wrote into its run folder. EXPECT_TRUE records a missing or malformed
// file without stopping: jansson's getters take the null pointer and give 0, so both ports become
// 0 and the caller's connect is what fails next.
Ports readPorts(const std::string& dir) {
    Ports ports;
    json_error_t error;
    JsonPtr json(json_load_file((dir + "/ports.json").c_str(), 0, &error), &json_decref);
    EXPECT_TRUE(json) << "no ports.json in " << dir << ": " << error.text;
    ports.gate = static_cast<int>(json_integer_value(json_object_get(json.get(), "gate")));
    ports.connector = static_cast<int>(json_integer_value(json_object_get(json.get(), "connector")));
    return ports;
}

std::string fixtureDir() {
    const char* dir = std::getenv("KELVO_DEVSERVER_DIR");
    // A std::string can't be built from a null pointer, so an unset variable becomes "", which
    // SetUp takes as the sign to skip.
    return dir ? dir : "";
}

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    // inet_addr already returns network byte order; only the port needs htons.
    address.sin_addr.s_addr = inet_addr("127.0.0.1");
    return address;
}

// Gives a null pointer for malformed text and for the "" that ask returns on failure. With flags 0
// the top level must be an object or array.
JsonPtr parse(const std::string& text) {
    return JsonPtr(json_loads(text.c_str(), 0, nullptr), &json_decref);
}

// The temporary from parse lives until the end of the full expression, so the borrowed "code"
// value is still valid when it is read. A failed request gives 0, which can't be mistaken for 200
// or 501.
long long codeOf(const std::string& reply) {
    return json_integer_value(json_object_get(parse(reply).get(), "code"));
}

class DevserverTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (fixtureDir().empty()) {
            // Returns from SetUp, and gtest then leaves out the test body, so no test runs with
            // ports of 0.
            GTEST_SKIP() << "KELVO_DEVSERVER_DIR is not set: run through ctest";
        }
        ports = readPorts(fixtureDir());
    }

    // Connects and waits for the connect result; true when working.
    bool connectTo(int port) {
        // The recorder keeps results from earlier connects, as in the login test that goes to the
        // gate and then the connector. Waiting for the count to grow keeps an old result from
        // passing for this one.
        const size_t before = recorder.connects.size();
        if (recorder.connect(client.get(), loopback(port)) != PC_RC_OK) {
            return false;
        }
        recorder.waitUntil([&] { return recorder.connects.size() > before; }, 15000);
        // The size is compared again because the wait may have timed out; back() would then be a
        // previous attempt's result.
        return recorder.connects.size() > before && recorder.connects.back() == PC_RC_OK;
    }

    // Sends a request and waits for its reply; the reply's JSON text, or ""
    // when it failed.
    std::string ask(const char* route, json_t* body) {
        const size_t before = recorder.replies.size();
        if (recorder.request(route, body) != PC_RC_OK) {
            return "";
        }
        recorder.waitUntil([&] { return recorder.replies.size() > before; }, 15000);
        // Same guard as in connectTo: after a timeout the newest reply belongs to an earlier
        // request, or there is none.
        if (recorder.replies.size() <= before || recorder.replies.back().status != PC_RC_OK) {
            return "";
        }
        return recorder.replies.back().body;
    }

    bool waitForDisconnectPush(int timeoutMs = 15000) {
        return recorder.waitUntil(
            [&] { return !recorder.pushes.empty() && recorder.pushes.back().event == PC_EVENT_DISCONNECT; },
            timeoutMs);
    }

    // The join completes the shutdown before the same client is used for another connect, as the
    // login test does between gate and connector.
    void disconnect() {
        pc_client_disconnect(client.get());
        EXPECT_EQ(pc_client_join(client.get()), PC_RC_OK);
    }

    // Binds the connection to a device, as the game's login does.
    void enter(const char* deviceId) {
        EXPECT_EQ(codeOf(ask("connector.entryHandler.entry", json_pack("{s:s,s:s}", "deviceId", deviceId,
                                                                        "facebookId", ""))),
                  200);
    }

    Ports ports;
    ClientRecorder recorder;
    // Declared after the recorder and so destroyed before it: the recorder still exists while
    // pc_client_destroy runs.
    ClientPtr client{pc_client_new(), &pc_client_destroy};
};

} // namespace

TEST_F(DevserverTest, logs_in_through_gate_connector_and_casino) {
    ASSERT_TRUE(connectTo(ports.gate));
    const JsonPtr entry = parse(ask("gate.gateHandler.queryEntry", json_pack("{s:s}", "deviceId", "interop-login")));
    ASSERT_TRUE(entry);
    EXPECT_EQ(json_integer_value(json_object_get(entry.get(), "code")), 200);
    EXPECT_STREQ(json_string_value(json_object_get(entry.get(), "host")), "127.0.0.1");
    const int connector = static_cast<int>(json_integer_value(json_object_get(entry.get(), "port")));
    // The port handed out by the gate must be the one in ports.json, which ties the two sources
    // together.
    EXPECT_EQ(connector, ports.connector);
    disconnect();

    ASSERT_TRUE(connectTo(connector));
    enter("interop-login");
    const JsonPtr game = parse(ask("casino.casinoHandler.enterGame",
                                   json_pack("{s:s,s:i,s:b,s:s}", "platform", "android", "revision", 1235,
                                             "release", 1, "registrationId", "")));
    ASSERT_TRUE(game);
    EXPECT_EQ(json_integer_value(json_object_get(game.get(), "code")), 200);
    EXPECT_TRUE(json_is_object(json_object_get(game.get(), "user")));
    // A second enterGame on the same link, with revision 1 instead of 1235. The refusal arrives as
    // a code inside a normal reply, so 501 also shows that the request itself went through.
    EXPECT_EQ(codeOf(ask("casino.casinoHandler.enterGame", json_pack("{s:i}", "revision", 1))), 501);
    disconnect();
}

TEST_F(DevserverTest, push_asked_for_reaches_its_listener) {
    // Registered before the connect, so the listener is in place by the time the server can push.
    pc_add_listener(client.get(), "onBalanceRoom", &ClientRecorder::eventCb);
    ASSERT_TRUE(connectTo(ports.connector));
    // The nested format packs {"route":"onBalanceRoom","body":{"room":3}}: the server is told
    // which route to push and with what body.
    EXPECT_EQ(codeOf(ask("connector.testHandler.pushToMe",
                         json_pack("{s:s,s:{s:i}}", "route", "onBalanceRoom", "body", "room", 3))),
              200);
    // The reply and the push are separate messages, so having the reply doesn't mean the push has
    // been recorded yet.
    ASSERT_TRUE(recorder.waitUntil([&] { return !recorder.pushes.empty(); }, 15000));
    EXPECT_EQ(recorder.pushes[0].event, "onBalanceRoom");
    EXPECT_EQ(recorder.pushes[0].body, "{\"room\":3}");
    disconnect();
}

TEST_F(DevserverTest, link_stays_up_across_several_heartbeat_intervals) {
    ASSERT_TRUE(connectTo(ports.connector));
    // Four intervals of 1 s: the server drops a client that sends no
    // heartbeats, and the client drops a server that sends nothing.
    EXPECT_FALSE(recorder.waitUntil([&] { return pc_client_state(client.get()) != PC_ST_WORKING; }, 4000));
    // A full request and reply shows that the link still carries data, beyond what the client's
    // state claims.
    enter("interop-heartbeat");
    EXPECT_EQ(pc_client_state(client.get()), PC_ST_WORKING);
    disconnect();
}

TEST_F(DevserverTest, kick_closes_the_link_with_the_disconnect_push) {
    ASSERT_TRUE(connectTo(ports.connector));
    EXPECT_EQ(codeOf(ask("connector.testHandler.kickMe", json_pack("{s:s}", "reason", "interop"))), 200);
    ASSERT_TRUE(waitForDisconnectPush());
    // This is the state recorded while the callback ran, so the client must already be closed when
    // it reports the disconnect.
    EXPECT_EQ(recorder.pushes.back().stateDuringCall, PC_ST_CLOSED);
    EXPECT_EQ(pc_client_join(client.get()), PC_RC_OK);
}

// A private server, so that stopping it leaves the fixture's alone.
TEST_F(DevserverTest, server_stopped_under_the_client_closes_it_and_it_connects_again) {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char dirTemplate[] = "/tmp/kelvo-pomelo-XXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    const std::string dir = dirTemplate;
    const std::string scripts = KELVO_DEVSERVER_SOURCE;
    const std::string start = scripts + "/start --dir " + dir + " --test --heartbeat 1 >/dev/null";
    const std::string stop = scripts + "/stop --dir " + dir + " >/dev/null";
    ASSERT_EQ(std::system(start.c_str()), 0);
    // Read straight after the start command returns, so that command must not finish before
    // ports.json is written.
    const Ports first = readPorts(dir);
    ASSERT_TRUE(connectTo(first.connector));
    enter("interop-restart");

    ASSERT_EQ(std::system(stop.c_str()), 0);
    ASSERT_TRUE(waitForDisconnectPush());
    EXPECT_EQ(pc_client_state(client.get()), PC_ST_CLOSED);
    EXPECT_EQ(pc_client_join(client.get()), PC_RC_OK);

    EXPECT_FALSE(connectTo(first.connector));
    // Tells a refused connect from a timeout: with no new result, back() would still be the
    // PC_RC_OK of the first connect.
    EXPECT_EQ(recorder.connects.back(), PC_RC_CONN_ERROR);
    EXPECT_EQ(pc_client_state(client.get()), PC_ST_CLOSED);

    ASSERT_EQ(std::system(start.c_str()), 0);
    // The ports are read again, so the test doesn't depend on the restarted server getting the
    // same ones.
    const Ports second = readPorts(dir);
    EXPECT_TRUE(connectTo(second.connector));
    enter("interop-restart");
    disconnect();
    // The stop command is given the run folder, so it has to run before the folder is removed.
    EXPECT_EQ(std::system(stop.c_str()), 0);
    std::system(("rm -rf " + dir).c_str());
}
