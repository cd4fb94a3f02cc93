#include "app/platform/UmengClient.h"

#include <mutex>
#include <utility>

namespace slots_kelvo {

namespace {

struct ObserverSlot {
    std::mutex mutex;
    UmengClient::Observer observer;
};

// Made on first use, so an event raised during static initialisation finds it.
ObserverSlot& slot() {
    static ObserverSlot instance;
    return instance;
}

// A copy, so that the observer runs without the lock.
UmengClient::Observer observer() {
    std::lock_guard<std::mutex> lock(slot().mutex);
    return slot().observer;
}

} // namespace

void UmengClient::event(const char* id, const char* label) {
    event(std::string(id ? id : ""), std::string(label ? label : ""));
}

void UmengClient::event(const std::string& id, const std::string& label) {
    if (const Observer current = observer()) {
        current(id, label);
    }
}

void UmengClient::setObserver(Observer next) {
    std::lock_guard<std::mutex> lock(slot().mutex);
    slot().observer = std::move(next);
}

} // namespace slots_kelvo
