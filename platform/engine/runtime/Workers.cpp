#include "engine/runtime/Workers.h"

#include "engine/base/Log.h"
#include "engine/network/TransferLibrary.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace engine {

namespace {

struct Running {
    std::string name;
    std::shared_ptr<WorkerToken> token;
    std::thread thread;
};

struct Registry {
    std::mutex mutex;
    std::condition_variable ended;
    std::map<uint64_t, Running> running;
    // Threads whose work is over but which may still be running their
    // thread-local clean-up (a TLS library frees its per-thread state there):
    // joined at the next start or stop, so none outlives the end of the game.
    std::vector<std::thread> finished;
    uint64_t lastId = 0;
};

// Never destroyed: a worker may end after the program's static objects are gone.
Registry& registry() {
    static Registry* instance = new Registry;
    return *instance;
}

void finish(uint64_t id) {
    Registry& workers = registry();
    std::lock_guard<std::mutex> lock(workers.mutex);
    auto entry = workers.running.find(id);
    workers.finished.push_back(std::move(entry->second.thread));
    workers.running.erase(entry);
    workers.ended.notify_all();
}

// Joins the threads whose work is over; each has at most its thread's own
// clean-up left, so this waits only for that.
void joinFinished() {
    Registry& workers = registry();
    std::vector<std::thread> finished;
    {
        std::lock_guard<std::mutex> lock(workers.mutex);
        finished.swap(workers.finished);
    }
    for (std::thread& thread : finished) {
        thread.join();
    }
}

} // namespace

bool Workers::start(const std::string& name, std::shared_ptr<WorkerToken> token, Work work) {
    joinFinished();
    // A worker downloads or looks up: the transfer library is set up here,
    // never by its first use on a worker thread.
    readyTransferLibrary();
    if (!token) {
        token = std::make_shared<WorkerToken>();
    }
    Registry& workers = registry();
    // The thread's own finish waits for this lock, so its entry is complete by then.
    std::lock_guard<std::mutex> lock(workers.mutex);
    const uint64_t id = ++workers.lastId;
    Running& entry = workers.running.emplace(id, Running{name, token, std::thread()}).first->second;
    try {
        entry.thread = std::thread([id, token, work = std::move(work)]() mutable {
            {
                // What the work holds goes before the worker counts as ended.
                Work job = std::move(work);
                job(*token);
            }
            finish(id);
        });
    } catch (const std::system_error& error) {
        log("Workers", "cannot start the worker \"%s\": %s", name.c_str(), error.what());
        workers.running.erase(id);
        return false;
    }
    return true;
}

std::vector<std::string> Workers::stopAll(std::chrono::milliseconds limit) {
    Registry& workers = registry();
    std::vector<std::shared_ptr<WorkerToken>> tokens;
    {
        std::lock_guard<std::mutex> lock(workers.mutex);
        for (const auto& entry : workers.running) {
            tokens.push_back(entry.second.token);
        }
    }
    // Outside the lock: a wake-up may take a moment.
    for (const auto& token : tokens) {
        token->cancel();
    }
    std::vector<std::string> left;
    {
        std::unique_lock<std::mutex> lock(workers.mutex);
        workers.ended.wait_for(lock, limit, [&workers] { return workers.running.empty(); });
        for (const auto& entry : workers.running) {
            left.push_back(entry.second.name);
        }
    }
    joinFinished();
    return left;
}

size_t Workers::running() {
    Registry& workers = registry();
    std::lock_guard<std::mutex> lock(workers.mutex);
    return workers.running.size();
}

} // namespace engine
