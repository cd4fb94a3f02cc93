/*
 * Collects a client's callbacks into lists that a test can wait on. The callbacks are static and
 * take no recorder argument, so they find theirs through current(), which connect() sets. Each one
 * appends under the mutex and then wakes waitUntil(). Request and connect handles stay in the
 * recorder until its destructor.
 */
#include "ClientRecorder.h"

#include <cstdlib>

namespace {

// Compact output with sorted keys lets tests compare bodies as plain strings; a null body becomes
// "".
std::string text(const json_t* json) {
    if (!json) {
        return "";
    }
    char* dumped = json_dumps(json, JSON_COMPACT | JSON_ENCODE_ANY | JSON_SORT_KEYS);
    std::string out(dumped);
    std::free(dumped);
    return out;
}

} // namespace

ClientRecorder*& ClientRecorder::current() {
    static ClientRecorder* recorder = nullptr;
    return recorder;
}

void ClientRecorder::connectCb(pc_connect_t*, int status) {
    ClientRecorder* self = current();
    {
        std::lock_guard<std::mutex> lock(self->mutex);
        self->connects.push_back(status);
        self->statesAtConnect.push_back(pc_client_state(self->client));
    }
    self->changed.notify_all();
    // Runs after the lock is released, so the hook may use the recorder without deadlocking.
    if (status == PC_RC_OK && self->onConnected) {
        self->onConnected();
    }
}

void ClientRecorder::requestCb(pc_request_t*, int status, json_t* resp) {
    ClientRecorder* self = current();
    {
        std::lock_guard<std::mutex> lock(self->mutex);
        self->replies.push_back(Reply{status, text(resp), pc_client_state(self->client)});
    }
    self->changed.notify_all();
}

void ClientRecorder::eventCb(pc_client_t* client, const char* event, void* data) {
    ClientRecorder* self = current();
    {
        std::lock_guard<std::mutex> lock(self->mutex);
        self->pushes.push_back(Push{event, text(static_cast<json_t*>(data)), pc_client_state(client)});
    }
    self->changed.notify_all();
}

bool ClientRecorder::waitUntil(const std::function<bool()>& done, int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex);
    // The check runs with the mutex held, so it must not lock it again. On a timeout its last
    // value is returned.
    return changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), done);
}

int ClientRecorder::connect(pc_client_t* target, const sockaddr_in& address) {
    client = target;
    // Set before connecting, as the network thread may call back before pc_client_connect2
    // returns.
    current() = this;
    pc_add_listener(client, PC_EVENT_DISCONNECT, &ClientRecorder::eventCb);
    pc_connect_t* req = pc_connect_req_new(&address);
    _connectReqs.push_back(req);
    return pc_client_connect2(client, req, &ClientRecorder::connectCb);
}

int ClientRecorder::request(const char* route, int n) {
    return request(route, json_pack("{s:i}", "n", n));
}

int ClientRecorder::request(const char* route, json_t* body) {
    pc_request_t* req = pc_request_new();
    _requests.push_back(req);
    const int status = pc_request(client, req, route, body, &ClientRecorder::requestCb);
    // A refused body is freed here; an accepted one is released by the destructor through
    // req->msg.
    if (status != PC_RC_OK) {
        json_decref(body);
    }
    return status;
}

ClientRecorder::~ClientRecorder() {
    for (pc_request_t* req : _requests) {
        json_decref(req->msg);
        pc_request_destroy(req);
    }
    for (pc_connect_t* req : _connectReqs) {
        pc_connect_req_destroy(req);
    }
    // A later recorder may have taken over, and its entry must stay.
    if (current() == this) {
        current() = nullptr;
    }
}
