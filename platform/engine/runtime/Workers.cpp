#include "engine/runtime/Workers.h"

#include "engine/base/Log.h"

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
};

struct Registry {
    std::mutex mutex;
    std::condition_variable ended;
    std::map<uint64_t, Running> running;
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
    workers.running.erase(id);
    workers.ended.notify_all();
}

} // namespace

bool Workers::start(const std::string& name, std::shared_ptr<WorkerToken> token, Work work) {
    if (!token) {
        token = std::make_shared<WorkerToken>();
    }
    Registry& workers = registry();
    uint64_t id = 0;
    {
        std::lock_guard<std::mutex> lock(workers.mutex);
        id = ++workers.lastId;
        workers.running.emplace(id, Running{name, token});
    }
    try {
        std::thread([id, token, work = std::move(work)]() mutable {
            {
                // What the work holds goes before the worker counts as ended.
                Work job = std::move(work);
                job(*token);
            }
            finish(id);
        }).detach();
    } catch (const std::system_error& error) {
        log("Workers", "cannot start the worker \"%s\": %s", name.c_str(), error.what());
        finish(id);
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
    std::unique_lock<std::mutex> lock(workers.mutex);
    workers.ended.wait_for(lock, limit, [&workers] { return workers.running.empty(); });
    std::vector<std::string> left;
    for (const auto& entry : workers.running) {
        left.push_back(entry.second.name);
    }
    return left;
}

size_t Workers::running() {
    Registry& workers = registry();
    std::lock_guard<std::mutex> lock(workers.mutex);
    return workers.running.size();
}

} // namespace engine
