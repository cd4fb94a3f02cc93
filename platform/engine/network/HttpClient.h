#pragma once

#include <cstddef>
#include <memory>

namespace engine {

class HttpRequest;

// Sends HTTP requests with libcurl on one worker thread, several transfers
// at a time, and calls each request's callback on the engine thread (through
// the director's scheduler, so during a later `Director::mainLoop`), in the
// order the transfers complete.
//
// Only http and https are spoken, redirects included (at most 5, never to
// another scheme); certificates are always checked. A response larger than
// the size cap is aborted and reported as failed. The settings apply to
// requests sent after they change. Engine thread only; a callback that
// would come after the director is gone is dropped, and destroying the
// client ends its transfers at once.
class HttpClient {
public:
    static constexpr size_t DEFAULT_MAX_RESPONSE_SIZE = 32 * 1024 * 1024;
    static constexpr double DEFAULT_CONNECT_TIMEOUT = 10.0;
    static constexpr double DEFAULT_READ_TIMEOUT = 60.0;

    // The one client, made (and its worker started) on first use.
    static HttpClient* getInstance();
    // Cancels every transfer not yet called back, joins the worker and
    // deletes the client. Cancelled requests get no callback; their
    // references are released.
    static void destroyInstance();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues the transfer and holds one reference to `request` until its
    // callback has run (or the client is destroyed). A request that cannot
    // start (no URL, bad URL) still gets its callback, with the error.
    void send(HttpRequest* request);

    // Seconds allowed to connect; non-positive values are refused.
    void setTimeoutForConnect(double seconds);
    double getTimeoutForConnect() const { return _connectTimeout; }
    // Seconds allowed for a whole transfer, connection included;
    // non-positive values are refused.
    void setTimeoutForRead(double seconds);
    double getTimeoutForRead() const { return _readTimeout; }
    // Bytes of body accepted; 0 is refused.
    void setMaxResponseSize(size_t bytes);
    size_t getMaxResponseSize() const { return _maxResponseSize; }

private:
    class Transfers;

    HttpClient();
    ~HttpClient();

    std::unique_ptr<Transfers> _transfers;
    double _connectTimeout = DEFAULT_CONNECT_TIMEOUT;
    double _readTimeout = DEFAULT_READ_TIMEOUT;
    size_t _maxResponseSize = DEFAULT_MAX_RESPONSE_SIZE;
};

} // namespace engine
