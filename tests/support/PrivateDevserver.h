#pragma once

// The dev server's run folder: its ports, and a private run of it started in
// a fresh folder with devserver/start and stopped with devserver/stop.
// Header-only, so the benchmarks can use it too.

#include <jansson.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>
#include <utility>

struct DevserverPorts {
    int http = 0;
    int gate = 0;
    int connector = 0;

    // From D/ports.json; false when it cannot be read.
    bool read(const std::string& dir) {
        json_t* json = json_load_file((dir + "/ports.json").c_str(), 0, nullptr);
        if (!json) {
            return false;
        }
        http = static_cast<int>(json_integer_value(json_object_get(json, "http")));
        gate = static_cast<int>(json_integer_value(json_object_get(json, "gate")));
        connector = static_cast<int>(json_integer_value(json_object_get(json, "connector")));
        json_decref(json);
        return http > 0 && gate > 0 && connector > 0;
    }

    std::string gateUrl() const {
        return "http://127.0.0.1:" + std::to_string(http) + "/gate.json";
    }
};

// Points the game's gate lookup (KELVO_GATE_URL) at the dev server that
// ctest's fixture runs (KELVO_DEVSERVER_DIR) and fills `ports`. Empty when
// it did; otherwise why not, for the test to skip or fail with.
inline std::string useFixtureDevserver(DevserverPorts& ports) {
    const char* dir = std::getenv("KELVO_DEVSERVER_DIR");
    if (!dir) {
        return "KELVO_DEVSERVER_DIR is not set: run through ctest";
    }
    if (!ports.read(dir)) {
        return std::string("no ports.json in ") + dir;
    }
    setenv("KELVO_GATE_URL", ports.gateUrl().c_str(), 1);
    return {};
}

class PrivateDevserver {
public:
    // `scripts` is the devserver folder; `options` go to its start script.
    PrivateDevserver(std::string scripts, std::string options) : _scripts(std::move(scripts)), _options(std::move(options)) {
        char folder[] = "/tmp/kelvo-devserver-XXXXXX";
        if (mkdtemp(folder)) {
            _dir = folder;
            start();
        }
    }
    ~PrivateDevserver() {
        if (!_dir.empty()) {
            stop();
            std::system(("rm -rf " + _dir).c_str());
        }
    }
    PrivateDevserver(const PrivateDevserver&) = delete;
    PrivateDevserver& operator=(const PrivateDevserver&) = delete;

    bool start() {
        _up = !_dir.empty() &&
              std::system((_scripts + "/start --dir " + _dir + " " + _options + " >/dev/null").c_str()) == 0 &&
              _ports.read(_dir);
        return _up;
    }
    bool stop() {
        _up = false;
        return std::system((_scripts + "/stop --dir " + _dir + " >/dev/null").c_str()) == 0;
    }
    bool isUp() const { return _up; }
    const DevserverPorts& ports() const { return _ports; }
    const std::string& dir() const { return _dir; }

private:
    std::string _scripts;
    std::string _options;
    std::string _dir;
    DevserverPorts _ports;
    bool _up = false;
};
