// The game-server client as the game uses it, against a private dev server:
// the whole login chain (gate document, gate, connector, entry, enter game),
// and 1,000 sequential spin reports ("update") each waited for through the
// engine's frames. Frames run back to back, as fast as the machine allows.
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/runtime/Director.h"
#include "server/SlotsKelvoClient.h"
#include "server/SlotsKelvoResponse.h"
#include "support/PrivateDevserver.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

using slots_kelvo::SlotsKelvoClient;
using slots_kelvo::SlotsKelvoResponse;

constexpr int kLogins = 20;
constexpr int kUpdates = 1000;

PrivateDevserver& server() {
    static PrivateDevserver devserver(std::string(KELVO_SOURCE_DIR) + "/devserver", "");
    return devserver;
}

// Counts the events of one name and keeps the last code.
struct Counter {
    int count = 0;
    int code = 0;

    explicit Counter(const char* name) {
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            name, [this](engine::EventCustom* event) {
                ++count;
                code = static_cast<SlotsKelvoResponse*>(event->getUserData())->result["code"].asInt();
            });
    }
    // Runs frames until the next event; false after 15 s or when its code is not 200.
    bool next() {
        const int before = count;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (count == before && std::chrono::steady_clock::now() < giveUp) {
            engine::Director::getInstance()->mainLoop(1.0f / 60);
        }
        return count > before && code == 200;
    }
};

bool setUp() {
    if (!server().isUp()) {
        return false;
    }
    setenv("KELVO_GATE_URL", server().ports().gateUrl().c_str(), 1);
    SlotsKelvoClient::getInstance()->setAccount("bench-client", "", "");
    return true;
}

void tearDown() {
    SlotsKelvoClient::destroyInstance();
    engine::Director::destroyInstance();
}

void BM_LoginChain(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("cannot start the dev server");
        return;
    }
    Counter connected("connectCB");
    SlotsKelvoClient* client = SlotsKelvoClient::getInstance();
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        for (int i = 0; i < kLogins; ++i) {
            client->connect();
            if (!connected.next()) {
                state.SkipWithError("a login failed");
                break;
            }
            client->disconnect();
        }
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - started;
        state.SetIterationTime(seconds.count());
        state.counters["ms_per_login"] = seconds.count() * 1e3 / kLogins;
    }
    tearDown();
}

void BM_UpdateRoundTrips(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("cannot start the dev server");
        return;
    }
    Counter connected("connectCB");
    Counter updated("updateCB");
    SlotsKelvoClient* client = SlotsKelvoClient::getInstance();
    client->connect();
    const bool ready = connected.next();
    for (auto _ : state) {
        if (!ready) {
            state.SkipWithError("cannot log in");
            break;
        }
        const auto started = std::chrono::steady_clock::now();
        for (int i = 0; i < kUpdates; ++i) {
            client->update(-1, 1, 0, 0, 0, 0, "fruit", 1, 1, 0);
            if (!updated.next()) {
                state.SkipWithError("an update failed");
                break;
            }
        }
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - started;
        state.SetIterationTime(seconds.count());
        state.counters["us_per_update"] = seconds.count() * 1e6 / kUpdates;
    }
    tearDown();
}

} // namespace

BENCHMARK(BM_LoginChain)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateRoundTrips)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
