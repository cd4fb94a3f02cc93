// 10,000 sequential requests on one connection to the dev server, to a
// connector route and to a casino route: our client, then the same by a Node
// client on the framework's own codec, in the same run against the same
// server. Each reports microseconds per request; the Node runs also report
// the ratio node/ours.
#include "pomelo/pomelo.h"
#include "support/PrivateDevserver.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

constexpr int kRequests = 10000;
// Untimed requests first, so that the server's own JIT is warm for
// whichever client is measured first.
constexpr int kWarmUpRequests = 1000;
const char* const kEntryRoute = "connector.entryHandler.entry";
const char* const kEntryBody = "{\"deviceId\":\"bench-pomelo\",\"facebookId\":\"\"}";
const char* const kCasinoRoute = "casino.casinoHandler.enterGame";
const char* const kCasinoBody = "{\"platform\":\"android\",\"revision\":1235,\"release\":true,\"registrationId\":\"\"}";

// A private dev server for the whole run.
PrivateDevserver& server() {
    static PrivateDevserver devserver(std::string(KELVO_SOURCE_DIR) + "/devserver", "");
    return devserver;
}

// Blocks the benchmark thread until the network thread reports.
struct Waiter {
    std::mutex mutex;
    std::condition_variable done;
    int status = 1;
    long long code = 0;
    bool ready = false;

    static Waiter& get() {
        static Waiter waiter;
        return waiter;
    }
    void report(int reported, long long replyCode) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            status = reported;
            code = replyCode;
            ready = true;
        }
        done.notify_one();
    }
    bool wait() {
        std::unique_lock<std::mutex> lock(mutex);
        done.wait(lock, [this] { return ready; });
        ready = false;
        return status == PC_RC_OK;
    }
};

void onConnect(pc_connect_t*, int status) {
    Waiter::get().report(status, 200);
}

void onReply(pc_request_t*, int status, json_t* reply) {
    Waiter::get().report(status, json_integer_value(json_object_get(reply, "code")));
}

// One request, waited for; false unless it answered code 200.
bool ask(pc_client_t* client, pc_request_t* req, const char* route, json_t* body) {
    if (pc_request(client, req, route, body, &onReply) != PC_RC_OK) {
        return false;
    }
    return Waiter::get().wait() && Waiter::get().code == 200;
}

std::map<std::string, double>& ourMicroseconds() {
    static std::map<std::string, double> results;
    return results;
}

void runOurs(benchmark::State& state, const char* route, const char* body, const char* firstRoute) {
    using Client = std::unique_ptr<pc_client_t, decltype(&pc_client_destroy)>;
    Client client(pc_client_new(), &pc_client_destroy);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(server().ports().connector));
    address.sin_addr.s_addr = inet_addr("127.0.0.1");
    pc_connect_t* connect = pc_connect_req_new(&address);
    pc_request_t* req = pc_request_new();
    json_t* first = json_loads(kEntryBody, 0, nullptr);
    json_t* message = json_loads(body, 0, nullptr);
    const bool ready = pc_client_connect2(client.get(), connect, &onConnect) == PC_RC_OK && Waiter::get().wait() &&
                       (!firstRoute || ask(client.get(), req, firstRoute, first));
    bool warm = ready;
    for (int i = 0; warm && i < kWarmUpRequests; ++i) {
        warm = ask(client.get(), req, route, message);
    }
    for (auto _ : state) {
        if (!warm) {
            state.SkipWithError("cannot reach the dev server");
            break;
        }
        const auto started = std::chrono::steady_clock::now();
        for (int i = 0; i < kRequests; ++i) {
            if (!ask(client.get(), req, route, message)) {
                state.SkipWithError("a request failed");
                break;
            }
        }
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - started;
        state.SetIterationTime(seconds.count());
        state.counters["us_per_request"] = seconds.count() * 1e6 / kRequests;
        ourMicroseconds()[route] = seconds.count() * 1e6 / kRequests;
    }
    pc_client_disconnect(client.get());
    pc_client_join(client.get());
    client.reset();
    json_decref(first);
    json_decref(message);
    pc_request_destroy(req);
    pc_connect_req_destroy(connect);
}

void runNode(benchmark::State& state, const char* route, const char* body, const char* firstRoute) {
    std::string command = std::string("node ") + KELVO_SOURCE_DIR + "/bench/bench_pomelo_node.js " +
                          std::to_string(server().ports().connector) + " " + route + " '" + body + "' " +
                          std::to_string(kRequests);
    if (firstRoute) {
        command += std::string(" ") + firstRoute + " '" + kEntryBody + "'";
    }
    for (auto _ : state) {
        FILE* output = popen(command.c_str(), "r");
        char line[256] = "";
        const bool read = output && std::fgets(line, sizeof line, output);
        const bool ok = output && pclose(output) == 0 && read;
        json_t* result = ok ? json_loads(line, 0, nullptr) : nullptr;
        if (!result) {
            state.SkipWithError("the Node client failed");
            break;
        }
        const double seconds = json_number_value(json_object_get(result, "seconds"));
        json_decref(result);
        state.SetIterationTime(seconds);
        const double node = seconds * 1e6 / kRequests;
        state.counters["us_per_request"] = node;
        const auto ours = ourMicroseconds().find(route);
        if (ours != ourMicroseconds().end()) {
            state.counters["node_over_ours"] = node / ours->second;
        }
    }
}

void BM_PomeloConnectorRoute(benchmark::State& state) {
    runOurs(state, kEntryRoute, kEntryBody, nullptr);
}

void BM_PomeloCasinoRoute(benchmark::State& state) {
    runOurs(state, kCasinoRoute, kCasinoBody, kEntryRoute);
}

void BM_NodeProtocolConnectorRoute(benchmark::State& state) {
    runNode(state, kEntryRoute, kEntryBody, nullptr);
}

void BM_NodeProtocolCasinoRoute(benchmark::State& state) {
    runNode(state, kCasinoRoute, kCasinoBody, kEntryRoute);
}

} // namespace

// Ours first, so the Node runs can report the ratio.
BENCHMARK(BM_PomeloConnectorRoute)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NodeProtocolConnectorRoute)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PomeloCasinoRoute)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NodeProtocolCasinoRoute)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
