#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Everything one transfer needs, copied off the engine's objects so that the
// worker thread never touches a reference-counted object.
struct TransferJob {
    uint64_t id = 0;
    std::string url;
    bool post = false;
    std::vector<std::string> headers;
    std::vector<char> body;
    double connectTimeout = 0;
    double readTimeout = 0;
    size_t maxResponseSize = 0;
};

struct TransferResult {
    uint64_t id = 0;
    bool succeed = false;
    long responseCode = 0;
    std::vector<char> body;
    std::string error;
};

// Runs libcurl transfers, several at once, on a thread of its own. Knows
// nothing of the engine: each finished transfer is handed to the completion
// function, on the worker thread, in the order they finish.
class CurlTransferWorker {
public:
    typedef std::function<void(TransferResult)> Completion;

    explicit CurlTransferWorker(Completion completion);
    // Aborts the transfers still running (they are not completed) and joins
    // the thread.
    ~CurlTransferWorker();
    CurlTransferWorker(const CurlTransferWorker&) = delete;
    CurlTransferWorker& operator=(const CurlTransferWorker&) = delete;

    // Thread-safe. Starts the transfer on the worker; a transfer that cannot
    // be set up is completed at once with its error.
    void start(TransferJob job);

private:
    struct Transfer;

    void run();
    void addTransfer(std::unique_ptr<Transfer> transfer);
    void finishTransfer(Transfer* transfer, int code);
    static size_t onBodyBytes(char* data, size_t size, size_t count, void* transfer);

    Completion _completion;
    // Only the worker thread touches the multi handle and the running list
    // (curl_multi_wakeup excepted); the other threads go through _incoming.
    void* _multi = nullptr;
    std::list<std::unique_ptr<Transfer>> _running;
    std::mutex _mutex;
    std::vector<TransferJob> _incoming;
    bool _stopping = false;
    std::thread _thread;
};

} // namespace engine
