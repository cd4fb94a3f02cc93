#pragma once

// The client handle behind pc_client_t: what the caller's thread and the
// network thread share. Not part of the public interface.

#include "pomelo/RouteDictionary.h"
#include "pomelo/pomelo.h"

#include <uv.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pomelo {

// A request accepted by pc_request and not yet written by the network thread.
struct OutgoingRequest {
    uint32_t id;
    pc_request_t* req;
    pc_request_cb cb;
    std::vector<uint8_t> bytes; // the whole data package
};

struct Listener {
    std::string event;
    pc_event_cb cb;
};

} // namespace pomelo

struct pc_client_s {
    std::atomic<int> state{PC_ST_CREATED};
    unsigned connectTimeoutMs = PC_DEFAULT_CONNECT_TIMEOUT_MS;
    unsigned joinTimeoutMs = PC_DEFAULT_JOIN_TIMEOUT_MS;

    // Guards the hand-over of requests and of the close order to the loop.
    std::mutex sendMutex;
    bool accepting = false;          // handshake answered, loop running
    bool closeRequested = false;
    uv_async_t* wake = nullptr;      // set while the loop can be woken
    uint32_t nextId = 1;
    pomelo::RouteDictionary dict;    // set before accepting turns true
    std::vector<pomelo::OutgoingRequest> outgoing;

    std::mutex listenerMutex;
    std::vector<pomelo::Listener> listeners;

    // The network thread's life. A destroyed client whose thread has not
    // ended is abandoned: the thread frees it when it ends.
    std::thread thread;
    std::mutex lifeMutex;
    std::condition_variable threadEnded;
    bool ended = true;
    bool abandoned = false;
    std::atomic<bool> silenced{false}; // no more callbacks once abandoned
};
