/*
 * Serves scripted replies from one accepting thread plus one thread per connection. Each
 * connection thread reads a single request, records it, looks up the reply for its path, waits out
 * the reply's delay, answers and closes its socket. Replies, recorded requests and the stop share
 * one mutex and one condition variable, which wakes both tests waiting for requests and replies
 * waiting out a delay. Waits for incoming data are short polls, so the threads notice the stopping
 * flag without needing a connection or a byte to arrive.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace {

constexpr int POLL_MS = 20;

const char* reasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

} // namespace

std::string LocalHttpServer::Request::header(const std::string& name) const {
    for (const auto& line : headers) {
        size_t colon = line.find(':');
        // The colon must sit exactly where the name ends, so a longer header that merely begins
        // with `name` doesn't match: for "Content-Length" it must be at index 14.
        if (colon == name.size() && ::strncasecmp(line.c_str(), name.c_str(), colon) == 0) {
            size_t start = line.find_first_not_of(' ', colon + 1);
            return start == std::string::npos ? std::string() : line.substr(start);
        }
    }
    return std::string();
}

LocalHttpServer::LocalHttpServer() {
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0) {
        return;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 has the system pick a free port; getsockname() below reads back which one.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener, 16) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener);
        return;
    }
    // Set only once the socket listens, and before the thread that reads it starts. After a
    // failure it stays -1, which tells the destructor that there is no thread to join.
    _listener = listener;
    _port = ntohs(address.sin_port);
    _acceptor = std::thread(&LocalHttpServer::acceptLoop, this);
}

LocalHttpServer::~LocalHttpServer() {
    if (_listener < 0) {
        return;
    }
    {
        // The flag changes under the mutex so that a thread between testing it and going to sleep
        // can't miss the notification.
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    // The acceptor goes first: it alone adds to _connections, so the list can't grow while it is
    // walked. The mutex must not be held here, as the connection threads need it to finish.
    _acceptor.join();
    for (auto& connection : _connections) {
        connection.join();
    }
    ::close(_listener);
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void LocalHttpServer::setReply(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(_mutex);
    _replies[path] = std::move(reply);
}

std::vector<LocalHttpServer::Request> LocalHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _requests;
}

bool LocalHttpServer::waitForRequests(size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> lock(_mutex);
    // The condition is tested before sleeping, so requests that have already arrived count and the
    // call returns at once.
    return _changed.wait_for(lock, limit, [&] { return _requests.size() >= count; });
}

void LocalHttpServer::acceptLoop() {
    while (!_stopping) {
        pollfd ready{_listener, POLLIN, 0};
        if (::poll(&ready, 1, POLL_MS) <= 0) {
            continue;
        }
        int socket = ::accept(_listener, nullptr, nullptr);
        if (socket < 0) {
            continue;
        }
        std::lock_guard<std::mutex> lock(_mutex);
        _connections.emplace_back(&LocalHttpServer::serve, this, socket);
    }
}

void LocalHttpServer::serve(int socket) {
    Request request;
    if (readRequest(socket, request)) {
        Reply reply;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            // Recorded before the delay, so a test can see a request whose slow reply is still
            // pending.
            _requests.push_back(request);
            _changed.notify_all();
            auto found = _replies.find(request.path);
            if (found != _replies.end()) {
                reply = found->second;
            } else {
                reply.status = 404;
                reply.body = "no such path";
            }
            // Waiting releases the mutex, so other connections are served meanwhile. Notifications
            // for new requests don't cut the delay short; only the stop does, and then the socket
            // closes without a reply.
            _changed.wait_for(lock, reply.delay, [&] { return _stopping.load(); });
        }
        if (!_stopping) {
            writeReply(socket, request, reply);
        }
    }
    ::close(socket);
}

bool LocalHttpServer::readRequest(int socket, Request& request) {
    std::string received;
    size_t headerEnd = std::string::npos;
    size_t bodyLength = 0;
    while (!_stopping) {
        // The 4 is the length of the blank line's "\r\n\r\n". With headerEnd 60 and a body of 5
        // bytes, the request is complete at 69 bytes received.
        if (headerEnd != std::string::npos && received.size() >= headerEnd + 4 + bodyLength) {
            request.body = received.substr(headerEnd + 4, bodyLength);
            return true;
        }
        pollfd ready{socket, POLLIN, 0};
        if (::poll(&ready, 1, POLL_MS) <= 0) {
            continue;
        }
        char buffer[4096];
        ssize_t count = ::recv(socket, buffer, sizeof(buffer), 0);
        if (count <= 0) {
            return false;
        }
        received.append(buffer, static_cast<size_t>(count));
        // The headers are parsed once, in the pass that first finds their end; later chunks only
        // add to the body.
        if (headerEnd != std::string::npos || (headerEnd = received.find("\r\n\r\n")) == std::string::npos) {
            continue;
        }
        size_t lineStart = 0;
        // The last header line ends exactly at headerEnd, hence <=; the next line break found lies
        // beyond it and ends the loop.
        for (size_t lineEnd; (lineEnd = received.find("\r\n", lineStart)) <= headerEnd; lineStart = lineEnd + 2) {
            std::string line = received.substr(lineStart, lineEnd - lineStart);
            if (lineStart == 0) {
                size_t space = line.find(' ');
                request.method = line.substr(0, space);
                // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so 6 - 3 - 1 = 2 characters are
                // taken: "/a". A query string stays part of the path that replies are looked up
                // by.
                request.path = line.substr(space + 1, line.find(' ', space + 1) - space - 1);
            } else {
                request.headers.push_back(line);
            }
        }
        // Without the header this is 0, and the request is complete as soon as its headers are.
        bodyLength = std::strtoul(request.header("Content-Length").c_str(), nullptr, 10);
    }
    return false;
}

void LocalHttpServer::writeReply(int socket, const Request& request, const Reply& reply) {
    const std::string& body = reply.echoRequestBody ? request.body : reply.body;
    std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonPhrase(reply.status) + "\r\n";
    text += "Connection: close\r\n";
    if (reply.announceLength) {
        text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    }
    for (const auto& header : reply.headers) {
        text += header + "\r\n";
    }
    text += "\r\n" + body;
    size_t sent = 0;
    while (sent < text.size()) {
        // MSG_NOSIGNAL turns a client that has hung up into an error return; otherwise SIGPIPE
        // could end the whole test program. A send may take only part of the text, hence the loop.
        ssize_t count = ::send(socket, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) {
            return;
        }
        sent += static_cast<size_t>(count);
    }
}
