#pragma once

// A caller of the bare pc_* functions on one connection: each request is
// sent from the caller's thread, which then sleeps on a condition variable
// until the network thread's callback hands the answer over, as a program
// without the game's frame loop would do. Header-only, for the benchmarks.

#include "pomelo/pomelo.h"

#include <arpa/inet.h>

#include <condition_variable>
#include <memory>
#include <mutex>

class BarePomeloClient {
public:
    // Connects to 127.0.0.1:port and waits for the handshake; see ready().
    explicit BarePomeloClient(int port) : _client(pc_client_new(), &pc_client_destroy) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = inet_addr("127.0.0.1");
        _connect = pc_connect_req_new(&address);
        _req = pc_request_new();
        if (!_client || !_connect || !_req) {
            return;
        }
        _connect->data = this;
        _req->data = this;
        _ready = pc_client_connect2(_client.get(), _connect, &onConnect) == PC_RC_OK && wait();
    }
    ~BarePomeloClient() {
        if (_client) {
            pc_client_disconnect(_client.get());
            pc_client_join(_client.get());
        }
        _client.reset();
        pc_request_destroy(_req);
        pc_connect_req_destroy(_connect);
    }
    BarePomeloClient(const BarePomeloClient&) = delete;
    BarePomeloClient& operator=(const BarePomeloClient&) = delete;

    bool ready() const { return _ready; }

    // One request, waited for; false unless it was answered with code 200.
    // The body stays the caller's.
    bool ask(const char* route, json_t* body) {
        return _ready && pc_request(_client.get(), _req, route, body, &onReply) == PC_RC_OK && wait() &&
               _code == 200;
    }

private:
    static void onConnect(pc_connect_t* req, int status) {
        static_cast<BarePomeloClient*>(req->data)->report(status, 200);
    }
    static void onReply(pc_request_t* req, int status, json_t* reply) {
        static_cast<BarePomeloClient*>(req->data)->report(status, json_integer_value(json_object_get(reply, "code")));
    }
    void report(int status, long long code) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _status = status;
            _code = code;
            _answered = true;
        }
        _done.notify_one();
    }
    bool wait() {
        std::unique_lock<std::mutex> lock(_mutex);
        _done.wait(lock, [this] { return _answered; });
        _answered = false;
        return _status == PC_RC_OK;
    }

    std::unique_ptr<pc_client_t, decltype(&pc_client_destroy)> _client;
    pc_connect_t* _connect = nullptr;
    pc_request_t* _req = nullptr;
    bool _ready = false;
    std::mutex _mutex;
    std::condition_variable _done;
    bool _answered = false;
    int _status = PC_RC_ERROR;
    long long _code = 0;
};
