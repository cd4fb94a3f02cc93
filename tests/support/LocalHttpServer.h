#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1 and a free port, for tests of the
// engine's HTTP client: each path answers with a scripted reply, one request
// per connection. Unknown paths get 404. Stops (waking slow replies) when
// destroyed.
class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        // Extra header lines, "Name: value".
        std::vector<std::string> headers;
        std::string body;
        // Answer with the request's own body instead of `body`.
        bool echoRequestBody = false;
        // Without Content-Length the body ends when the connection closes.
        bool announceLength = true;
        // Wait this long before answering at all.
        std::chrono::milliseconds delay{0};
    };

    struct Request {
        std::string method;
        std::string path;
        std::vector<std::string> headers;
        std::string body;
        // The value of the first header named `name` (any case); empty when absent.
        std::string header(const std::string& name) const;
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool isListening() const { return _listener >= 0; }
    int port() const { return _port; }
    // "http://127.0.0.1:<port>" + path.
    std::string url(const std::string& path) const;

    void setReply(const std::string& path, Reply reply);
    // Every request fully received so far, in arrival order.
    std::vector<Request> requests() const;
    // True once `count` requests have arrived, false after `limit`.
    bool waitForRequests(size_t count, std::chrono::milliseconds limit) const;

private:
    void acceptLoop();
    void serve(int socket);
    bool readRequest(int socket, Request& request);
    void writeReply(int socket, const Request& request, const Reply& reply);

    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    mutable std::mutex _mutex;
    mutable std::condition_variable _changed;
    std::map<std::string, Reply> _replies;
    std::vector<Request> _requests;
    std::vector<std::thread> _connections;
    std::thread _acceptor;
};
