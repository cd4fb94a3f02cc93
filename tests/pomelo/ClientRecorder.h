#pragma once

// Records what a pc_client reports through its callbacks (on its network
// thread) so that a test can wait for it.

#include "pomelo/pomelo.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

struct ClientRecorder {
    struct Reply {
        int status;
        std::string body;
        int stateDuringCall;
    };
    struct Push {
        std::string event;
        std::string body;
        int stateDuringCall;
    };

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> connects;
    std::vector<int> statesAtConnect;
    std::vector<Reply> replies;
    std::vector<Push> pushes;
    pc_client_t* client = nullptr;
    // Run on the network thread inside the connect callback, after recording.
    std::function<void()> onConnected;

    // The recorder the callbacks below write to.
    static ClientRecorder*& current();

    static void connectCb(pc_connect_t* req, int status);
    static void requestCb(pc_request_t* req, int status, json_t* resp);
    static void eventCb(pc_client_t* client, const char* event, void* data);

    // Waits until done() holds, at most timeoutMs; the lock is held while it
    // is checked.
    bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000);
    // Starts connecting client to address, with the recorder's callbacks and
    // the disconnect push listened to.
    int connect(pc_client_t* client, const sockaddr_in& address);
    // Sends a request, taking over the body; the handle and the body are
    // freed when the recorder goes.
    int request(const char* route, json_t* body);
    // The same with the body {"n": n}.
    int request(const char* route, int n);
    ~ClientRecorder();

private:
    std::vector<pc_request_t*> _requests;
    std::vector<pc_connect_t*> _connectReqs;
};
