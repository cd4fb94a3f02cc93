#pragma once

#include <functional>
#include <string>

namespace slots_kelvo {

// The analytics facade. This build sends nothing to an analytics service;
// events go only to an observer, if one is set (tools and tests).
class UmengClient {
public:
    using Observer = std::function<void(const std::string& id, const std::string& label)>;

    UmengClient() = delete;

    // One analytics event `id` with its `label`.
    static void event(const std::string& id, const std::string& label) {
        if (observer()) {
            observer()(id, label);
        }
    }
    // The end-of-game report.
    static void end() {}
    // Receives every event from now on; an empty observer stops it. Engine thread only.
    static void setObserver(Observer next) { observer() = std::move(next); }

private:
    static Observer& observer() {
        static Observer current;
        return current;
    }
};

} // namespace slots_kelvo
