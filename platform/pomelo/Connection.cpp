/*
 * Runs one client connection on its own libuv loop, from the TCP connect through the handshake to
 * the final callbacks. Bytes read are cut into packages, and each is dispatched by type to the
 * handshake, a waiting request or the push listeners. Outgoing bytes share one ordered path with
 * the caller's threads, guarded by the client's sendMutex. Every ending inside the loop goes
 * through close, which records the first status and closes the handles; that lets uv_run return,
 * and report then answers whatever is still waiting.
 */
#include "pomelo/Connection.h"

#include "pomelo/Handshake.h"
#include "pomelo/JsonBody.h"
#include "pomelo/Log.h"
#include "pomelo/MessageCodec.h"

#include <arpa/inet.h>

#include <cmath>
#include <deque>
#include <map>
#include <memory>

namespace pomelo {

namespace {

struct WriteRequest {
    // Must stay the first member: onWrite casts the uv_write_t pointer back to the whole request.
    uv_write_t write;
    std::vector<uint8_t> bytes;
};

// Works for the handles whose data run sets. The connect and write requests carry their own data
// pointer and are not read through here.
Connection* owner(void* handle) {
    return static_cast<Connection*>(static_cast<uv_handle_t*>(handle)->data);
}

std::string describe(const sockaddr_in& address) {
    // The question mark stays if the conversion fails, so the text can still be logged.
    char host[INET_ADDRSTRLEN] = "?";
    inet_ntop(AF_INET, &address.sin_addr, host, sizeof host);
    return std::string(host) + ":" + std::to_string(ntohs(address.sin_port));
}

} // namespace

Connection::Connection(pc_client_t* client, const sockaddr_in& address, pc_connect_t* req, pc_connect_cb cb)
    : _client(client), _address(address), _connectReq(req), _connectCb(cb), _peer(describe(address)) {}

// Blocks until the connection is over. The callbacks made from the loop and from report therefore
// run on the calling thread.
void Connection::run() {
    if (uv_loop_init(&_loop) != 0) {
        log("could not start a network loop for %s", _peer.c_str());
        // No handle exists yet, so close cannot be used; the status is set directly and report
        // delivers it.
        _closeStatus = PC_RC_ERROR;
        report();
        return;
    }
    uv_tcp_init(&_loop, &_tcp);
    uv_async_init(&_loop, &_wake, &Connection::onWake);
    uv_timer_init(&_loop, &_connectTimer);
    uv_timer_init(&_loop, &_heartbeatTimer);
    uv_timer_init(&_loop, &_silenceTimer);
    for (uv_handle_t* handle : {reinterpret_cast<uv_handle_t*>(&_tcp), reinterpret_cast<uv_handle_t*>(&_wake),
                                reinterpret_cast<uv_handle_t*>(&_connectTimer),
                                reinterpret_cast<uv_handle_t*>(&_heartbeatTimer),
                                reinterpret_cast<uv_handle_t*>(&_silenceTimer)}) {
        handle->data = this;
    }
    bool closeRequested;
    {
        // Publishing the wake handle and reading the close order under one lock leaves no gap: an
        // earlier order is seen here, a later one finds a handle to signal.
        std::lock_guard<std::mutex> lock(_client->sendMutex);
        _client->wake = &_wake;
        closeRequested = _client->closeRequested;
    }
    if (closeRequested) {
        close(PC_RC_DISCONNECTED, "");
    } else {
        uv_tcp_nodelay(&_tcp, 1);
        _connect.data = this;
        const int status =
            uv_tcp_connect(&_connect, &_tcp, reinterpret_cast<const sockaddr*>(&_address), &Connection::onConnect);
        if (status < 0) {
            // When the call itself fails, onConnect will not run, so the failure is handled here.
            close(PC_RC_CONN_ERROR, std::string("cannot connect: ") + uv_strerror(status));
        } else {
            // Runs on past the TCP connect and is stopped only by a valid handshake answer, so a
            // single limit covers both steps.
            uv_timer_start(&_connectTimer, &Connection::onConnectTimeout, _client->connectTimeoutMs, 0);
        }
    }
    // Returns once all five handles are closed, which is why close needs no explicit stop of the
    // loop.
    uv_run(&_loop, UV_RUN_DEFAULT);
    uv_loop_close(&_loop);
    report();
}

void Connection::onConnect(uv_connect_t* connect, int status) {
    static_cast<Connection*>(connect->data)->connected(status);
}

void Connection::connected(int status) {
    // Closing the handle during a connect makes libuv call back with a cancelled status; the real
    // reason is already recorded.
    if (_closing) {
        return;
    }
    if (status < 0) {
        close(PC_RC_CONN_ERROR, std::string("cannot connect: ") + uv_strerror(status));
        return;
    }
    int expected = PC_ST_CONNECTING;
    // Moves on only from CONNECTING, so a state set by another thread in the meantime is kept.
    _client->state.compare_exchange_strong(expected, PC_ST_CONNECTED);
    uv_os_fd_t socket = -1;
    if (uv_fileno(reinterpret_cast<const uv_handle_t*>(&_tcp), &socket) != 0) {
        close(PC_RC_CONN_ERROR, "the connected socket has no descriptor");
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_client->sendMutex);
        // From here sendInOrder can write straight to the descriptor, whichever thread holds the
        // lock.
        _client->socket = socket;
    }
    uv_read_start(reinterpret_cast<uv_stream_t*>(&_tcp), &Connection::onAlloc, &Connection::onRead);
    sendPackage(PackageType::Handshake, handshakeRequestBody());
}

void Connection::onAlloc(uv_handle_t* handle, size_t, uv_buf_t* buf) {
    // One buffer serves every read, because received passes the bytes to the reader before the
    // callback returns.
    Connection* self = owner(handle);
    *buf = uv_buf_init(self->_readBuffer, sizeof self->_readBuffer);
}

void Connection::onRead(uv_stream_t* stream, ssize_t nread, const uv_buf_t* buf) {
    owner(stream)->received(buf->base, nread);
}

void Connection::received(const char* data, ssize_t size) {
    if (_closing) {
        return;
    }
    if (size < 0) {
        // An end of stream between packages is a plain connection error; with part of a package
        // still buffered it is a protocol error.
        if (size != UV_EOF) {
            close(PC_RC_CONN_ERROR, std::string("connection broken: ") + uv_strerror(static_cast<int>(size)));
        } else if (_reader.hasPartial()) {
            close(PC_RC_PROTOCOL_ERROR, "the server closed the connection in the middle of a package");
        } else {
            close(PC_RC_CONN_ERROR, "the server closed the connection");
        }
        return;
    }
    _reader.feed(reinterpret_cast<const uint8_t*>(data), static_cast<size_t>(size));
    PackageView package{};
    // One read may carry several packages or just a piece of one. Handling a package can close the
    // connection, so the flag is tested before the next is taken.
    while (!_closing) {
        const PackageReader::Result result = _reader.next(package);
        if (result == PackageReader::Result::NeedMore) {
            return;
        }
        if (result == PackageReader::Result::Error) {
            close(PC_RC_PROTOCOL_ERROR, _reader.error());
            return;
        }
        handlePackage(package);
    }
}

void Connection::handlePackage(const PackageView& package) {
    // Any package counts as a sign of life and restarts the wait. Until the handshake sets the
    // interval it is zero and no silence timer runs.
    if (_heartbeatMs > 0) {
        uv_timer_start(&_silenceTimer, &Connection::onSilence, 2 * _heartbeatMs, 0);
    }
    switch (package.type) {
    case PackageType::Handshake:
        handleHandshake(package);
        return;
    case PackageType::Kick: {
        const std::string reason(reinterpret_cast<const char*>(package.body), package.size);
        close(PC_RC_KICKED, "kicked by the server " + reason);
        return;
    }
    case PackageType::HandshakeAck:
        close(PC_RC_PROTOCOL_ERROR, "the server sent a handshake ack");
        return;
    case PackageType::Heartbeat:
    case PackageType::Data:
        break;
    }
    // A heartbeat needs nothing beyond the timer restart above, but like data it is an error
    // before the handshake answer.
    if (!_handshakeDone) {
        close(PC_RC_PROTOCOL_ERROR, "the server sent data before answering the handshake");
    } else if (package.type == PackageType::Data) {
        handleData(package);
    }
}

void Connection::handleHandshake(const PackageView& package) {
    if (_handshakeDone) {
        close(PC_RC_PROTOCOL_ERROR, "the server answered the handshake twice");
        return;
    }
    HandshakeAnswer answer;
    std::string error;
    if (!parseHandshakeAnswer(reinterpret_cast<const char*>(package.body), package.size, answer, error)) {
        close(PC_RC_HANDSHAKE_ERROR, error);
        return;
    }
    _handshakeDone = true;
    uv_timer_stop(&_connectTimer);
    // The ack goes out before anything else: the server drops data that
    // comes before it.
    sendPackage(PackageType::HandshakeAck);
    // Rounded up so that a tiny positive interval does not become zero, which would turn
    // heartbeats off: 0.0004 s gives 1 ms, and 2.5 s gives 2500 ms.
    _heartbeatMs = static_cast<uint64_t>(std::ceil(answer.heartbeatSeconds * 1000));
    if (_heartbeatMs > 0) {
        uv_timer_start(&_heartbeatTimer, &Connection::onHeartbeatDue, _heartbeatMs, _heartbeatMs);
        uv_timer_start(&_silenceTimer, &Connection::onSilence, 2 * _heartbeatMs, 0);
    }
    // The loop decodes with its own copy and needs no lock; the client's dictionary is set under
    // the lock before accepting turns true.
    _dict = answer.dict;
    {
        std::lock_guard<std::mutex> lock(_client->sendMutex);
        _client->dict = std::move(answer.dict);
        _client->accepting = !_client->closeRequested;
    }
    int expected = PC_ST_CONNECTED;
    if (!_client->state.compare_exchange_strong(expected, PC_ST_WORKING)) {
        return; // a disconnect is on its way; the close reports the connect
    }
    // Set before the callback and even when callbacks are silenced, so report does not give a
    // second connect result.
    _connectReported = true;
    if (callbacksAllowed()) {
        _connectCb(_connectReq, PC_RC_OK);
    }
}

void Connection::handleData(const PackageView& package) {
    MessageView message;
    std::string error;
    if (!decodeMessage(package.body, package.size, _dict, message, error)) {
        close(PC_RC_PROTOCOL_ERROR, error);
        return;
    }
    if (message.type != MessageType::Response && message.type != MessageType::Push) {
        close(PC_RC_PROTOCOL_ERROR, "the server sent a message of type " +
                                        std::to_string(static_cast<int>(message.type)) + " to the client");
        return;
    }
    json_t* body = parseJsonBody(message.body.data(), message.body.size(), error);
    if (!body) {
        close(PC_RC_PROTOCOL_ERROR, error);
        return;
    }
    if (message.type == MessageType::Push) {
        deliverPush(std::string(message.route), body);
        return;
    }
    PendingRequest pending{nullptr, nullptr};
    {
        std::lock_guard<std::mutex> lock(_client->sendMutex);
        const auto found = _client->pending.find(message.id);
        if (found != _client->pending.end()) {
            pending = found->second;
            // Taken out before its callback runs, so neither a repeated answer nor report can
            // complete the request again. The lock is released first too, since a callback that
            // sends would need the same mutex.
            _client->pending.erase(found);
        }
    }
    if (!pending.req) {
        log("%s answered request %u, which is not waiting; answer dropped", _peer.c_str(), message.id);
    } else if (callbacksAllowed()) {
        pending.cb(pending.req, PC_RC_OK, body);
    }
    releaseSharedJson(body);
}

void Connection::deliverPush(const std::string& route, json_t* body) {
    const std::vector<pc_event_cb> callbacks = listenersOf(route);
    // Each registration gets a tree of its own, so no two receivers share
    // one value across threads.
    for (size_t i = 0; i < callbacks.size() && callbacksAllowed(); ++i) {
        // The last registration gets the original and the others get deep copies, so three
        // registrations cost two copies. The extra reference balances the release inside the loop,
        // leaving the one after it for the body passed in.
        json_t* own = i + 1 == callbacks.size() ? json_incref(body) : json_deep_copy(body);
        callbacks[i](_client, route.c_str(), own);
        releaseSharedJson(own);
    }
    releaseSharedJson(body);
}

void Connection::onWake(uv_async_t* async) {
    owner(async)->takeUnwritten();
}

// libuv may merge several wake signals into one call, so the whole queue is taken at once.
void Connection::takeUnwritten() {
    std::deque<std::vector<uint8_t>> unwritten;
    bool closeRequested;
    {
        std::lock_guard<std::mutex> lock(_client->sendMutex);
        unwritten.swap(_client->unwritten);
        closeRequested = _client->closeRequested;
        if (!closeRequested && !_closing) {
            // Counted before the lock goes, so no caller writes past them.
            _client->loopWrites += unwritten.size();
        }
    }
    if (closeRequested) {
        // A close order wins over queued bytes: those just taken are dropped.
        close(PC_RC_DISCONNECTED, "");
        return;
    }
    for (size_t i = 0; i < unwritten.size() && !_closing; ++i) {
        loopWrite(std::move(unwritten[i]));
    }
}

void Connection::loopWrite(std::vector<uint8_t> bytes) {
    // libuv does not copy the bytes, so they live on the heap with the request until onWrite.
    auto request = std::make_unique<WriteRequest>();
    request->bytes = std::move(bytes);
    request->write.data = this;
    const uv_buf_t buf = uv_buf_init(reinterpret_cast<char*>(request->bytes.data()),
                                     static_cast<unsigned>(request->bytes.size()));
    const int status =
        uv_write(&request->write, reinterpret_cast<uv_stream_t*>(&_tcp), &buf, 1, &Connection::onWrite);
    if (status < 0) {
        // No onWrite follows a refused write, so the count is lowered here, and the unique_ptr
        // frees the request.
        loopWriteDone();
        close(PC_RC_CONN_ERROR, std::string("cannot send: ") + uv_strerror(status));
        return;
    }
    request.release(); // onWrite frees it
}

void Connection::onWrite(uv_write_t* write, int status) {
    std::unique_ptr<WriteRequest> request(reinterpret_cast<WriteRequest*>(write));
    Connection* self = static_cast<Connection*>(write->data);
    self->loopWriteDone();
    // A cancelled write comes from closing the handle, so there is nothing new to report.
    if (status < 0 && status != UV_ECANCELED) {
        self->close(PC_RC_CONN_ERROR, std::string("cannot send: ") + uv_strerror(status));
    }
}

void Connection::loopWriteDone() {
    std::lock_guard<std::mutex> lock(_client->sendMutex);
    // At zero, with the queue empty, callers may write directly again. Until then their bytes
    // would overtake those the loop still holds.
    --_client->loopWrites;
}

// Packages from the loop take the same path as the callers' bytes, so neither can land in the
// middle of the other. Encoding is done before the lock is taken.
void Connection::sendPackage(PackageType type, const std::string& body) {
    std::vector<uint8_t> bytes;
    encodePackage(type, reinterpret_cast<const uint8_t*>(body.data()), body.size(), bytes);
    std::lock_guard<std::mutex> lock(_client->sendMutex);
    _client->sendInOrder(bytes.data(), bytes.size());
}

void Connection::onConnectTimeout(uv_timer_t* timer) {
    Connection* self = owner(timer);
    self->close(PC_RC_TIMEOUT, "no handshake answer within " + std::to_string(self->_client->connectTimeoutMs) + " ms");
}

void Connection::onHeartbeatDue(uv_timer_t* timer) {
    owner(timer)->sendPackage(PackageType::Heartbeat);
}

void Connection::onSilence(uv_timer_t* timer) {
    Connection* self = owner(timer);
    self->close(PC_RC_TIMEOUT, "nothing received for " + std::to_string(2 * self->_heartbeatMs) +
                                   " ms, twice the heartbeat interval");
}

void Connection::close(int status, const std::string& reason) {
    // The first close decides the status; later ones change nothing, and no handle is closed
    // twice.
    if (_closing) {
        return;
    }
    _closing = true;
    _closeStatus = status;
    if (!reason.empty()) {
        log("closing the connection to %s: %s", _peer.c_str(), reason.c_str());
    }
    {
        // Withdrawn before the handles close: another thread could otherwise wake a closing handle
        // or write to a descriptor the system has already given to something else.
        std::lock_guard<std::mutex> lock(_client->sendMutex);
        _client->accepting = false;
        _client->wake = nullptr;
        _client->socket = -1;
    }
    for (uv_handle_t* handle : {reinterpret_cast<uv_handle_t*>(&_tcp), reinterpret_cast<uv_handle_t*>(&_wake),
                                reinterpret_cast<uv_handle_t*>(&_connectTimer),
                                reinterpret_cast<uv_handle_t*>(&_heartbeatTimer),
                                reinterpret_cast<uv_handle_t*>(&_silenceTimer)}) {
        // The handles are members of the connection, so no close callback is needed to free them.
        uv_close(handle, nullptr);
    }
}

// Runs after the loop has ended, or when it could not start. The order is the connect result if
// none was given, then the waiting requests, then the disconnect event.
void Connection::report() {
    std::map<uint32_t, PendingRequest> pending;
    {
        std::lock_guard<std::mutex> lock(_client->sendMutex);
        // Swapped out so that the callbacks run without the lock and may call back into the
        // client.
        pending.swap(_client->pending);
        _client->unwritten.clear();
        _client->accepting = false;
    }
    // Stored before the callbacks, so they already see the client as closed.
    _client->state.store(PC_ST_CLOSED);
    if (!_connectReported && callbacksAllowed()) {
        _connectCb(_connectReq, _closeStatus);
    }
    for (const auto& entry : pending) {
        if (callbacksAllowed()) {
            entry.second.cb(entry.second.req, _closeStatus, nullptr);
        }
    }
    for (pc_event_cb cb : listenersOf(PC_EVENT_DISCONNECT)) {
        if (callbacksAllowed()) {
            cb(_client, PC_EVENT_DISCONNECT, nullptr);
        }
    }
}

std::vector<pc_event_cb> Connection::listenersOf(const std::string& event) const {
    // Copied out so that a callback may add or remove listeners.
    std::vector<pc_event_cb> callbacks;
    std::lock_guard<std::mutex> lock(_client->listenerMutex);
    for (const Listener& listener : _client->listeners) {
        if (listener.event == event) {
            // A callback registered twice for an event is listed twice and called twice.
            callbacks.push_back(listener.cb);
        }
    }
    return callbacks;
}

// Asked again before each callback, because the flag can turn on between two of them.
bool Connection::callbacksAllowed() const {
    return !_client->silenced.load();
}

} // namespace pomelo
