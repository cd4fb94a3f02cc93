#pragma once

// Stands in for the Pomelo library under the connection wrapper: it records
// what the wrapper asks of it, and the test plays the network thread by
// calling the callbacks the wrapper handed over. Made and used on the test's
// thread; it makes itself the library of every wrapper created meanwhile.

#include "server/PomeloLibrary.h"

#include <memory>
#include <string>
#include <vector>

class FakePomeloLibrary {
public:
    struct Client {
        int state = PC_ST_CREATED;
        int port = 0;
    };
    struct Sent {
        Client* client;
        pc_request_t* req;
        std::string route;
        std::string body;
    };

    FakePomeloLibrary();
    ~FakePomeloLibrary();
    FakePomeloLibrary(const FakePomeloLibrary&) = delete;
    FakePomeloLibrary& operator=(const FakePomeloLibrary&) = delete;

    const slots_kelvo::PomeloLibrary& table() const { return _table; }

    // What pc_client_connect2 and pc_request answer (0 accepts).
    int connectResult = 0;
    int requestResult = 0;
    // pc_request_new gives no handle, as when memory runs out.
    bool requestNewFails = false;

    // A connect was accepted and its result not yet reported.
    bool connectPending = false;
    // Accepted requests, in order.
    std::vector<Sent> sent;
    // "disconnect <port>", "listen <name>", "unlisten <name>", in order.
    std::vector<std::string> calls;

    // The client of the last connect.
    Client& lastClient() { return *_lastClient; }
    // The network side of the last connect: working on status 0, closed otherwise.
    void reportConnect(int status);
    // The network side of request `index`: a reply (JSON text) or a failure.
    void reply(size_t index, const std::string& json);
    void fail(size_t index, int status);
    // A push to the registered event callback; null body for "disconnect".
    void push(const char* event, const char* json);

private:
    static FakePomeloLibrary* current;
    static Client* clientOf(const pc_client_t* client);

    slots_kelvo::PomeloLibrary _table;
    std::vector<std::unique_ptr<Client>> _clients;
    Client* _lastClient = nullptr;
    pc_connect_t* _lastConnect = nullptr;
    pc_connect_cb _connectCb = nullptr;
    pc_request_cb _requestCb = nullptr;
    pc_event_cb _eventCb = nullptr;
};
