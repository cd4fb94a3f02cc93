// The game-server client as the game uses it, against a private dev server:
// the whole login chain (gate document, gate, connector, entry, enter game),
// and spin reports ("update") each waited for through the engine's frames,
// in rounds that alternate with the same reports sent by the bare library on
// a connection of its own, so that the cost of the per-frame hand-over shows
// as the ratio of the two. Frames run back to back, as fast as the machine
// allows.
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/runtime/Director.h"
#include "server/SlotsKelvoClient.h"
#include "server/SlotsKelvoResponse.h"
#include "support/PrivateDevserver.h"

#include "AlternatingRounds.h"
#include "BarePomeloClient.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using slots_kelvo::SlotsKelvoClient;
using slots_kelvo::SlotsKelvoResponse;

constexpr int kLogins = 20;
constexpr int kRounds = 6;
constexpr int kUpdatesPerRound = 500;
// Untimed updates by both first, so that the server's JIT is warm for the first round.
constexpr int kWarmUpUpdates = 300;
// A spin the server's rules accept: 100 on each of the 25 lines of "fruit",
// won back whole, so the player's coins last any number of rounds. What
// kUpdateBody says, as the game client sends it.
void reportSpin(SlotsKelvoClient* client) { client->update(0, 0, 0, 0, 0, 0, "fruit", 100, 2500, 2500); }
const char* const kUpdateRoute = "casino.userHandler.update";
const char* const kUpdateBody =
    "{\"coinChange\":0,\"xpChange\":0,\"levelChange\":0,\"wildSpellChange\":0,\"boost5Change\":0,"
    "\"bombChange\":0,\"currentBet\":100,\"totalBet\":2500,\"winCoin\":2500,\"theme\":\"fruit\"}";

using JsonPtr = std::unique_ptr<json_t, decltype(&json_decref)>;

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

// The bare library logged in as another player: entry, then enter game.
bool logIn(BarePomeloClient& bare) {
    JsonPtr entry(json_pack("{s:s,s:s}", "deviceId", "bench-bare", "facebookId", ""), &json_decref);
    JsonPtr enter(json_pack("{s:s,s:i,s:b,s:s}", "platform", "android", "revision", 1235, "release", 1,
                            "registrationId", ""),
                  &json_decref);
    return bare.ready() && bare.ask("connector.entryHandler.entry", entry.get()) &&
           bare.ask("casino.casinoHandler.enterGame", enter.get());
}

// Seconds for `count` updates through the game client; negative on a failure.
double timeGameClient(Counter& updated, int count = kUpdatesPerRound) {
    SlotsKelvoClient* client = SlotsKelvoClient::getInstance();
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        reportSpin(client);
        if (!updated.next()) {
            return -1;
        }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

double timeBareLibrary(BarePomeloClient& bare, json_t* body, int count = kUpdatesPerRound) {
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        if (!bare.ask(kUpdateRoute, body)) {
            return -1;
        }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void BM_UpdateAgainstBareLibrary(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("cannot start the dev server");
        return;
    }
    Counter connected("connectCB");
    Counter updated("updateCB");
    SlotsKelvoClient::getInstance()->connect();
    BarePomeloClient bare(server().ports().connector);
    JsonPtr body(json_loads(kUpdateBody, 0, nullptr), &json_decref);
    const bool ready = connected.next() && logIn(bare) && timeGameClient(updated, kWarmUpUpdates) >= 0 &&
                       timeBareLibrary(bare, body.get(), kWarmUpUpdates) >= 0;
    for (auto _ : state) {
        RoundTotals totals;
        const auto report = [](int round, double game, double bare) {
            std::printf("update round %d: game client %.1f us, bare library %.1f us per update, game/bare %.3f\n",
                        round + 1, game * 1e6 / kUpdatesPerRound, bare * 1e6 / kUpdatesPerRound, game / bare);
        };
        if (!ready || !alternateRounds(
                          kRounds, [&] { return timeGameClient(updated); },
                          [&] { return timeBareLibrary(bare, body.get()); }, report, totals)) {
            state.SkipWithError(ready ? "an update failed" : "cannot log in");
            break;
        }
        const double updates = double{kRounds} * kUpdatesPerRound;
        state.SetIterationTime(totals.first);
        state.counters["game_us"] = totals.first * 1e6 / updates;
        state.counters["bare_us"] = totals.second * 1e6 / updates;
        state.counters["game_over_bare"] = totals.first / totals.second;
    }
    tearDown();
}

} // namespace

BENCHMARK(BM_LoginChain)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateAgainstBareLibrary)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
