// Sequential requests on one connection to the dev server, by our client and
// by a Node client on the framework's own codec, in the same run against the
// same server, in alternating rounds. Each route reports microseconds per
// request of both clients and the ratio ours/node of their totals; every
// round is printed too, and then the server's own time per request as its
// connector measured it, and what is left of each client's time: its own
// and the link's (our connection's server time takes in its warm-up
// requests too). The reading of a large reply's JSON is also timed
// alone, by the network thread's reader and by jansson's own parser.
//
// The machine may be shared with other work: compare the ratios, not the
// times, and repeat the run.
#include "AlternatingRounds.h"
#include "BarePomeloClient.h"
#include "ConnectorTiming.h"
#include "pomelo/JsonReader.h"
#include "support/PrivateDevserver.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kRounds = 6;
// Untimed requests first, so that the server's own JIT is warm for
// whichever client is measured first.
constexpr int kWarmUpRequests = 1000;
const char* const kEntryRoute = "connector.entryHandler.entry";
// Each client logs in as a player of its own: the server kicks a session
// whose player logs in elsewhere.
const char* const kEntryBody = "{\"deviceId\":\"bench-pomelo\",\"facebookId\":\"\"}";
const char* const kNodeEntryBody = "{\"deviceId\":\"bench-node\",\"facebookId\":\"\"}";
const char* const kCasinoRoute = "casino.casinoHandler.enterGame";
const char* const kCasinoBody = "{\"platform\":\"android\",\"revision\":1235,\"release\":true,\"registrationId\":\"\"}";
const char* const kLargeReplyRoute = "connector.testHandler.largeReply";
const char* const kEmptyBody = "{}";

// The handshake types the two clients give.
const char* const kOurClient = "kelvo-c";
const char* const kNodeClient = "bench-node";

using JsonPtr = std::unique_ptr<json_t, decltype(&json_decref)>;

ConnectorTiming& timing() {
    static ConnectorTiming connectorTiming;
    return connectorTiming;
}

// A private dev server for the whole run, with its test routes, timed.
PrivateDevserver& server() {
    static std::unique_ptr<PrivateDevserver> devserver;
    if (!devserver) {
        timing().startTimed([] {
            devserver = std::make_unique<PrivateDevserver>(std::string(KELVO_SOURCE_DIR) + "/devserver", "--test");
        });
    }
    return *devserver;
}

struct RouteCase {
    const char* route;
    const char* body;
    const char* nodeBody;
    // Asked once before the others when not null (casino routes need the entry).
    const char* firstRoute;
    int requestsPerRound;
};

// Seconds for a round of requests by our client; negative when one failed.
double timeOurs(BarePomeloClient& client, const RouteCase& c, json_t* body) {
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < c.requestsPerRound; ++i) {
        if (!client.ask(c.route, body)) {
            return -1;
        }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// Seconds the Node client reports for the same requests on its own
// connection (its start-up is not counted); negative when it failed.
double timeNode(const RouteCase& c) {
    std::string command = std::string("node ") + KELVO_SOURCE_DIR + "/bench/bench_pomelo_node.js " +
                          std::to_string(server().ports().connector) + " " + c.route + " '" + c.nodeBody + "' " +
                          std::to_string(c.requestsPerRound);
    if (c.firstRoute) {
        command += std::string(" ") + c.firstRoute + " '" + kNodeEntryBody + "'";
    }
    FILE* output = popen(command.c_str(), "r");
    char line[256] = "";
    const bool read = output && std::fgets(line, sizeof line, output);
    const bool ok = output && pclose(output) == 0 && read;
    JsonPtr result(ok ? json_loads(line, 0, nullptr) : nullptr, &json_decref);
    return result ? json_number_value(json_object_get(result.get(), "seconds")) : -1;
}

// Prints the server's time per request for each client and what is left of
// each one's time per request, and sets them as counters.
void reportServerShare(benchmark::State& state, const RouteCase& c, double oursSeconds, double nodeSeconds) {
    std::map<std::string, ConnectorTiming::Totals> byClient = timing().take(kOurClient);
    const ConnectorTiming::Totals ours = byClient[kOurClient];
    const ConnectorTiming::Totals node = byClient[kNodeClient];
    if (ours.perRequest() < 0 || node.perRequest() < 0) {
        std::printf("%s: the connector's timing is missing\n", c.route);
        return;
    }
    const double oursOwn = oursSeconds - ours.perRequest();
    const double nodeOwn = nodeSeconds - node.perRequest();
    std::printf("%s server per request: ours %.1f us, node %.1f us; left to the client and link: ours %.1f us, "
                "node %.1f us, ours/node %.3f\n",
                c.route, ours.perRequest() * 1e6, node.perRequest() * 1e6, oursOwn * 1e6, nodeOwn * 1e6,
                oursOwn / nodeOwn);
    // The server's time in the timed rounds: the Node client's connections have no others.
    state.counters["server_us"] = node.perRequest() * 1e6;
    state.counters["ours_own_us"] = oursOwn * 1e6;
    state.counters["node_own_us"] = nodeOwn * 1e6;
}

void runAgainstNode(benchmark::State& state, const RouteCase& c) {
    auto ours = std::make_unique<BarePomeloClient>(server().isUp() ? server().ports().connector : 0);
    JsonPtr first(json_loads(kEntryBody, 0, nullptr), &json_decref);
    JsonPtr body(json_loads(c.body, 0, nullptr), &json_decref);
    bool warm = ours->ready() && (!c.firstRoute || ours->ask(c.firstRoute, first.get()));
    for (int i = 0; warm && i < kWarmUpRequests; ++i) {
        warm = ours->ask(c.route, body.get());
    }
    for (auto _ : state) {
        RoundTotals totals;
        const auto report = [&c](int round, double ours, double node) {
            std::printf("%s round %d: ours %.1f us, node %.1f us per request, ours/node %.3f\n", c.route, round + 1,
                        ours * 1e6 / c.requestsPerRound, node * 1e6 / c.requestsPerRound, ours / node);
        };
        if (!warm || !alternateRounds(
                         kRounds, [&] { return timeOurs(*ours, c, body.get()); }, [&] { return timeNode(c); }, report,
                         totals)) {
            state.SkipWithError(warm ? "a request failed" : "cannot reach the dev server");
            break;
        }
        const double requests = double{kRounds} * c.requestsPerRound;
        state.SetIterationTime(totals.first);
        state.counters["ours_us"] = totals.first * 1e6 / requests;
        state.counters["node_us"] = totals.second * 1e6 / requests;
        state.counters["ours_over_node"] = totals.first / totals.second;
        // The connector writes our connection's timing when it closes.
        ours.reset();
        reportServerShare(state, c, totals.first / requests, totals.second / requests);
    }
}

void BM_ConnectorRouteAgainstNode(benchmark::State& state) {
    runAgainstNode(state, RouteCase{kEntryRoute, kEntryBody, kNodeEntryBody, nullptr, 5000});
}

// Its reply is the largest of the game's, about 8 KB of JSON.
void BM_CasinoRouteAgainstNode(benchmark::State& state) {
    runAgainstNode(state, RouteCase{kCasinoRoute, kCasinoBody, kCasinoBody, kEntryRoute, 2000});
}

// A reply of the same size and shape with next to no work on the server:
// what is left is the clients' own time and the link's, which the casino
// route's time on the server hides.
void BM_LargeReplyAgainstNode(benchmark::State& state) {
    runAgainstNode(state, RouteCase{kLargeReplyRoute, kEmptyBody, kEmptyBody, nullptr, 5000});
}

// The largest reply fixture: the common configuration with the machine catalogue.
std::string largeReply() {
    std::ifstream in(std::string(KELVO_SOURCE_DIR) + "/tests/fixtures/common_configure.json", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BM_ReadReplyJson(benchmark::State& state) {
    const std::string text = largeReply();
    std::string error;
    for (auto _ : state) {
        json_t* json = pomelo::readJson(text.data(), text.size(), error);
        benchmark::DoNotOptimize(json);
        json_decref(json);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ReadReplyJsonByJansson(benchmark::State& state) {
    const std::string text = largeReply();
    for (auto _ : state) {
        json_t* json = json_loadb(text.data(), text.size(), JSON_DECODE_ANY, nullptr);
        benchmark::DoNotOptimize(json);
        json_decref(json);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

} // namespace

BENCHMARK(BM_ReadReplyJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadReplyJsonByJansson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConnectorRouteAgainstNode)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CasinoRouteAgainstNode)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeReplyAgainstNode)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
