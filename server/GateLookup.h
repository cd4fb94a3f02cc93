#pragma once

#include <cstddef>
#include <string>

namespace engine {
class WorkerToken;
} // namespace engine

namespace slots_kelvo {

// What one gate lookup fetched.
struct GateDocument {
    std::string body;
    // The body went past kMaxGateDocumentBytes; the transfer was cut off.
    bool tooLarge = false;
};

// A gate document is a few dozen bytes; anything near this is not one.
constexpr size_t kMaxGateDocumentBytes = 64 * 1024;

// The environment variable that holds the gate document's URL (http or
// https); the desktop program's --server sets it.
constexpr const char* kGateUrlSetting = "KELVO_GATE_URL";

// Blocking GET of the gate document at `url`, http or https only (with
// certificate checks), following no redirects: 60 s to connect, aborted when
// slower than 1 byte/s for 5 s. A failed transfer, or an HTTP error status,
// gives what arrived before, usually nothing. Runs on a worker thread; a
// cancel of `token` ends the transfer at once, with what arrived before.
GateDocument fetchGateDocument(const std::string& url, engine::WorkerToken* token = nullptr);

// The web client's write callback: appends the bytes to the GateDocument at
// `user`; taking fewer bytes than offered aborts a body past the cap.
size_t on_resolve_gate_data_received(char* data, size_t size, size_t count, void* user);

} // namespace slots_kelvo
