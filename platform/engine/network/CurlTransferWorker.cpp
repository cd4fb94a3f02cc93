/*
 * Moves jobs from calling threads to one worker thread that drives them all through a single
 * libcurl multi handle. start() queues a job under the mutex and wakes the thread; run() takes the
 * queue, has addTransfer() set up each job, lets libcurl work and passes ended transfers to
 * finishTransfer(), which reports the result. The destructor joins the thread before it touches
 * the running transfers.
 */
#include "engine/network/CurlTransferWorker.h"

#include "engine/network/TransferLibrary.h"

#include <curl/curl.h>

#include <string>
#include <mutex>

namespace engine {

namespace {

constexpr long MAX_REDIRECTS = 5;
constexpr long MAX_PARALLEL_CONNECTIONS = 4;
constexpr const char* ALLOWED_PROTOCOLS = "http,https";

// Rounds to the nearest millisecond for values from zero up: 0.0016 s gives 1.6 + 0.5 = 2.1, cut
// to 2.
long milliseconds(double seconds) {
    return static_cast<long>(seconds * 1000.0 + 0.5);
}

} // namespace

// Must stay at one address while its handle lives: libcurl keeps raw pointers to this object, its
// error buffer and the job's body. The unique_ptr may move; the object does not.
struct CurlTransferWorker::Transfer {
    TransferJob job;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::vector<char> body;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The handle goes first because libcurl uses the header list without copying it. Freeing a
        // null list does nothing.
        if (easy) {
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headers);
    }
};

CurlTransferWorker::CurlTransferWorker(Completion completion) : _completion(std::move(completion)) {
    if (readyTransferLibrary()) {
        _multi = curl_multi_init();
    }
    // No thread is started in this case; the null _multi tells start() and the destructor so.
    if (!_multi) {
        return;
    }
    // Transfers beyond this number wait inside libcurl for a free connection.
    curl_multi_setopt(_multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, MAX_PARALLEL_CONNECTIONS);
    _thread = std::thread(&CurlTransferWorker::run, this);
}

CurlTransferWorker::~CurlTransferWorker() {
    if (!_multi) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    curl_multi_wakeup(_multi);
    _thread.join();
    // Each handle must leave the multi handle before clear() destroys its Transfer and cleans it
    // up.
    for (auto& transfer : _running) {
        curl_multi_remove_handle(_multi, transfer->easy);
    }
    _running.clear();
    curl_multi_cleanup(_multi);
}

void CurlTransferWorker::start(TransferJob job) {
    // With no worker thread, the completion runs on the caller's thread before start() returns.
    if (!_multi) {
        TransferResult result;
        result.id = job.id;
        result.error = "libcurl could not be set up";
        _completion(std::move(result));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _incoming.push_back(std::move(job));
    }
    // A wake-up sent while the worker is not polling ends its next poll at once, so a job queued
    // just after the swap does not wait.
    curl_multi_wakeup(_multi);
}

void CurlTransferWorker::run() {
    for (;;) {
        std::vector<TransferJob> incoming;
        {
            // Jobs are swapped out and set up with the mutex free, so start() is not held up
            // meanwhile. On a stop, jobs still in _incoming are dropped without a completion.
            std::lock_guard<std::mutex> lock(_mutex);
            if (_stopping) {
                return;
            }
            incoming.swap(_incoming);
        }
        for (auto& job : incoming) {
            auto transfer = std::make_unique<Transfer>();
            transfer->job = std::move(job);
            addTransfer(std::move(transfer));
        }
        int stillRunning = 0;
        curl_multi_perform(_multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // Read before the handle goes: the message belongs to it.
            CURLcode code = message->data.result;
            finishTransfer(transfer, code);
        }
        // Woken early by start() and by the destructor.
        curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
    }
}

void CurlTransferWorker::addTransfer(std::unique_ptr<Transfer> transfer) {
    const TransferJob& job = transfer->job;
    transfer->easy = curl_easy_init();
    CURL* easy = transfer->easy;
    if (!easy) {
        TransferResult result;
        result.id = job.id;
        result.error = "libcurl could not make a transfer";
        _completion(std::move(result));
        return;
    }
    // Lets run() get from the easy handle in libcurl's message back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, ALLOWED_PROTOCOLS);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, ALLOWED_PROTOCOLS);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Worker threads must not get SIGALRM or SIGPIPE from name look-ups and sockets.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(job.connectTimeout));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(job.readTimeout));
    // Refuses an announced length early; onBodyBytes catches the rest.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxResponseSize));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlTransferWorker::onBodyBytes);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    for (const auto& header : job.headers) {
        transfer->headers = curl_slist_append(transfer->headers, header.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    if (job.post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The size is given because the body may contain zero bytes, where libcurl would otherwise
        // end it. The bytes are not copied; the job keeps them until the transfer ends.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, job.body.data());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    CURLMcode added = curl_multi_add_handle(_multi, easy);
    // Returning destroys `transfer`, and with it the easy handle and the header list.
    if (added != CURLM_OK) {
        TransferResult result;
        result.id = job.id;
        result.error = curl_multi_strerror(added);
        _completion(std::move(result));
        return;
    }
    _running.push_back(std::move(transfer));
}

size_t CurlTransferWorker::onBodyBytes(char* data, size_t size, size_t count, void* context) {
    auto* transfer = static_cast<Transfer*>(context);
    size_t bytes = size * count;
    // Compares with the room left: at a cap of 10 with 7 bytes held, 3 more fit and 4 abort. The
    // body never exceeds the cap, so the subtraction cannot wrap.
    if (bytes > transfer->job.maxResponseSize - transfer->body.size()) {
        transfer->tooLarge = true;
        // Anything but `bytes` aborts the transfer.
        return 0;
    }
    transfer->body.insert(transfer->body.end(), data, data + bytes);
    return bytes;
}

void CurlTransferWorker::finishTransfer(Transfer* transfer, int code) {
    CURLcode result = static_cast<CURLcode>(code);
    TransferResult done;
    done.id = transfer->job.id;
    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &done.responseCode);
    // Tested first, because an abort by onBodyBytes arrives here as a plain write error. A status
    // such as 404 fails too, but keeps its body.
    if (transfer->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        done.error = "response larger than " + std::to_string(transfer->job.maxResponseSize) + " bytes";
    } else if (result != CURLE_OK) {
        done.error = transfer->errorBuffer[0] ? transfer->errorBuffer : curl_easy_strerror(result);
    } else if (done.responseCode < 200 || done.responseCode > 299) {
        done.error = "HTTP status " + std::to_string(done.responseCode);
        done.body = std::move(transfer->body);
    } else {
        done.succeed = true;
        done.body = std::move(transfer->body);
    }
    curl_multi_remove_handle(_multi, transfer->easy);
    // Destroys the Transfer, so `transfer` dangles from here on; `done` already holds what the
    // completion needs.
    _running.remove_if([transfer](const std::unique_ptr<Transfer>& running) { return running.get() == transfer; });
    _completion(std::move(done));
}

} // namespace engine
