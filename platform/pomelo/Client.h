#pragma once

// The client handle behind pc_client_t: what the caller's thread and the
// network thread share. Not part of the public interface.

#include "pomelo/RouteDictionary.h"
#include "pomelo/pomelo.h"

#include <uv.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pomelo {

// A request accepted by pc_request and not answered yet.
struct PendingRequest {
    pc_request_t* req;
    pc_request_cb cb;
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

    // Guards the socket's writes, the requests waiting for their answers and
    // the close order to the loop. Bytes go out in the order they are handed
    // in: written at once from the calling thread while nothing waits
    // before them, else queued for the loop, which then writes everything
    // until its queue is empty again.
    std::mutex sendMutex;
    bool accepting = false;          // handshake answered, loop running
    bool closeRequested = false;
    uv_async_t* wake = nullptr;      // set while the loop can be woken
    int socket = -1;                 // set while the connection may be written
    uint32_t nextId = 1;
    pomelo::RouteDictionary dict;    // set before accepting turns true
    std::map<uint32_t, pomelo::PendingRequest> pending;
    std::deque<std::vector<uint8_t>> unwritten; // for the loop to write
    size_t loopWrites = 0;           // handed to the loop and not yet written

    // Writes bytes after everything handed in before them: at once when
    // nothing waits and the socket takes them, the rest through the loop.
    // A failed write is left to the loop, whose own write then fails and
    // closes the connection. sendMutex must be held.
    void sendInOrder(const uint8_t* data, size_t size);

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
