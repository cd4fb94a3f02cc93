/*
 * Sends bytes from the calling thread when nothing is ahead of them, and otherwise queues them for
 * the network loop.
 */
#include "pomelo/Client.h"

#include <sys/socket.h>

#include <cerrno>

void pc_client_s::sendInOrder(const uint8_t* data, size_t size) {
    if (socket >= 0 && unwritten.empty() && loopWrites == 0) {
        while (size > 0) {
            const ssize_t sent = ::send(socket, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent > 0) {
                data += sent;
                size -= static_cast<size_t>(sent);
            } else if (sent < 0 && errno == EINTR) {
                continue;
            } else {
                break;
            }
        }
        if (size == 0) {
            return;
        }
    }
    // Only the unsent tail is queued: if 60 of 100 bytes went out, 40 remain.
    unwritten.emplace_back(data, data + size);
    if (wake) {
        uv_async_send(wake);
    }
}
