/*
 * Exercises NotificationCenter through its shared instance: which payload kinds reach a handler,
 * the order observers run in, and when a change made during a post takes effect. Tests register
 * handlers for a name on two reference-counted observers, post, then check the payloads kept by
 * Observer::onNotice or the strings that lambdas append to a shared log. The fixture destroys the
 * center before it releases the observers, so it does not outlive its targets.
 */
#include "engine/base/Ref.h"
#include "engine/events/NotificationCenter.h"

#include <gtest/gtest.h>

#include <climits>

#include <string>
#include <vector>

namespace {

using engine::NotificationCenter;
using engine::NotificationPayload;

class Observer : public engine::Ref {
public:
    // Stores a copy, so a test can look at the payload after the post is over; the copy of an
    // object payload holds its own reference to that object.
    void onNotice(const NotificationPayload& payload) { received.push_back(payload); }
    std::vector<NotificationPayload> received;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    ~NotificationCenterTest() override {
        NotificationCenter::destroyInstance();
        a->release();
        b->release();
    }

    NotificationCenter* center = NotificationCenter::getInstance();
    Observer* a = new Observer();
    Observer* b = new Observer();
    std::vector<std::string> log;
};

TEST_F(NotificationCenterTest, each_payload_kind_arrives_as_itself) {
    auto* object = new Observer();
    center->addObserver(a, &Observer::onNotice, "n");
    center->postNotification("n");
    center->postNotification("n", 1);
    center->postNotification("n", object);
    center->postNotification("n", std::string("hello"));
    // A null object pointer is expected to arrive as an empty payload, the same as a post without
    // a value.
    center->postNotification("n", static_cast<engine::Ref*>(nullptr));

    ASSERT_EQ(a->received.size(), 5u);
    struct Expect {
        bool empty, isInt, isObject, isText;
    };
    const Expect kinds[] = {{true, false, false, false},
                            {false, true, false, false},
                            {false, false, true, false},
                            {false, false, false, true},
                            {true, false, false, false}};
    for (size_t i = 0; i < 5; ++i) {
        const NotificationPayload& payload = a->received[i];
        EXPECT_EQ(payload.isEmpty(), kinds[i].empty) << i;
        EXPECT_EQ(payload.isInt(), kinds[i].isInt) << i;
        EXPECT_EQ(payload.isObject(), kinds[i].isObject) << i;
        EXPECT_EQ(payload.isText(), kinds[i].isText) << i;
    }
    EXPECT_EQ(a->received[1].asInt(), 1);
    EXPECT_EQ(a->received[1].asObject(), nullptr);
    EXPECT_EQ(a->received[2].asObject(), object);
    EXPECT_EQ(a->received[2].asInt(), 0);
    EXPECT_EQ(a->received[3].asText(), "hello");
    EXPECT_EQ(a->received[0].asText(), "");

    // The kept payload still holds the object.
    EXPECT_EQ(object->getReferenceCount(), 2u);
    // Destroys the stored copies: the count drops from 2, the test's own plus the copy in
    // received[2], to 1.
    a->received.clear();
    EXPECT_EQ(object->getReferenceCount(), 1u);
    object->release();
}

TEST_F(NotificationCenterTest, an_integer_arrives_whole_in_64_bits_and_stops_at_the_ends_of_int) {
    center->addObserver(a, &Observer::onNotice, "n");
    // 8589934592 is 2 to the power 33: asLongLong() returns it whole, while asInt() stops at
    // INT_MAX, where a plain cut to 32 bits would give 0. INT_MAX itself and -42 fit and come
    // through unchanged.
    const struct {
        long long posted;
        int asInt;
    } cases[] = {
        {8589934592LL, INT_MAX},
        {-8589934592LL, INT_MIN},
        {2147483647LL, INT_MAX},
        {-42, -42},
    };
    for (const auto& c : cases) {
        center->postNotification("n", c.posted);
    }
    ASSERT_EQ(a->received.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(a->received[i].isInt()) << i;
        EXPECT_EQ(a->received[i].asLongLong(), cases[i].posted) << i;
        EXPECT_EQ(a->received[i].asInt(), cases[i].asInt) << i;
    }
}

TEST_F(NotificationCenterTest, the_posted_object_survives_its_last_release_inside_a_handler) {
    auto* object = new Observer();
    int countInHandler = 0;
    center->addObserver(
        a,
        [&](const NotificationPayload& payload) {
            // Gives up the reference from new. The post holds one of its own, so the count goes 1,
            // 2, then 1 here; b still gets an object, and the test must not release it again.
            payload.asObject()->release();
            countInHandler = static_cast<int>(payload.asObject()->getReferenceCount());
        },
        "n");
    center->addObserver(
        b, [&](const NotificationPayload& payload) { log.push_back(payload.isObject() ? "object" : "?"); }, "n");
    center->postNotification("n", object);
    EXPECT_EQ(countInHandler, 1);
    EXPECT_EQ(log, std::vector<std::string>{"object"});
}

TEST_F(NotificationCenterTest, observers_run_in_order_added_and_a_target_observes_a_name_once) {
    center->addObserver(b, [&](const NotificationPayload&) { log.push_back("b"); }, "n");
    // Replaced by the next call, which has the same target and name, so "a old" is never logged;
    // the entry for "m" stays separate.
    center->addObserver(a, [&](const NotificationPayload&) { log.push_back("a old"); }, "n");
    center->addObserver(a, [&](const NotificationPayload&) { log.push_back("a"); }, "n");
    center->addObserver(a, [&](const NotificationPayload&) { log.push_back("a other name"); }, "m");
    center->postNotification("n");
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
}

TEST_F(NotificationCenterTest, an_observer_removing_itself_during_a_post_is_not_called_again) {
    center->addObserver(
        a,
        [&](const NotificationPayload&) {
            log.push_back("a");
            // The removal does not disturb the observers after it: the first post logs a and b,
            // the second only b.
            center->removeObserver(a, "n");
        },
        "n");
    center->addObserver(b, [&](const NotificationPayload&) { log.push_back("b"); }, "n");
    center->postNotification("n");
    center->postNotification("n");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(NotificationCenterTest, removals_and_additions_during_a_post_follow_the_event_rules) {
    center->addObserver(
        a,
        [&](const NotificationPayload&) {
            log.push_back("a");
            // Takes effect at once: b is next in line but is skipped in this same post.
            center->removeAllObservers(b);
            // Replaces the running handler for later posts only, so onNotice misses payload 3 and
            // gets 4.
            center->addObserver(a, &Observer::onNotice, "n");
        },
        "n");
    center->addObserver(b, [&](const NotificationPayload&) { log.push_back("b"); }, "n");
    center->postNotification("n", 3);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    EXPECT_TRUE(a->received.empty());
    center->postNotification("n", 4);
    ASSERT_EQ(a->received.size(), 1u);
    EXPECT_EQ(a->received[0].asInt(), 4);
}

TEST_F(NotificationCenterTest, remove_all_observers_counts_what_it_removed) {
    center->addObserver(a, &Observer::onNotice, "n");
    center->addObserver(a, &Observer::onNotice, "m");
    center->addObserver(b, &Observer::onNotice, "n");
    // Counts registrations, not targets: a has one under each of two names, and b's entry under
    // "n" is left alone.
    EXPECT_EQ(center->removeAllObservers(a), 2);
    EXPECT_EQ(center->removeAllObservers(a), 0);
    center->postNotification("n");
    center->postNotification("m");
    EXPECT_TRUE(a->received.empty());
    EXPECT_EQ(b->received.size(), 1u);
}

TEST_F(NotificationCenterTest, observers_without_target_handler_or_name_are_refused) {
    center->addObserver(nullptr, [&](const NotificationPayload&) { log.push_back("x"); }, "n");
    center->addObserver(a, NotificationCenter::Handler(), "n");
    center->addObserver(a, [&](const NotificationPayload&) { log.push_back("x"); }, "");
    center->postNotification("n");
    center->postNotification("");
    EXPECT_TRUE(log.empty());
    // A result of 0 shows that the refused calls stored nothing for a, not just that no handler
    // ran.
    EXPECT_EQ(center->removeAllObservers(a), 0);
}

} // namespace
