#pragma once

#include "ReelFixture.h"

#include "server/FakeServerFixture.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

// The reel fixture with the game-server client logged in through the
// stand-in Pomelo library: the test plays the server and answers each
// request it chooses, by its place among the requests sent.
class ServerReelFixture : public ReelFixture {
protected:
    static constexpr const char* kUpdateRoute = "casino.userHandler.update";

    void SetUp() override {
        ReelFixture::SetUp();
        ASSERT_TRUE(http.isListening());
        setenv("KELVO_GATE_URL", http.url("/gate.json").c_str(), 1);
        http.setReply("/gate.json", LocalHttpServer::Reply{200, {}, named("").gateDocument});
        client = SlotsKelvoClient::getInstance();
        client->setAccount("dev-1", nullptr, "reg-1");
        client->connect();
        logIn(named("logged_in"));
        ASSERT_TRUE(client->isConnected());
        library.sent.clear();
    }
    void TearDown() override {
        SlotsKelvoClient::destroyInstance();
        unsetenv("KELVO_GATE_URL");
        ReelFixture::TearDown();
    }

    // Plays the login servers until the connector connection works; bounded by a guard.
    void logIn(const LoginCase& login) {
        size_t answered = 0;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!client->isConnected() && std::chrono::steady_clock::now() < giveUp) {
            if (library.connectPending) {
                library.reportConnect(0);
            }
            while (answered < library.sent.size()) {
                const std::string& route = library.sent[answered].route;
                library.reply(answered, route == "gate.gateHandler.queryEntry"    ? login.queryEntry.json
                                        : route == "connector.entryHandler.entry" ? login.entry.json
                                                                                  : login.enterGame.json);
                ++answered;
            }
            stepFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // The places of the requests sent on `route`, in sending order.
    std::vector<size_t> sentOn(const std::string& route) const {
        std::vector<size_t> places;
        for (size_t i = 0; i < library.sent.size(); ++i) {
            if (library.sent[i].route == route) {
                places.push_back(i);
            }
        }
        return places;
    }
    // The last spin report sent; fails the test when there is none.
    size_t lastReport() const {
        const std::vector<size_t> reports = sentOn(kUpdateRoute);
        EXPECT_FALSE(reports.empty()) << "no spin report was sent";
        return reports.empty() ? 0 : reports.back();
    }
    // The server answers request `place` with `json`; the client hands the
    // reply over in the frame that follows (which moves no action).
    void answerRequest(size_t place, const std::string& json) {
        library.reply(place, json);
        answered.push_back(place);
        stepFrame(0.0f);
    }
    void answerReport(int code) { answerRequest(lastReport(), R"({"code":)" + std::to_string(code) + "}"); }
    // An integer of the body of request `place`.
    long long sentValue(size_t place, const char* key) const {
        std::unique_ptr<json_t, void (*)(json_t*)> body(json_loads(library.sent.at(place).body.c_str(), 0, nullptr),
                                                        json_decref);
        EXPECT_TRUE(json_is_integer(json_object_get(body.get(), key))) << key;
        return json_integer_value(json_object_get(body.get(), key));
    }
    bool wasAnswered(size_t place) const {
        return std::find(answered.begin(), answered.end(), place) != answered.end();
    }

    FakePomeloLibrary library;
    LocalHttpServer http;
    SlotsKelvoClient* client = nullptr;
    // The places of the requests answered, in answering order.
    std::vector<size_t> answered;
};
