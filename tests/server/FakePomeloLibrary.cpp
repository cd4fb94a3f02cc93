/*
 * Replaces entries of a copy of the real function table with lambdas that record calls and keep
 * the callbacks they receive, then makes that table the active one. Nothing completes by itself: a
 * connect or request is only stored, and its callback runs when the test calls reportConnect,
 * reply or fail. The lambdas capture nothing, so they reach the instance through the static
 * current, which leaves room for one live fake at a time.
 */
#include "FakePomeloLibrary.h"

#include <arpa/inet.h>

#include <cstdlib>
#include <cstring>

FakePomeloLibrary* FakePomeloLibrary::current = nullptr;

FakePomeloLibrary::Client* FakePomeloLibrary::clientOf(const pc_client_t* client) {
    return reinterpret_cast<Client*>(const_cast<pc_client_t*>(client));
}

FakePomeloLibrary::FakePomeloLibrary() {
    current = this;
    _table = slots_kelvo::PomeloLibrary::real();
    _table.clientNew = [] {
        current->_clients.push_back(std::make_unique<Client>());
        return reinterpret_cast<pc_client_t*>(current->_clients.back().get());
    };
    // The Client stays owned by _clients until the fake itself goes, so _lastClient and the
    // pointers in sent outlive a destroy.
    _table.clientDestroy = [](pc_client_t*) {};
    _table.clientState = [](const pc_client_t* client) { return clientOf(client)->state; };
    _table.clientConnect = [](pc_client_t* client, pc_connect_t* req, pc_connect_cb cb) {
        Client* fake = clientOf(client);
        fake->port = ntohs(req->address.sin_port);
        current->_lastClient = fake;
        // A refused connect still becomes the last client, with its port readable, but leaves
        // nothing pending to report.
        if (current->connectResult != 0) {
            fake->state = PC_ST_CLOSED;
            return current->connectResult;
        }
        fake->state = PC_ST_CONNECTING;
        current->connectPending = true;
        current->_lastConnect = req;
        current->_connectCb = cb;
        return 0;
    };
    _table.clientDisconnect = [](pc_client_t* client) {
        Client* fake = clientOf(client);
        current->calls.push_back("disconnect " + std::to_string(fake->port));
        fake->state = PC_ST_DISCONNECTING;
        return 0;
    };
    _table.clientJoin = [](pc_client_t* client) {
        clientOf(client)->state = PC_ST_CLOSED;
        return 0;
    };
    _table.requestNew = []() -> pc_request_t* {
        return current->requestNewFails ? nullptr : slots_kelvo::PomeloLibrary::real().requestNew();
    };
    _table.request = [](pc_client_t* client, pc_request_t* req, const char* route, json_t* msg, pc_request_cb cb) {
        if (current->requestResult != 0) {
            return current->requestResult;
        }
        req->route = strdup(route);
        req->msg = msg;
        // Sorted keys make the recorded text independent of insertion order: b=1 then a=2 gives
        // {"a":2,"b":1}.
        char* text = json_dumps(msg, JSON_COMPACT | JSON_SORT_KEYS);
        current->sent.push_back(Sent{clientOf(client), req, route, text ? text : ""});
        std::free(text);
        current->_requestCb = cb;
        return 0;
    };
    _table.addListener = [](pc_client_t*, const char* event, pc_event_cb cb) {
        current->calls.push_back(std::string("listen ") + event);
        current->_eventCb = cb;
        return 0;
    };
    _table.removeListener = [](pc_client_t*, const char* event, pc_event_cb) {
        current->calls.push_back(std::string("unlisten ") + event);
    };
    slots_kelvo::PomeloLibrary::setActive(&_table);
}

// The table is withdrawn first because its entries dereference current.
FakePomeloLibrary::~FakePomeloLibrary() {
    slots_kelvo::PomeloLibrary::setActive(nullptr);
    current = nullptr;
}

// The flag and state change before the callback runs, so a connect started inside it can set
// connectPending again without being overwritten.
void FakePomeloLibrary::reportConnect(int status) {
    connectPending = false;
    _lastClient->state = status == 0 ? PC_ST_WORKING : PC_ST_CLOSED;
    _connectCb(_lastConnect, status);
}

// The body is released once the callback returns, so a callback that keeps it needs its own
// reference. An index outside sent throws.
void FakePomeloLibrary::reply(size_t index, const std::string& json) {
    json_t* body = json_loads(json.c_str(), 0, nullptr);
    _requestCb(sent.at(index).req, 0, body);
    json_decref(body);
}

void FakePomeloLibrary::fail(size_t index, int status) {
    _requestCb(sent.at(index).req, status, nullptr);
}

void FakePomeloLibrary::push(const char* event, const char* json) {
    json_t* body = json ? json_loads(json, 0, nullptr) : nullptr;
    if (_eventCb) {
        _eventCb(reinterpret_cast<pc_client_t*>(_lastClient), event, body);
    }
    json_decref(body);
}
