// The C interface over the client handle and its network thread.
#include "pomelo/pomelo.h"

#include "pomelo/Client.h"
#include "pomelo/Connection.h"
#include "pomelo/JsonBody.h"
#include "pomelo/Log.h"
#include "pomelo/MessageCodec.h"
#include "pomelo/PackageCodec.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>

namespace {

// Recognises calls made from inside a callback, where waiting for the network thread would mean
// waiting for itself.
bool onNetworkThread(const pc_client_t* client) {
    return client->thread.joinable() && client->thread.get_id() == std::this_thread::get_id();
}

// Runs one connection to its end, then settles under lifeMutex who frees the client. If
// pc_client_destroy has already set abandoned, this thread deletes it; otherwise ended is set
// first and the client is left to its owner.
void runNetworkThread(pc_client_t* client, sockaddr_in address, pc_connect_t* req, pc_connect_cb cb) {
    {
        // Scoped so that the connection is destroyed before ended is set and before this thread
        // can delete the client it was given.
        auto connection = std::make_unique<pomelo::Connection>(client, address, req, cb);
        connection->run();
    }
    bool abandoned;
    {
        std::lock_guard<std::mutex> lock(client->lifeMutex);
        client->ended = true;
        // Copied out because the delete must wait until the lock is released: the mutex is a
        // member of the client.
        abandoned = client->abandoned;
        if (!abandoned) {
            client->threadEnded.notify_all();
        }
    }
    if (abandoned) {
        delete client;
    }
}

// Waits, within the join timeout, for the network thread to end and joins
// it. False when it is still running.
bool joinNetworkThread(pc_client_t* client) {
    if (!client->thread.joinable()) {
        return true;
    }
    {
        std::unique_lock<std::mutex> lock(client->lifeMutex);
        // The predicate covers an end that came before the wait began, as well as spurious
        // wakeups.
        if (!client->threadEnded.wait_for(lock, std::chrono::milliseconds(client->joinTimeoutMs),
                                          [client] { return client->ended; })) {
            return false;
        }
    }
    client->thread.join();
    return true;
}

} // namespace

extern "C" {

pc_client_t* pc_client_new(void) {
    return new (std::nothrow) pc_client_s;
}

void pc_client_destroy(pc_client_t* client) {
    if (!client) {
        return;
    }
    const int state = client->state.load();
    if (state == PC_ST_CONNECTING || state == PC_ST_CONNECTED || state == PC_ST_WORKING) {
        pc_client_disconnect(client);
    }
    // A join from the network thread itself could not finish, so a destroy called in a callback
    // goes straight to the handover below.
    if (onNetworkThread(client) || !joinNetworkThread(client)) {
        std::lock_guard<std::mutex> lock(client->lifeMutex);
        // Tested again under the lock: the thread may have ended just after the wait gave up. It
        // then did not see abandoned, so this call has to free the client.
        if (!client->ended) {
            pomelo::log("the network thread is still busy in a callback; it frees the client when it ends");
            client->silenced.store(true);
            client->abandoned = true;
            // Destroying a std::thread that is still joinable terminates the process, and this one
            // is a member of the client that the network thread will delete.
            client->thread.detach();
            return;
        }
    }
    if (client->thread.joinable()) {
        client->thread.join();
    }
    delete client;
}

int pc_client_state(const pc_client_t* client) {
    return client ? client->state.load() : PC_ST_CLOSED;
}

void pc_client_set_connect_timeout(pc_client_t* client, unsigned milliseconds) {
    if (client) {
        client->connectTimeoutMs = milliseconds;
    }
}

void pc_client_set_join_timeout(pc_client_t* client, unsigned milliseconds) {
    if (client) {
        client->joinTimeoutMs = milliseconds;
    }
}

pc_connect_t* pc_connect_req_new(const struct sockaddr_in* address) {
    if (!address) {
        return nullptr;
    }
    pc_connect_t* req = new (std::nothrow) pc_connect_t();
    if (req) {
        req->address = *address;
    }
    return req;
}

void pc_connect_req_destroy(pc_connect_t* req) {
    delete req;
}

int pc_client_connect2(pc_client_t* client, pc_connect_t* req, pc_connect_cb cb) {
    if (!client || !req || !cb || req->address.sin_family != AF_INET) {
        return PC_RC_INVALID_ARG;
    }
    const int state = client->state.load();
    // A closed client may still hold its last thread. It is joined first, because assigning over a
    // joinable std::thread terminates the process; this can block for up to the join timeout.
    if ((state != PC_ST_CREATED && state != PC_ST_CLOSED) || onNetworkThread(client) ||
        !joinNetworkThread(client)) {
        return PC_RC_INVALID_STATE;
    }
    {
        std::lock_guard<std::mutex> lock(client->sendMutex);
        client->accepting = false;
        client->closeRequested = false;
        client->socket = -1;
        client->nextId = 1;
        client->dict = pomelo::RouteDictionary();
        client->pending.clear();
        client->unwritten.clear();
        client->loopWrites = 0;
    }
    client->ended = false;
    // Set before the thread starts, so that a disconnect is accepted from here on and no state set
    // by the network thread is overwritten.
    client->state.store(PC_ST_CONNECTING);
    try {
        client->thread = std::thread(runNetworkThread, client, req->address, req, cb);
    } catch (const std::system_error& error) {
        pomelo::log("cannot start a network thread: %s", error.what());
        // No thread exists to set these, so they are set here, and the client can be connected
        // again.
        client->ended = true;
        client->state.store(PC_ST_CLOSED);
        return PC_RC_ERROR;
    }
    return PC_RC_OK;
}

int pc_client_disconnect(pc_client_t* client) {
    if (!client) {
        return PC_RC_INVALID_ARG;
    }
    // The exchange keeps a state changed by another thread from being overwritten: on failure it
    // reloads state and the test runs again. A client that went from connected to working is still
    // disconnected, while one that has closed gives PC_RC_INVALID_STATE.
    for (int state = client->state.load();;) {
        if (state != PC_ST_CONNECTING && state != PC_ST_CONNECTED && state != PC_ST_WORKING) {
            return PC_RC_INVALID_STATE;
        }
        if (client->state.compare_exchange_weak(state, PC_ST_DISCONNECTING)) {
            break;
        }
    }
    std::lock_guard<std::mutex> lock(client->sendMutex);
    // Recorded under sendMutex even when wake is null and there is no loop to signal.
    // uv_async_send is the libuv call meant for waking a loop from another thread.
    client->closeRequested = true;
    client->accepting = false;
    if (client->wake) {
        uv_async_send(client->wake);
    }
    return PC_RC_OK;
}

int pc_client_join(pc_client_t* client) {
    if (!client) {
        return PC_RC_INVALID_ARG;
    }
    if (onNetworkThread(client)) {
        return PC_RC_INVALID_STATE;
    }
    if (!joinNetworkThread(client)) {
        pomelo::log("the network thread did not end within %u ms", client->joinTimeoutMs);
        return PC_RC_TIMEOUT;
    }
    return PC_RC_OK;
}

pc_request_t* pc_request_new(void) {
    // The parentheses zero the struct: route starts as null, so pc_request and pc_request_destroy
    // can free it without a test.
    return new (std::nothrow) pc_request_t();
}

void pc_request_destroy(pc_request_t* req) {
    if (req) {
        std::free(req->route);
        delete req;
    }
}

// Serialises the body and copies the route before locking, then holds sendMutex from the state
// check to the write, so that concurrent callers get distinct ids and hand over their packages in
// id order. Each refusal returns before req or pending is touched.
int pc_request(pc_client_t* client, pc_request_t* req, const char* route, json_t* msg, pc_request_cb cb) {
    if (!client || !req || !route || !cb) {
        return PC_RC_INVALID_ARG;
    }
    pomelo::Message message;
    message.type = pomelo::MessageType::Request;
    message.route = route;
    message.body = pomelo::dumpJsonBody(msg);
    char* routeCopy = strdup(route);
    if (!routeCopy) {
        return PC_RC_ERROR;
    }
    std::lock_guard<std::mutex> lock(client->sendMutex);
    if (!client->accepting || client->state.load() != PC_ST_WORKING) {
        std::free(routeCopy);
        return PC_RC_INVALID_STATE;
    }
    message.id = client->nextId;
    std::vector<uint8_t> encoded;
    std::string error;
    std::vector<uint8_t> package;
    if (!pomelo::encodeMessage(message, client->dict, encoded, error) ||
        !pomelo::encodePackage(pomelo::PackageType::Data, encoded.data(), encoded.size(), package)) {
        // encodeMessage sets error when it fails and encodePackage has none to set, so an empty
        // error means the size limit.
        pomelo::log("request to %s refused: %s", route, error.empty() ? "body over 16 MiB" : error.c_str());
        std::free(routeCopy);
        return PC_RC_INVALID_ARG;
    }
    // Counted only after encoding succeeded, so a refused request uses up no id.
    ++client->nextId;
    // Registered before it is written: the answer may come before send() returns.
    client->pending[message.id] = pomelo::PendingRequest{req, cb};
    // A handle may be used again, so the route copy of its earlier request is released here.
    std::free(req->route);
    req->route = routeCopy;
    req->msg = msg;
    client->sendInOrder(package.data(), package.size());
    return PC_RC_OK;
}

int pc_add_listener(pc_client_t* client, const char* event, pc_event_cb cb) {
    if (!client || !event || !cb) {
        return PC_RC_INVALID_ARG;
    }
    std::lock_guard<std::mutex> lock(client->listenerMutex);
    client->listeners.push_back(pomelo::Listener{event, cb});
    return PC_RC_OK;
}

void pc_remove_listener(pc_client_t* client, const char* event, pc_event_cb cb) {
    if (!client || !event) {
        return;
    }
    std::lock_guard<std::mutex> lock(client->listenerMutex);
    // Finds the first match only, so an event registered twice with the same callback keeps its
    // other registration.
    const auto found = std::find_if(client->listeners.begin(), client->listeners.end(),
                                    [&](const pomelo::Listener& l) { return l.cb == cb && l.event == event; });
    if (found != client->listeners.end()) {
        client->listeners.erase(found);
    }
}

const char* pc_strerror(int status) {
    switch (status) {
    case PC_RC_OK: return "ok";
    case PC_RC_ERROR: return "resources could not be set up";
    case PC_RC_INVALID_ARG: return "invalid argument";
    case PC_RC_INVALID_STATE: return "not allowed in the client's state";
    case PC_RC_CONN_ERROR: return "connection failed or broken";
    case PC_RC_TIMEOUT: return "timed out";
    case PC_RC_HANDSHAKE_ERROR: return "handshake refused or malformed";
    case PC_RC_PROTOCOL_ERROR: return "the peer broke the protocol";
    case PC_RC_KICKED: return "kicked by the server";
    case PC_RC_DISCONNECTED: return "disconnected";
    default: return "unknown status";
    }
}

} // extern "C"
