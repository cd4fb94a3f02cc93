#pragma once

#include "engine/base/Ref.h"
#include "server/PomeloLibrary.h"
#include "server/PomeloRecords.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
class EngineThreadQueue;
class Scheduler;
}

namespace slots_kelvo {

void on_pomelo_connect_callback(pc_connect_t* req, int status);
void on_pomelo_request_callback(pc_request_t* req, int status, json_t* reply);
void on_pomelo_event_callback(pc_client_t* client, const char* event, void* body);

// One connection of the Pomelo library, with everything the library reports
// on its network thread moved onto the engine thread. The library callbacks
// only queue records; `dispatchCallbacks`, scheduled every frame while there
// is work, takes at most one record per queue per frame (connect results,
// then replies, then pushes) and calls the registered target with no lock
// held. A failed connect or reply disconnects the wrapper; disconnecting
// answers every pending request once with {"code": 500, "errMsg":
// "disconnect"} and status 0.
//
// The library callbacks carry no user pointer, so they go to the active
// wrapper: the one that last called `connect`, until it disconnects. Every
// operation belongs to the engine thread. The creator holds one reference.
class PomeloClient : public engine::Ref {
public:
    explicit PomeloClient(const PomeloLibrary& library = PomeloLibrary::active());
    ~PomeloClient() override;

    // Starts connecting to a dotted IPv4 address (never resolved). -1, doing
    // nothing, while the library client exists and is not closed. Otherwise
    // the library's result: 0 started, non-zero failed at once; either way
    // the target gets one PomeloConnect_ on a later frame.
    int connect(const char* host, int port, engine::Ref* target, SEL_PomeloCallback callback);
    // request's answer when nothing was sent: the body stays the caller's
    // and no record will come.
    static constexpr int NOT_SENT = -1;
    // request's answer for a library that refused with NOT_SENT's value:
    // the refusal still comes as a record and releases the body.
    static constexpr int REFUSED_BY_LIBRARY = 1;

    // Sends a request and takes over the caller's reference to `body`.
    // NOT_SENT while the connection is not working or no request handle can
    // be made. Otherwise 0, or the library's refusal (REFUSED_BY_LIBRARY in
    // place of -1); the body is the wrapper's and the target gets one
    // PomeloResponse_ on a later frame in both cases.
    // `serial`, when given, receives the request's number (see requestSerial), or
    // 0 when no record will come.
    int request(const char* route, json_t* body, engine::Ref* target, SEL_PomeloCallback callback,
                std::uintptr_t* serial = nullptr);
    // The number a request was given when it was sent, which its record
    // carries; numbers are never reused by one wrapper.
    static std::uintptr_t requestSerial(const pc_request_t* req);
    // Nothing in the game sends notifications: does nothing, returns 1.
    int notify(const char* route, json_t* body, engine::Ref* target, SEL_PomeloCallback callback);
    // The one listener of pushes named `event` (a PomeloEvent_ per push).
    // -1 unless working. A name already registered gets the new target and
    // is not registered with the library again, so each push comes once.
    int addListener(const char* event, engine::Ref* target, SEL_PomeloCallback callback);
    // Forgets the listener of `event` and takes back its library
    // registration; nothing without a library client.
    void removeListener(const char* event);
    // Answers the pending requests, forgets every target, and closes the
    // library client, waiting for its network thread. Records already
    // queued are dispatched on later frames without calling anything.
    void disconnect();

    bool isConnected() const;
    bool isConnecting() const;
    bool isDisconnecting() const;

    static void setActivePomeloClient(PomeloClient* client);
    static PomeloClient* getActivePomeloClient();

    // The scheduled per-frame step.
    void dispatchCallbacks(float dt);

private:
    // Keyed by a serial number given to the handle: the maps keep sending
    // order, and a record of a handle freed by a disconnect (whose address
    // malloc may hand to a new request) matches nothing.
    template <typename Handle>
    struct Registered {
        Handle* req;
        PomeloContent_ content;
    };
    // Records as queued, with the serial of the handle they answer.
    struct QueuedConnect {
        PomeloConnect_ record;
        std::uintptr_t serial;
    };
    struct QueuedResponse {
        PomeloResponse_ record;
        std::uintptr_t serial;
    };

    friend void on_pomelo_connect_callback(pc_connect_t* req, int status);
    friend void on_pomelo_request_callback(pc_request_t* req, int status, json_t* reply);
    friend void on_pomelo_event_callback(pc_client_t* client, const char* event, void* body);

    int state() const;
    void queueConnect(pc_connect_t* req, int status);
    void queueResponse(pc_request_t* req, int status, json_t* reply);
    void queueEvent(const char* event, json_t* body);
    // Counts the record (the queue's mutex is held) and wakes the dispatcher.
    void countQueued();
    void wakeDispatcher();
    bool takeConnect(QueuedConnect& out);
    bool takeResponse(QueuedResponse& out);
    bool takeEvent(PomeloEvent_& out);
    void dispatchConnect(QueuedConnect& queued);
    void dispatchResponse(QueuedResponse& queued);
    void dispatchEvent(PomeloEvent_& event);
    void answerPendingRequests(std::vector<pc_request_t*>& finished);
    // True once no network thread can call back with our handles.
    bool waitForNetworkThread();
    void dropQueuedRecords();
    static void call(const PomeloContent_& content, void* record);

    const PomeloLibrary& _library;
    engine::Scheduler* _scheduler;
    // Where the network thread posts its wake-ups; outlives the scheduler.
    std::shared_ptr<engine::EngineThreadQueue> _engineThread;
    // Tells wake-ups posted from the network thread whether we still exist.
    std::shared_ptr<bool> _alive;

    std::map<std::uintptr_t, Registered<pc_connect_t>> connectContent;
    std::mutex connectMutex;
    std::deque<QueuedConnect> connectQueue;
    std::map<std::uintptr_t, Registered<pc_request_t>> requestContent;
    std::mutex responseMutex;
    std::deque<QueuedResponse> responseQueue;
    std::map<std::string, PomeloContent_> eventContent;
    std::mutex eventMutex;
    std::deque<PomeloEvent_> eventQueue;
    int taskCount = 0;
    std::mutex taskMutex;
    pc_client_t* client = nullptr;

    // The library client's pc_client_connect2 returned 0 and it was not joined since.
    bool _threadRunning = false;
    std::uintptr_t _nextSerial = 1;
};

} // namespace slots_kelvo
