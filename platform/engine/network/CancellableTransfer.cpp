/*
 * Drives one easy handle through a private multi handle, so that a cancel can interrupt the wait
 * between steps. Each round checks the token, lets libcurl work, looks for an outcome and, if
 * there is none, polls until there is activity, a wake-up or the time limit.
 */
#include "engine/network/CancellableTransfer.h"

#include "engine/runtime/WorkerToken.h"

#include <memory>

namespace engine {

namespace {

constexpr int kPollMilliseconds = 1000;

// The transfer's outcome once it has ended; CURLE_AGAIN while it runs.
CURLcode outcome(CURLM* multi) {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg == CURLMSG_DONE) {
            return message->data.result;
        }
    }
    return CURLE_AGAIN;
}

} // namespace

CURLcode performCancellable(CURL* easy, WorkerToken* token) {
    if (!token) {
        return curl_easy_perform(easy);
    }
    if (token->isCancelled()) {
        return CURLE_ABORTED_BY_CALLBACK;
    }
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), &curl_multi_cleanup);
    if (!multi || curl_multi_add_handle(multi.get(), easy) != CURLM_OK) {
        return CURLE_OUT_OF_MEMORY;
    }
    CURLM* handle = multi.get();
    // A cancel before this line is caught by the check in the loop. One that comes between that
    // check and the poll makes the poll return at once.
    token->setWake([handle] { curl_multi_wakeup(handle); });
    CURLcode result = CURLE_AGAIN;
    while (result == CURLE_AGAIN) {
        int running = 0;
        if (token->isCancelled()) {
            result = CURLE_ABORTED_BY_CALLBACK;
        } else if (curl_multi_perform(handle, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
        } else if ((result = outcome(handle)) == CURLE_AGAIN) {
            if (running == 0) {
                // Ended without saying how: never the case, but no endless wait either.
                result = CURLE_RECV_ERROR;
            } else {
                curl_multi_poll(handle, nullptr, 0, kPollMilliseconds, nullptr);
            }
        }
    }
    // The wake function holds the bare multi handle, so it is dropped before `multi` cleans that
    // handle up. The easy handle stays the caller's.
    token->setWake(nullptr);
    curl_multi_remove_handle(handle, easy);
    return result;
}

} // namespace engine
