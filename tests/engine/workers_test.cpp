// The game's one-off workers: the end of the game cancels every one and
// waits for them within a bound; a cancel ends a transfer to a silent server
// at once.
#include "engine/network/CancellableTransfer.h"
#include "engine/runtime/Workers.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::WorkerToken;
using engine::Workers;

// A guard far above what a cancel takes; the test fails on a wait for the
// held answer, which takes an hour.
constexpr std::chrono::milliseconds kStopLimit{10000};

LocalHttpServer::Reply heldForAnHour() {
    LocalHttpServer::Reply reply{200, {}, "late"};
    reply.delay = std::chrono::hours(1);
    return reply;
}

TEST(Workers, stopping_all_ends_transfers_to_a_silent_server_at_once) {
    LocalHttpServer server;
    server.setReply("/silent", heldForAnHour());
    std::vector<CURLcode> results(3, CURLE_OK);
    for (CURLcode& result : results) {
        ASSERT_TRUE(Workers::start("silent transfer", nullptr, [&result, url = server.url("/silent")](WorkerToken& token) {
            CURL* easy = curl_easy_init();
            curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            result = engine::performCancellable(easy, &token);
            curl_easy_cleanup(easy);
        }));
    }
    ASSERT_TRUE(server.waitForRequests(3, std::chrono::seconds(10)));

    const std::vector<std::string> left = Workers::stopAll(kStopLimit);

    EXPECT_TRUE(left.empty());
    EXPECT_EQ(Workers::running(), 0u);
    EXPECT_EQ(results, std::vector<CURLcode>(3, CURLE_ABORTED_BY_CALLBACK));
}

TEST(Workers, one_that_ignores_its_cancel_is_named_and_left_to_end_alone) {
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    auto ended = std::make_shared<std::atomic<bool>>(false);
    ASSERT_TRUE(Workers::start("stubborn", nullptr, [&, ended](WorkerToken&) {
        std::unique_lock<std::mutex> lock(mutex);
        released.wait(lock, [&] { return release; });
        *ended = true;
    }));

    const std::vector<std::string> left = Workers::stopAll(std::chrono::milliseconds(50));

    EXPECT_EQ(left, std::vector<std::string>{"stubborn"});
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    released.notify_all();
    EXPECT_TRUE(Workers::stopAll(kStopLimit).empty());
    EXPECT_TRUE(*ended);
}

// A library's per-thread state (a TLS library's, for one) is freed when the
// thread exits, after the work has returned; the end of the game must not
// overtake that clean-up.
struct ThreadCleanUp {
    std::shared_ptr<std::atomic<bool>> done;
    ~ThreadCleanUp() {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        *done = true;
    }
};

TEST(Workers, stopping_all_waits_for_each_threads_own_clean_up) {
    auto cleanedUp = std::make_shared<std::atomic<bool>>(false);
    ASSERT_TRUE(Workers::start("thread state", nullptr, [cleanedUp](WorkerToken&) {
        thread_local ThreadCleanUp state;
        state.done = cleanedUp;
    }));

    EXPECT_TRUE(Workers::stopAll(kStopLimit).empty());
    EXPECT_TRUE(*cleanedUp);
}

TEST(Workers, a_token_cancelled_before_the_transfer_starts_nothing) {
    LocalHttpServer server;
    server.setReply("/silent", heldForAnHour());
    WorkerToken token;
    token.cancel();
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, server.url("/silent").c_str());

    EXPECT_EQ(engine::performCancellable(easy, &token), CURLE_ABORTED_BY_CALLBACK);
    curl_easy_cleanup(easy);
    EXPECT_TRUE(server.requests().empty());
}

} // namespace
