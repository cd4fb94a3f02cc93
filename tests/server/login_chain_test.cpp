// The login chain over a stand-in Pomelo library, with the gate document
// served by a local HTTP server: every way a login can end.
#include "FakeServerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {


// The fill constructor repeats one character, so nestedArrays(3) gives [[[]]]. The depth must not
// be negative, since it converts to a huge unsigned length.
std::string nestedArrays(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Each list repeats the one before it and adds one step, so a case names only how far its login
// got. A step is recorded before its result is checked in full: a gate document without a usable
// address still yields resolveGateCB.
const std::vector<std::string> kToGate{"resolveGateCB"};
const std::vector<std::string> kToQuery{"resolveGateCB", "gateSuccessCB"};
const std::vector<std::string> kToConnector{"resolveGateCB", "gateSuccessCB", "queryEntrySuccessCB"};
const std::vector<std::string> kToEntry{"resolveGateCB", "gateSuccessCB", "queryEntrySuccessCB",
                                        "connectorSuccessCB"};
const std::vector<std::string> kToEnterGame{"resolveGateCB", "gateSuccessCB", "queryEntrySuccessCB",
                                            "connectorSuccessCB", "entrySuccessCB"};

// Takes the list by value, so the shared constants stay as they are. For example, then(kToGate, x)
// gives {"resolveGateCB", x}.
std::vector<std::string> then(std::vector<std::string> events, const std::string& last) {
    events.push_back(last);
    return events;
}

// For cases that differ only in what the gate lookup returns. Every other field keeps the value
// named() gave it, the expected disconnects included.
LoginCase withGate(const char* name, std::string document, std::vector<std::string> events) {
    LoginCase c = named(name);
    c.gateDocument = std::move(document);
    c.events = std::move(events);
    return c;
}

// Cases run from the earliest failure to a full login. Each changes one answer in the chain and
// states the events and disconnects that must follow, both compared in order.
std::vector<LoginCase> loginCases() {
    std::vector<LoginCase> cases;
    const std::string noGateAddress = "connectCB 500 resolve gate failed. no usable host and port";
    cases.push_back(withGate("empty_document", "", {"connectCB 500 resolve gate failed. empty string"}));
    cases.push_back(withGate("plain_text_document", "gate is at 127.0.0.1", {"connectCB 500 resolve gate failed"}));
    // 71680 letters plus brackets and quotes are valid JSON, so the size is the only reason to
    // refuse this document.
    cases.push_back(withGate("document_past_the_cap", "[\"" + std::string(70 * 1024, 'x') + "\"]",
                             {"connectCB 500 resolve gate failed. document too large"}));
    // From here on the documents parse, so resolveGateCB comes first and the missing address is
    // found after it.
    cases.push_back(withGate("empty_array_document", "[]", then(kToGate, noGateAddress)));
    cases.push_back(withGate("host_name_not_an_address", R"({"host":"localhost","port":4001})",
                             then(kToGate, noGateAddress)));
    cases.push_back(withGate("port_as_text", R"({"host":"127.0.0.1","port":"4001"})", then(kToGate, noGateAddress)));
    cases.push_back(withGate("port_zero", R"({"host":"127.0.0.1","port":0})", then(kToGate, noGateAddress)));
    // 65536 is one past the largest port number. Cut to 16 bits it would become 0, so the range
    // has to be checked on the full value.
    cases.push_back(withGate("port_past_65535", R"({"host":"127.0.0.1","port":65536})", then(kToGate, noGateAddress)));

    // One variable serves the remaining cases. It starts again from named() each time, so no
    // answer leaks into the next case, and push_back stores a copy.
    LoginCase c = named("gate_connect_fails");
    c.gateConnect = PC_RC_CONN_ERROR;
    c.events = then(kToGate, "connectCB 500 connect gate failed");
    cases.push_back(c);

    c = named("gate_query_status_error");
    // A reply is a transport status and a body. With a status other than 0 the login ends on the
    // status, whatever the body holds; with 0 the code in the body decides.
    c.queryEntry = {PC_RC_TIMEOUT, ""};
    c.events = then(kToQuery, "connectCB 500 query entry failed, status error");
    // The gate connection on 4001 was already up, so it must be closed by the time the login ends.
    c.disconnectsBefore = {"disconnect 4001"};
    cases.push_back(c);

    c = named("gate_query_refused_without_message");
    // The server's own code is passed on in connectCB, and a fixed text stands in for the absent
    // errMsg.
    c.queryEntry = {0, R"({"code":503})"};
    c.events = then(kToQuery, "connectCB 503 server side error: NO ERROR MESSAGE");
    c.disconnectsBefore = {"disconnect 4001"};
    cases.push_back(c);

    c = named("gate_query_refused_with_message");
    c.queryEntry = {0, R"({"code":504,"errMsg":"no connector"})"};
    c.events = then(kToQuery, "connectCB 504 no connector");
    c.disconnectsBefore = {"disconnect 4001"};
    cases.push_back(c);

    c = named("gate_query_without_connector_address");
    // Code 200 counts as success, so queryEntrySuccessCB is recorded before the missing port ends
    // the login.
    c.queryEntry = {0, R"({"code":200,"host":"127.0.0.1"})"};
    c.events = then(kToConnector, "connectCB 500 query entry failed. no usable host and port");
    c.disconnectsBefore = {"disconnect 4001"};
    cases.push_back(c);

    c = named("connector_connect_fails");
    c.connectorConnect = PC_RC_CONN_ERROR;
    c.events = then(kToConnector, "connectCB 500 connect connector failed");
    c.disconnectsBefore = {"disconnect 4001"};
    cases.push_back(c);

    c = named("entry_status_error");
    c.entry = {PC_RC_DISCONNECTED, ""};
    c.events = then(kToEntry, "connectCB 500 entry failed, status error");
    // Both connections were made by now. The gate's is closed first, then the connector's.
    c.disconnectsBefore = {"disconnect 4001", "disconnect 4002"};
    cases.push_back(c);

    c = named("entry_refused_without_message");
    c.entry = {0, R"({"code":500})"};
    c.events = then(kToEntry, "connectCB 500 NO ERROR MESSAGE");
    c.disconnectsBefore = {"disconnect 4001", "disconnect 4002"};
    cases.push_back(c);

    c = named("enter_game_status_error");
    c.enterGame = {PC_RC_TIMEOUT, ""};
    c.events = then(kToEnterGame, "connectCB 500 entry game failed, status error");
    c.disconnectsBefore = {"disconnect 4001", "disconnect 4002"};
    cases.push_back(c);

    c = named("enter_game_asks_for_an_upgrade");
    c.enterGame = {0, R"({"code":501,"errMsg":"update the game"})"};
    c.events = then(kToEnterGame, "connectCB 501 update the game");
    c.disconnectsBefore = {"disconnect 4001", "disconnect 4002"};
    cases.push_back(c);

    c = named("enter_game_reply_without_code");
    // A reply without a code reads as code 0, which is not 200, so the login fails and reports 0.
    c.enterGame = {0, R"({"user":{}})"};
    c.events = then(kToEnterGame, "connectCB 0 NO ERROR MESSAGE");
    c.disconnectsBefore = {"disconnect 4001", "disconnect 4002"};
    cases.push_back(c);

    c = named("enter_game_reply_nested_too_deep");
    // The object is level 1 and the 70 arrays bring it to 71, past the limit of 64. The whole
    // reply is refused, so its code 200 does not count.
    c.enterGame = {0, R"({"code":200,"user":)" + nestedArrays(70) + "}"};
    c.events = then(kToEnterGame, "connectCB 500 server reply refused: nested deeper than 64 levels");
    c.disconnectsBefore = {"disconnect 4001", "disconnect 4002"};
    cases.push_back(c);

    c = named("logged_in");
    // The message is empty on success, so the event ends in the space that follows the code.
    c.events = then(kToEnterGame, "connectCB 200 ");
    // Only the gate is closed here; the connector connection on 4002 stays open for the game.
    c.disconnectsBefore = {"disconnect 4001"};
    cases.push_back(c);
    return cases;
}

class LoginChainTest : public FakeServerTest {};

// Adds the case parameter in a class of its own, so that the plain tests can use LoginChainTest
// without one.
class LoginOutcomeTest : public LoginChainTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginOutcomeTest, ends_with_one_connectCB_after_the_steps_it_passed) {
    const LoginCase& c = GetParam();
    // The document has to be in place before connect(), which starts the lookup.
    http.setReply("/gate.json", LocalHttpServer::Reply{200, {}, c.gateDocument});
    client->connect();
    runLogin(c);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(disconnectsAtEnd, c.disconnectsBefore);
    // Nothing more comes after the end.
    for (int i = 0; i < 5; ++i) {
        engine::Director::getInstance()->mainLoop(1.0f / 60);
    }
    // The list was compared above, so a changed size is enough to reveal a second connectCB or a
    // late step.
    EXPECT_EQ(events.size(), c.events.size());
}

// The case name becomes the end of the test name. GoogleTest accepts only unique names made of
// letters, digits and underscores, so new cases must keep to that.
INSTANTIATE_TEST_SUITE_P(Outcomes, LoginOutcomeTest, ::testing::ValuesIn(loginCases()),
                         [](const ::testing::TestParamInfo<LoginCase>& info) { return info.param.name; });

TEST_F(LoginChainTest, login_sends_the_account_and_listens_for_pushes_once_logged_in) {
    http.setReply("/gate.json", LocalHttpServer::Reply{200, {}, R"({"host":"127.0.0.1","port":4001})"});
    const LoginCase c = named("logged_in");
    client->connect();
    client->connect(); // refused: a lookup is under way
    runLogin(c);
    ASSERT_TRUE(ended);
    EXPECT_EQ(user, 5);
    EXPECT_TRUE(client->isConnected());
    // One request in total shows that the second connect() did not start another lookup.
    EXPECT_EQ(http.requests().size(), 1u);
    // The gate query, the entry and the enter-game request, in that order.
    ASSERT_EQ(library.sent.size(), 3u);
    EXPECT_EQ(library.sent[0].body, R"({"deviceId":"dev-1"})");
    EXPECT_EQ(library.sent[1].body, R"({"deviceId":"dev-1","facebookId":""})");
    EXPECT_EQ(library.sent[2].body,
              R"({"platform":"android","registrationId":"reg-1","release":true,"revision":1235})");
    // The gate is closed before the two listeners are added, and nothing closes the connector.
    EXPECT_EQ(library.calls,
              (std::vector<std::string>{"disconnect 4001", "listen disconnect", "listen onKick"}));

    client->connect(); // refused: logged in
    // One frame gives a wrongly accepted connect() the chance to show itself in the counts below.
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(http.requests().size(), 1u);
    // The five steps of kToEnterGame and the final connectCB.
    EXPECT_EQ(events.size(), 6u);
}

TEST_F(LoginChainTest, gate_that_is_down_or_not_set_ends_the_login) {
    // Nothing is expected to listen on port 1, so the fetch fails. It ends with the same message
    // as an empty document.
    setenv("KELVO_GATE_URL", "http://127.0.0.1:1/gate.json", 1);
    client->connect();
    runLogin(named("down"));
    unsetenv("KELVO_GATE_URL");
    ended = false;
    client->connect();
    // No frame runs after the second connect(), so an unset variable is reported from inside that
    // call. The list holds the ends of both logins.
    EXPECT_EQ(events, (std::vector<std::string>{"connectCB 500 resolve gate failed. empty string",
                                                "connectCB 500 resolve gate failed. KELVO_GATE_URL is not set"}));
}

} // namespace
