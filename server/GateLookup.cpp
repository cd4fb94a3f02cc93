/*
 * Downloads one small document into memory with libcurl, blocking its caller: fetchGateDocument
 * prepares a handle, libcurl passes each piece to on_resolve_gate_data_received, and that fills
 * the GateDocument which is returned at the end.
 */
#include "server/GateLookup.h"

#include "engine/network/CancellableTransfer.h"

#include <curl/curl.h>

#include <memory>

namespace slots_kelvo {

size_t on_resolve_gate_data_received(char* data, size_t size, size_t count, void* user) {
    GateDocument& document = *static_cast<GateDocument*>(user);
    const size_t bytes = size * count;
    // Tested before appending, so the piece that would pass the cap is dropped whole; a body of
    // exactly 65536 bytes is still taken.
    if (document.body.size() + bytes > kMaxGateDocumentBytes) {
        document.tooLarge = true;
        return 0;
    }
    document.body.append(data, bytes);
    return bytes;
}

GateDocument fetchGateDocument(const std::string& url, engine::WorkerToken* token) {
    GateDocument document;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        return document;
    }
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &on_resolve_gate_data_received);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &document);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, 60L);
    // libcurl's timeouts must not use signals here, as this runs on a worker thread.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, 5L);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    // An error page is not a gate document.
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    engine::performCancellable(handle, token);
    return document;
}

} // namespace slots_kelvo
