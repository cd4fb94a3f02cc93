/*
 * Carries connects, requests and events between the pomelo C library and targets on the engine
 * thread. The library's callbacks find the active client and only queue a record;
 * dispatchCallbacks takes the records out frame by frame and calls the registered targets. Each
 * connect and request gets a serial number, kept in its handle and used as the key of its
 * registration, so a record whose registration is gone is recognised as stale. The queues have a
 * mutex each and share a count under taskMutex, while the library's callbacks never touch the
 * registrations.
 */
#include "server/PomeloClient.h"

#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "pomelo/JsonBody.h"

#include <arpa/inet.h>

#include <atomic>
#include <utility>

namespace slots_kelvo {

namespace {

const char* const kTag = "PomeloClient";

// Atomic because the library's callbacks read it on the network thread while the engine thread
// sets and clears it.
std::atomic<PomeloClient*> activeClient{nullptr};

std::uintptr_t serialOf(void* data) {
    return reinterpret_cast<std::uintptr_t>(data);
}

// The record shares the library's tree instead of copying it: neither thread
// changes it after the hand-over, jansson's counts are atomic, and whichever
// thread drops the last reference frees it through releaseSharedJson, which
// orders the free after the other thread's use.
json_t* shared(json_t* json) {
    return json_incref(json);
}

} // namespace

void on_pomelo_connect_callback(pc_connect_t* req, int status) {
    if (PomeloClient* wrapper = PomeloClient::getActivePomeloClient()) {
        wrapper->queueConnect(req, status);
    }
}

void on_pomelo_request_callback(pc_request_t* req, int status, json_t* reply) {
    if (PomeloClient* wrapper = PomeloClient::getActivePomeloClient()) {
        wrapper->queueResponse(req, status, reply);
    }
}

void on_pomelo_event_callback(pc_client_t*, const char* event, void* body) {
    if (PomeloClient* wrapper = PomeloClient::getActivePomeloClient()) {
        wrapper->queueEvent(event, static_cast<json_t*>(body));
    }
}

PomeloClient::PomeloClient(const PomeloLibrary& library)
    : _library(library), _scheduler(engine::Director::getInstance()->getScheduler()),
      _engineThread(_scheduler->getEngineThreadQueue()), _alive(std::make_shared<bool>(true)) {
    // Scheduled for every frame but paused; wakeDispatcher resumes it when a record is queued.
    _scheduler->schedule(static_cast<engine::SEL_SCHEDULE>(&PomeloClient::dispatchCallbacks), this, 0, true);
}

PomeloClient::~PomeloClient() {
    *_alive = false;
    _scheduler->unscheduleAllForTarget(this);
    PomeloClient* self = this;
    // Cleared only if this client is the active one; the exchange overwrites `self` on failure,
    // hence the local copy.
    activeClient.compare_exchange_strong(self, nullptr);
    std::vector<pc_request_t*> requests;
    for (auto& entry : requestContent) {
        requests.push_back(entry.second.req);
    }
    if (client) {
        // Disconnects and waits for the network thread unless it is created or closed.
        _library.clientDestroy(client);
        client = nullptr;
    }
    // Freed only after clientDestroy, because the network thread may use the requests until it has
    // ended.
    for (pc_request_t* req : requests) {
        json_decref(req->msg);
        _library.requestDestroy(req);
    }
    for (auto& entry : connectContent) {
        _library.connectReqDestroy(entry.second.req);
    }
    dropQueuedRecords();
}

void PomeloClient::setActivePomeloClient(PomeloClient* client) {
    activeClient.store(client);
}

PomeloClient* PomeloClient::getActivePomeloClient() {
    return activeClient.load();
}

int PomeloClient::state() const {
    return client ? _library.clientState(client) : 0;
}

bool PomeloClient::isConnected() const {
    return state() == PC_ST_WORKING;
}

bool PomeloClient::isConnecting() const {
    const int now = state();
    return now == PC_ST_CONNECTING || now == PC_ST_CONNECTED;
}

bool PomeloClient::isDisconnecting() const {
    return state() == PC_ST_DISCONNECTING;
}

// Returns -1 without calling the target when a connection is still open or memory runs out; a
// refusal by the library is both returned and sent through the callback.
int PomeloClient::connect(const char* host, int port, engine::Ref* target, SEL_PomeloCallback callback) {
    if (client && state() != PC_ST_CLOSED) {
        return -1;
    }
    if (client) {
        // Requests of a connection that closed by itself are answered now, and
        // its late records find nothing of the new connection.
        disconnect();
        _library.clientDestroy(client);
        client = nullptr;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = inet_addr(host);
    pc_connect_t* req = _library.connectReqNew(&address);
    client = _library.clientNew();
    if (!req || !client) {
        engine::log(kTag, "out of memory for a connection to %s:%d", host, port);
        if (req) {
            _library.connectReqDestroy(req);
        }
        if (client) {
            _library.clientDestroy(client);
            client = nullptr;
        }
        return -1;
    }
    // A new handle can get the address of a freed one, so late records are matched by this number
    // and not by pointer.
    const std::uintptr_t serial = _nextSerial++;
    req->data = reinterpret_cast<void*>(serial);
    connectContent[serial] = Registered<pc_connect_t>{req, PomeloContent_{target, callback}};
    // Set before the library starts, or an early callback would find no client and be lost.
    setActivePomeloClient(this);
    const int result = _library.clientConnect(client, req, &on_pomelo_connect_callback);
    _threadRunning = result == 0;
    if (result != 0) {
        // Queued like a network failure, so the target hears of it from dispatchCallbacks and
        // never from inside connect().
        queueConnect(req, result);
    }
    return result;
}

// Returns NOT_SENT when no answer will come and the body stays with the caller. For other results
// the target is answered by the reply, an error or disconnect(), unless the client is destroyed
// first.
int PomeloClient::request(const char* route, json_t* body, engine::Ref* target, SEL_PomeloCallback callback,
                          std::uintptr_t* sentSerial) {
    if (sentSerial) {
        *sentSerial = 0;
    }
    if (!isConnected()) {
        return NOT_SENT;
    }
    pc_request_t* req = _library.requestNew();
    if (!req) {
        return NOT_SENT;
    }
    const std::uintptr_t serial = _nextSerial++;
    req->data = reinterpret_cast<void*>(serial);
    if (sentSerial) {
        *sentSerial = serial;
    }
    requestContent[serial] = Registered<pc_request_t>{req, PomeloContent_{target, callback}};
    const int result = _library.request(client, req, route, body, &on_pomelo_request_callback);
    if (result != 0) {
        // The body is ours now: the failed reply releases it.
        req->msg = body;
        queueResponse(req, result, nullptr);
        // NOT_SENT promises that no answer follows, so the same value from the library is
        // exchanged for another.
        return result == NOT_SENT ? REFUSED_BY_LIBRARY : result;
    }
    return result;
}

std::uintptr_t PomeloClient::requestSerial(const pc_request_t* req) {
    return req ? serialOf(req->data) : 0;
}

int PomeloClient::notify(const char*, json_t*, engine::Ref*, SEL_PomeloCallback) {
    return 1;
}

int PomeloClient::addListener(const char* event, engine::Ref* target, SEL_PomeloCallback callback) {
    if (!isConnected()) {
        return -1;
    }
    // While a name is registered the library already knows it, so adding it again only replaces
    // the target and callback.
    const auto found = eventContent.find(event);
    if (found != eventContent.end()) {
        found->second = PomeloContent_{target, callback};
        return 0;
    }
    eventContent[event] = PomeloContent_{target, callback};
    return _library.addListener(client, event, &on_pomelo_event_callback);
}

void PomeloClient::removeListener(const char* event) {
    if (!client) {
        return;
    }
    // Events of this name still queued then find no registration and are only released.
    eventContent.erase(event);
    _library.removeListener(client, event, &on_pomelo_event_callback);
}

// The order matters: callbacks are shut out, pending requests answered, the network thread ended,
// and only then are the handles freed. Pending connects are forgotten without an answer.
void PomeloClient::disconnect() {
    PomeloClient* self = this;
    activeClient.compare_exchange_strong(self, nullptr);

    std::vector<pc_request_t*> finished;
    answerPendingRequests(finished);
    std::vector<pc_connect_t*> connects;
    for (auto& entry : connectContent) {
        connects.push_back(entry.second.req);
    }
    connectContent.clear();
    eventContent.clear();

    const int now = state();
    if (_threadRunning && now >= PC_ST_CONNECTING && now <= PC_ST_WORKING) {
        _library.clientDisconnect(client);
    }
    if (!waitForNetworkThread()) {
        // Its network thread may still hand these back; better lost than freed under it.
        engine::log(kTag, "the network thread did not end: %zu handles left to it", finished.size() + connects.size());
        return;
    }
    for (pc_request_t* req : finished) {
        _library.requestDestroy(req);
    }
    for (pc_connect_t* req : connects) {
        _library.connectReqDestroy(req);
    }
}

void PomeloClient::answerPendingRequests(std::vector<pc_request_t*>& finished) {
    // A target may send again from inside its answer; that one is answered too.
    while (!requestContent.empty()) {
        const auto first = requestContent.begin();
        pc_request_t* req = first->second.req;
        // Copied and erased before the call, as the target may change the map; erasing first also
        // keeps the request from being answered twice.
        const PomeloContent_ content = first->second.content;
        requestContent.erase(first);
        // Status 0 with code 500 in the reply: the target sees an answer, not a transport failure.
        // The reply is released after the call, so a target that keeps it must take its own
        // reference.
        PomeloResponse_ record{req, 0, json_pack("{s:i,s:s}", "code", 500, "errMsg", "disconnect")};
        call(content, &record);
        json_decref(record.json);
        json_decref(req->msg);
        req->msg = nullptr;
        finished.push_back(req);
    }
}

// Gives true when no thread is left. After a failed join _threadRunning stays set, so the next
// call tries again.
bool PomeloClient::waitForNetworkThread() {
    if (!_threadRunning) {
        return true;
    }
    // Also when the library closed by itself: its thread may still be in its last callbacks.
    if (_library.clientJoin(client) != 0) {
        return false;
    }
    _threadRunning = false;
    return true;
}

void PomeloClient::queueConnect(pc_connect_t* req, int status) {
    std::lock_guard<std::mutex> lock(connectMutex);
    // The serial is read now, while the handle exists; dispatch must not touch a stale handle,
    // which may be freed.
    connectQueue.push_back(QueuedConnect{PomeloConnect_{req, status}, serialOf(req->data)});
    countQueued();
}

void PomeloClient::queueResponse(pc_request_t* req, int status, json_t* reply) {
    std::lock_guard<std::mutex> lock(responseMutex);
    responseQueue.push_back(QueuedResponse{PomeloResponse_{req, status, shared(reply)}, serialOf(req->data)});
    countQueued();
}

void PomeloClient::queueEvent(const char* event, json_t* body) {
    std::lock_guard<std::mutex> lock(eventMutex);
    eventQueue.push_back(PomeloEvent_{event ? event : "", shared(body)});
    countQueued();
}

// Called with the queue's mutex held, so no take can lower the count before it is raised. The lock
// order is queue mutex first, then taskMutex, here and in the take methods.
void PomeloClient::countQueued() {
    {
        std::lock_guard<std::mutex> lock(taskMutex);
        ++taskCount;
    }
    wakeDispatcher();
}

void PomeloClient::wakeDispatcher() {
    std::shared_ptr<bool> alive = _alive;
    // Posted because the scheduler belongs to the engine thread. The shared flag outlives the
    // client, so a step that runs after its destruction does nothing.
    _engineThread->post([this, alive] {
        if (*alive) {
            _scheduler->resumeTarget(this);
        }
    });
}

bool PomeloClient::takeConnect(QueuedConnect& out) {
    std::lock_guard<std::mutex> lock(connectMutex);
    if (connectQueue.empty()) {
        return false;
    }
    out = connectQueue.front();
    connectQueue.pop_front();
    std::lock_guard<std::mutex> count(taskMutex);
    --taskCount;
    return true;
}

bool PomeloClient::takeResponse(QueuedResponse& out) {
    std::lock_guard<std::mutex> lock(responseMutex);
    if (responseQueue.empty()) {
        return false;
    }
    out = responseQueue.front();
    responseQueue.pop_front();
    std::lock_guard<std::mutex> count(taskMutex);
    --taskCount;
    return true;
}

bool PomeloClient::takeEvent(PomeloEvent_& out) {
    std::lock_guard<std::mutex> lock(eventMutex);
    if (eventQueue.empty()) {
        return false;
    }
    out = std::move(eventQueue.front());
    eventQueue.pop_front();
    std::lock_guard<std::mutex> count(taskMutex);
    --taskCount;
    return true;
}

// Handles at most one record of each kind a frame, in the order connect, response, event: three
// waiting responses take three frames.
void PomeloClient::dispatchCallbacks(float) {
    // Held for the frame: a target may release the last other reference.
    retain();
    QueuedConnect connect{};
    if (takeConnect(connect)) {
        dispatchConnect(connect);
    }
    QueuedResponse response{};
    if (takeResponse(response)) {
        dispatchResponse(response);
    }
    PomeloEvent_ event;
    if (takeEvent(event)) {
        dispatchEvent(event);
    }
    {
        std::lock_guard<std::mutex> lock(taskMutex);
        // A record counted after this test is not left waiting: its resume is posted and runs
        // after this pause.
        if (taskCount == 0) {
            _scheduler->pauseTarget(this);
        }
    }
    release();
}

void PomeloClient::dispatchConnect(QueuedConnect& queued) {
    PomeloContent_ content;
    bool found = false;
    const auto entry = connectContent.find(queued.serial);
    if (entry != connectContent.end()) {
        content = entry->second.content;
        // Taken out before disconnect(), which would otherwise put this handle among those it
        // frees while the target still needs it.
        connectContent.erase(entry);
        found = true;
    }
    if (!found) {
        return; // stale: the disconnect that forgot it has freed the request too
    }
    if (queued.record.status != 0) {
        disconnect();
    }
    call(content, &queued.record);
    _library.connectReqDestroy(queued.record.req);
}

void PomeloClient::dispatchResponse(QueuedResponse& queued) {
    PomeloResponse_& record = queued.record;
    PomeloContent_ content;
    bool found = false;
    const auto entry = requestContent.find(queued.serial);
    if (entry != requestContent.end()) {
        content = entry->second.content;
        requestContent.erase(entry);
        found = true;
    }
    // A stale record (its connection was already disconnected) changes nothing.
    if (found && record.status != 0) {
        disconnect();
    }
    if (found) {
        call(content, &record);
        // Freed after the call, since the record handed to the target points to this request.
        json_decref(record.req->msg);
        _library.requestDestroy(record.req);
    }
    pomelo::releaseSharedJson(record.json);
}

void PomeloClient::dispatchEvent(PomeloEvent_& event) {
    const auto entry = eventContent.find(event.event);
    if (entry != eventContent.end()) {
        // A copy, because the target may remove or replace its listener during the call.
        const PomeloContent_ content = entry->second;
        call(content, &event);
    }
    pomelo::releaseSharedJson(event.json);
}

void PomeloClient::call(const PomeloContent_& content, void* record) {
    if (content.target && content.callback) {
        (content.target->*content.callback)(nullptr, record);
    }
}

// Gives back the queued JSON references. Connect records hold none, so their queue needs no such
// step.
void PomeloClient::dropQueuedRecords() {
    std::lock_guard<std::mutex> responses(responseMutex);
    for (QueuedResponse& queued : responseQueue) {
        pomelo::releaseSharedJson(queued.record.json);
    }
    responseQueue.clear();
    std::lock_guard<std::mutex> events(eventMutex);
    for (PomeloEvent_& event : eventQueue) {
        pomelo::releaseSharedJson(event.json);
    }
    eventQueue.clear();
}

} // namespace slots_kelvo
