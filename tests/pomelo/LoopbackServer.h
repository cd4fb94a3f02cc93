#pragma once

// A one-connection Pomelo server on 127.0.0.1 for the client tests: it
// accepts the client, runs a script against it on its own thread, then
// closes.

#include "pomelo/PackageCodec.h"

#include <netinet/in.h>

#include <functional>
#include <string>
#include <thread>

class LoopbackPeer {
public:
    explicit LoopbackPeer(int fd) : _fd(fd) {}

    // The next package from the client; false on close or after timeoutMs.
    bool read(pomelo::Package& out, int timeoutMs = 3000);
    void send(const std::vector<uint8_t>& bytes);
    void sendPackage(pomelo::PackageType type, const std::string& body);
    // Reads the handshake, answers it with code 200 and the given sys
    // fields, and checks that the next package is the ack.
    void handshake(const std::string& sysJson);
    // True when the client closed its end within timeoutMs.
    bool waitForClose(int timeoutMs);

private:
    int _fd;
    pomelo::PackageReader _reader;
};

class LoopbackServer {
public:
    using Script = std::function<void(LoopbackPeer&)>;

    explicit LoopbackServer(Script script);
    ~LoopbackServer();

    sockaddr_in address() const;

private:
    int _listener;
    uint16_t _port;
    std::thread _thread;
};

// A loopback port on which nothing listens.
uint16_t closedPort();
