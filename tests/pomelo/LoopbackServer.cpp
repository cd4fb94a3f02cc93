/*
 * Plays the server side of a Pomelo connection with plain blocking sockets. The LoopbackServer
 * constructor opens the listener and starts a thread that accepts one client, hands the script a
 * LoopbackPeer and closes the socket when the script returns. The peer turns received bytes into
 * packages through its reader.
 */
#include "LoopbackServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Port 0 lets the system pick a free port, which getsockname then reads back.
int listenOnLoopback(uint16_t& port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 4) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ADD_FAILURE() << "cannot listen on 127.0.0.1";
    }
    port = ntohs(address.sin_port);
    return fd;
}

// A closed connection also counts as readable; the recv that follows tells it from data.
bool readable(int fd, int timeoutMs) {
    pollfd waiting{fd, POLLIN, 0};
    return poll(&waiting, 1, timeoutMs) == 1;
}

} // namespace

bool LoopbackPeer::read(pomelo::Package& out, int timeoutMs) {
    for (;;) {
        // One recv may bring several packages, so buffered ones are handed out before waiting. The
        // timeout is per wait, not for the whole call.
        if (_reader.next(out) == pomelo::PackageReader::Result::Package) {
            return true;
        }
        if (!readable(_fd, timeoutMs)) {
            return false;
        }
        uint8_t buffer[4096];
        const ssize_t got = recv(_fd, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return false;
        }
        _reader.feed(buffer, static_cast<size_t>(got));
    }
}

void LoopbackPeer::send(const std::vector<uint8_t>& bytes) {
    ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void LoopbackPeer::sendPackage(pomelo::PackageType type, const std::string& body) {
    std::vector<uint8_t> bytes;
    encodePackage(type, reinterpret_cast<const uint8_t*>(body.data()), body.size(), bytes);
    send(bytes);
}

// A failed ASSERT leaves only this function; the script goes on.
void LoopbackPeer::handshake(const std::string& sysJson) {
    pomelo::Package package;
    ASSERT_TRUE(read(package));
    ASSERT_EQ(package.type, pomelo::PackageType::Handshake);
    sendPackage(pomelo::PackageType::Handshake, "{\"code\":200,\"sys\":" + sysJson + "}");
    ASSERT_TRUE(read(package));
    ASSERT_EQ(package.type, pomelo::PackageType::HandshakeAck) << "the ack comes before anything else";
}

bool LoopbackPeer::waitForClose(int timeoutMs) {
    pomelo::Package package;
    while (read(package, timeoutMs)) {
    }
    uint8_t byte;
    // The loop ends on silence as well as on a close, and only a recv of 0 bytes is a close.
    return readable(_fd, 0) && recv(_fd, &byte, 1, MSG_DONTWAIT) == 0;
}

// Initialising _listener also fills _port, which is declared after it; a default value on _port
// would overwrite the number.
LoopbackServer::LoopbackServer(Script script) : _listener(listenOnLoopback(_port)) {
    _thread = std::thread([this, script] {
        if (!readable(_listener, 5000)) {
            return;
        }
        const int fd = accept(_listener, nullptr, nullptr);
        LoopbackPeer peer(fd);
        script(peer);
        ::close(fd);
    });
}

LoopbackServer::~LoopbackServer() {
    // The thread uses the listener, so it is joined before the close.
    _thread.join();
    ::close(_listener);
}

sockaddr_in LoopbackServer::address() const {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(_port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

uint16_t closedPort() {
    uint16_t port = 0;
    ::close(listenOnLoopback(port));
    return port;
}
