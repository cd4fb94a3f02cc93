/*
 * Checks which UmengClient calls reach the observer set by setObserver: event() does, with its id
 * and label, while the other reports do not. The fixture's observer writes what it hears into a
 * shared list, which is guarded because events may come from several threads at once.
 */
#include "app/platform/UmengClient.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using slots_kelvo::UmengClient;
using Event = std::pair<std::string, std::string>;

class UmengClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Captures the fixture, so TearDown must remove it before the fixture is destroyed.
        UmengClient::setObserver([this](const std::string& id, const std::string& label) {
            std::lock_guard<std::mutex> lock(mutex);
            heard.emplace_back(id, label);
        });
    }
    void TearDown() override { UmengClient::setObserver(nullptr); }

    std::mutex mutex;
    std::vector<Event> heard;
};

TEST_F(UmengClientTest, events_reach_the_observer_with_a_null_label_as_empty_text) {
    UmengClient::event("download_theme", "start");
    UmengClient::event(std::string("collect_coin"), std::string("3"));
    UmengClient::event("invite_friends", nullptr);
    EXPECT_EQ(heard, (std::vector<Event>{{"download_theme", "start"}, {"collect_coin", "3"}, {"invite_friends", ""}}));
}

TEST_F(UmengClientTest, the_other_reports_send_nothing) {
    UmengClient::setLogEnabled(true);
    UmengClient::startWithAppkey("key", "channel");
    UmengClient::applicationDidEnterBackground();
    UmengClient::applicationWillEnterForeground();
    UmengClient::setUserLevel("ocean");
    UmengClient::startLevel("ocean");
    UmengClient::finishLevel("ocean");
    // The two forms of pay and of bonus are separate overloads, so each is called.
    UmengClient::pay(1.99, 1, 20000.0);
    UmengClient::pay(0.99, 1, "kelvo.spell.wild", 3, 0.0);
    UmengClient::use("wild", 1, 0.0);
    UmengClient::bonus(100.0, 1);
    UmengClient::bonus("wild", 1, 0.0, 1);
    UmengClient::end();
    EXPECT_TRUE(heard.empty());
}

TEST_F(UmengClientTest, an_empty_observer_stops_the_events) {
    UmengClient::setObserver(nullptr);
    UmengClient::event("rate_us", "show");
    EXPECT_TRUE(heard.empty());
}

// The observer is changed while events arrive: each reaches the old or the new one.
TEST_F(UmengClientTest, events_from_several_threads_all_arrive_while_the_observer_changes) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 100; ++i) {
                UmengClient::event("download_theme", "success");
            }
        });
    }
    // Replaces the fixture's observer while the threads may be sending. Both write to the same
    // list under the same mutex, so the total is 4 * 100 = 400 wherever the change falls; the "!"
    // marks the new one.
    UmengClient::setObserver([this](const std::string& id, const std::string& label) {
        std::lock_guard<std::mutex> lock(mutex);
        heard.emplace_back(id + "!", label);
    });
    for (std::thread& thread : threads) {
        // After the joins no other thread writes, so the list can be read without the lock.
        thread.join();
    }
    EXPECT_EQ(heard.size(), 400u);
    UmengClient::event("download_theme", "success");
    EXPECT_EQ(heard.back(), (Event{"download_theme!", "success"}));
}

} // namespace
