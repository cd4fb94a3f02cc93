#pragma once

// The server's own time per request, per client, as the dev server's
// connector measures it with bench/connector_timing.js: what is left of a
// client's time per request is its own and the link's. Header-only, for the
// benchmarks.

#include <jansson.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <unistd.h>

class ConnectorTiming {
public:
    struct Totals {
        long requests = 0;
        double serverSeconds = 0;
        double perRequest() const { return requests > 0 ? serverSeconds / double(requests) : -1; }
    };

    ConnectorTiming() {
        char path[] = "/tmp/kelvo-connector-timing-XXXXXX";
        const int fd = mkstemp(path);
        if (fd >= 0) {
            close(fd);
            _path = path;
        }
    }
    ~ConnectorTiming() {
        if (!_path.empty()) {
            std::remove(_path.c_str());
        }
    }
    ConnectorTiming(const ConnectorTiming&) = delete;
    ConnectorTiming& operator=(const ConnectorTiming&) = delete;

    // Runs start() (which starts the dev server) with the timing loaded into
    // the server's processes only.
    template <typename Start>
    void startTimed(Start start) {
        const char* before = std::getenv("NODE_OPTIONS");
        const std::string kept = before ? before : "";
        if (!_path.empty()) {
            setenv("NODE_OPTIONS", (kept + " --require " + KELVO_SOURCE_DIR + "/bench/connector_timing.js").c_str(), 1);
            setenv("KELVO_CONNECTOR_TIMING", _path.c_str(), 1);
        }
        start();
        if (before) {
            setenv("NODE_OPTIONS", kept.c_str(), 1);
        } else {
            unsetenv("NODE_OPTIONS");
        }
        unsetenv("KELVO_CONNECTOR_TIMING");
    }

    // The totals, by client (its handshake type), of the connections closed
    // since the last take; waits up to a few seconds for one of `awaited`.
    // Every record is gone afterwards.
    std::map<std::string, Totals> take(const std::string& awaited) {
        constexpr auto kStep = std::chrono::milliseconds(50);
        constexpr int kSteps = 60;
        std::map<std::string, Totals> byClient;
        for (int i = 0; i < kSteps && !_path.empty(); ++i) {
            byClient = read();
            if (byClient.count(awaited)) {
                break;
            }
            std::this_thread::sleep_for(kStep);
        }
        std::ofstream(_path, std::ios::trunc);
        return byClient;
    }

private:
    std::map<std::string, Totals> read() const {
        std::map<std::string, Totals> byClient;
        std::ifstream in(_path);
        for (std::string line; std::getline(in, line);) {
            json_t* record = json_loads(line.c_str(), 0, nullptr);
            const char* client = json_string_value(json_object_get(record, "client"));
            if (client) {
                Totals& totals = byClient[client];
                totals.requests += long(json_integer_value(json_object_get(record, "requests")));
                totals.serverSeconds += json_number_value(json_object_get(record, "serverSeconds"));
            }
            json_decref(record);
        }
        return byClient;
    }

    std::string _path;
};
