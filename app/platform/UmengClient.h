#pragma once

#include <functional>
#include <string>

namespace slots_kelvo {

// The analytics facade the screens report to. This build has no analytics
// service behind it: every operation does nothing, except that events go to
// an observer when one is set (tools and tests). Callable from any thread.
class UmengClient {
public:
    using Observer = std::function<void(const std::string& id, const std::string& label)>;

    UmengClient() = delete;

    static void setLogEnabled(bool) {}
    static void startWithAppkey(const char* /*appKey*/, const char* /*channel*/) {}
    static void applicationDidEnterBackground() {}
    static void applicationWillEnterForeground() {}
    // The end-of-game report.
    static void end() {}

    // One analytics event `id` with its `label`; a null label reaches the observer as "".
    static void event(const char* id, const char* label);
    static void event(const std::string& id, const std::string& label);

    static void setUserLevel(const char* /*level*/) {}
    static void startLevel(const char* /*level*/) {}
    static void finishLevel(const char* /*level*/) {}
    // A purchase of coins: its price, where it came from, the coins.
    static void pay(double /*price*/, int /*source*/, double /*coins*/) {}
    // A purchase of anything else: price, source, item, count, unit price.
    static void pay(double /*price*/, int /*source*/, const char* /*item*/, int /*count*/, double /*unitPrice*/) {}
    static void use(const char* /*item*/, int /*count*/, double /*price*/) {}
    static void bonus(double /*coins*/, int /*source*/) {}
    static void bonus(const char* /*item*/, int /*count*/, double /*price*/, int /*source*/) {}

    // Receives every event from now on, on the thread that raised it; an
    // empty observer stops it. The observer is called without any lock held.
    static void setObserver(Observer next);
};

} // namespace slots_kelvo
