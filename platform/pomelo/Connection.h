#pragma once

#include "pomelo/Client.h"
#include "pomelo/PackageCodec.h"
#include "pomelo/RouteDictionary.h"

#include <uv.h>

#include <string>
#include <vector>

namespace pomelo {

// One connection's life on its network thread: TCP connect, handshake,
// heartbeats, requests out and replies and pushes in, then the close and
// the callbacks that report it.
class Connection {
public:
    Connection(pc_client_t* client, const sockaddr_in& address, pc_connect_t* req, pc_connect_cb cb);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs the loop until the connection is closed, sets state 6, then
    // reports the connect result if still owed, fails the requests still
    // waiting and delivers the "disconnect" push.
    void run();

private:
    static void onConnect(uv_connect_t* connect, int status);
    static void onAlloc(uv_handle_t* handle, size_t suggested, uv_buf_t* buf);
    static void onRead(uv_stream_t* stream, ssize_t nread, const uv_buf_t* buf);
    static void onWrite(uv_write_t* write, int status);
    static void onWake(uv_async_t* async);
    static void onConnectTimeout(uv_timer_t* timer);
    static void onHeartbeatDue(uv_timer_t* timer);
    static void onSilence(uv_timer_t* timer);

    void connected(int status);
    void received(const char* data, ssize_t size);
    void handlePackage(const PackageView& package);
    void handleHandshake(const PackageView& package);
    void handleData(const PackageView& package);
    void deliverPush(const std::string& route, json_t* body);
    // Writes what the callers' threads could not write at once.
    void takeUnwritten();
    void loopWrite(std::vector<uint8_t> bytes);
    void loopWriteDone();
    void sendPackage(PackageType type, const std::string& body = "");
    // Starts closing once; the first status and reason stick.
    void close(int status, const std::string& reason);
    void report();
    std::vector<pc_event_cb> listenersOf(const std::string& event) const;
    bool callbacksAllowed() const;

    pc_client_t* _client;
    sockaddr_in _address;
    pc_connect_t* _connectReq;
    pc_connect_cb _connectCb;
    std::string _peer;

    uv_loop_t _loop;
    uv_tcp_t _tcp;
    uv_connect_t _connect;
    uv_async_t _wake;
    uv_timer_t _connectTimer;
    uv_timer_t _heartbeatTimer;
    uv_timer_t _silenceTimer;

    PackageReader _reader;
    RouteDictionary _dict;
    uint64_t _heartbeatMs = 0;
    bool _handshakeDone = false;
    bool _connectReported = false;
    bool _closing = false;
    int _closeStatus = PC_RC_OK;
    char _readBuffer[64 * 1024];
};

} // namespace pomelo
