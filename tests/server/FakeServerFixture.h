#pragma once

// A game-server client logging in over FakePomeloLibrary, with the gate
// document served by a local HTTP server; the test plays the servers.

#include "FakePomeloLibrary.h"

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/runtime/Director.h"
#include "server/SlotsKelvoClient.h"
#include "server/SlotsKelvoResponse.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using slots_kelvo::SlotsKelvoClient;
using slots_kelvo::SlotsKelvoResponse;

constexpr int kGatePort = 4001;

// One answer of the stand-in server: a failed status, or a reply.
struct Answer {
    int status = 0;
    std::string json;
};

struct LoginCase {
    const char* name = "";
    std::string gateDocument = R"({"host":"127.0.0.1","port":4001})";
    int gateConnect = 0;
    Answer queryEntry{0, R"({"code":200,"host":"127.0.0.1","port":4002})"};
    int connectorConnect = 0;
    Answer entry{0, R"({"code":200})"};
    Answer enterGame{0, R"({"code":200,"user":{"coins":5}})"};
    // Expected: the events in order, "connectCB <code> <errMsg>" last, and
    // the library disconnects made before "connectCB".
    std::vector<std::string> events;
    std::vector<std::string> disconnectsBefore;
};

inline LoginCase named(const char* name) {
    LoginCase c;
    c.name = name;
    return c;
}

inline const char* const kLoginEvents[] = {"resolveGateCB",      "gateSuccessCB",  "queryEntrySuccessCB",
                                          "connectorSuccessCB", "entrySuccessCB", "connectCB"};

// Answers request `index` of `library` as `answer` says.
inline void answerRequest(FakePomeloLibrary& library, const Answer& answer, size_t index) {
    if (answer.status != 0) {
        library.fail(index, answer.status);
    } else {
        library.reply(index, answer.json);
    }
}

// Plays the gate, connector and enter-game servers of `c` on `library`,
// running frames, until `ended` holds; `answered` counts the requests
// answered so far. A guard against hanging, not a time limit.
inline void playLoginServers(FakePomeloLibrary& library, const LoginCase& c, size_t& answered,
                             const std::function<bool()>& ended) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ended() && std::chrono::steady_clock::now() < giveUp) {
        if (library.connectPending) {
            library.reportConnect(library.lastClient().port == kGatePort ? c.gateConnect : c.connectorConnect);
        }
        if (answered < library.sent.size()) {
            const std::string& route = library.sent[answered].route;
            answerRequest(library,
                          route == "gate.gateHandler.queryEntry"     ? c.queryEntry
                          : route == "connector.entryHandler.entry" ? c.entry
                                                                    : c.enterGame,
                          answered);
            ++answered;
        }
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Logs `client` in as "dev-1" through `library`, the gate document served by
// `http` (the gate URL setting points there); true once connected. The
// login's requests are forgotten.
inline bool logInThroughStandIns(FakePomeloLibrary& library, LocalHttpServer& http, SlotsKelvoClient* client) {
    setenv("KELVO_GATE_URL", http.url("/gate.json").c_str(), 1);
    http.setReply("/gate.json", LocalHttpServer::Reply{200, {}, named("").gateDocument});
    // Requests of a client that is gone are never answered.
    library.sent.clear();
    client->setAccount("dev-1", nullptr, "reg-1");
    client->connect();
    size_t answered = 0;
    playLoginServers(library, named("logged_in"), answered, [client] { return client->isConnected(); });
    library.sent.clear();
    return client->isConnected();
}

class FakeServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(http.isListening());
        setenv("KELVO_GATE_URL", http.url("/gate.json").c_str(), 1);
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        for (const char* name : kLoginEvents) {
            dispatcher->addCustomEventListener(name, [this, name](engine::EventCustom* event) {
                auto* response = static_cast<SlotsKelvoResponse*>(event->getUserData());
                std::string line = name;
                if (line == "connectCB") {
                    line += " " + std::to_string(response->result["code"].asInt()) + " " +
                            response->result["errMsg"].asString();
                    disconnectsAtEnd = disconnectCalls();
                    ended = true;
                    user = response->result["user"].asValueMap()["coins"].asInt();
                }
                events.push_back(line);
            });
        }
        client = SlotsKelvoClient::getInstance();
        client->setAccount("dev-1", nullptr, "reg-1");
    }
    void TearDown() override {
        SlotsKelvoClient::destroyInstance();
        engine::Director::destroyInstance();
        unsetenv("KELVO_GATE_URL");
    }

    std::vector<std::string> disconnectCalls() const {
        std::vector<std::string> found;
        for (const std::string& call : library.calls) {
            if (call.rfind("disconnect", 0) == 0) {
                found.push_back(call);
            }
        }
        return found;
    }

    void answer(const Answer& answer, size_t index) { answerRequest(library, answer, index); }

    // Plays the servers of `c` until the login ends; a guard against hanging.
    void runLogin(const LoginCase& c) {
        playLoginServers(library, c, answeredRequests, [this] { return ended; });
    }

    // A successful login, its events forgotten.
    void logIn() {
        http.setReply("/gate.json", LocalHttpServer::Reply{200, {}, named("").gateDocument});
        client->connect();
        runLogin(named("logged_in"));
        ASSERT_TRUE(client->isConnected());
        events.clear();
        library.calls.clear();
        library.sent.clear();
        answeredRequests = 0;
    }

    FakePomeloLibrary library;
    LocalHttpServer http;
    SlotsKelvoClient* client = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> disconnectsAtEnd;
    bool ended = false;
    int user = 0;
    size_t answeredRequests = 0;
};

