/*
 * Dispatches custom events and compares a log of labels to check in what order listeners run,
 * which ones are refused, and what adding, removing, pausing or stopping does, also while a
 * dispatch is under way. Callbacks made by the fixture's helper push their label into one shared
 * log, so an expected vector states both who was called and when. Lifetimes show through a
 * listener subclass that writes to a flag owned by the test. Such a flag tells of the dispatcher's
 * own hold only once the autorelease pool has been cleared.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::EventCustom;
using engine::EventDispatcher;
using engine::EventListenerCustom;

// A custom listener that reports its own destruction.
class TrackedListener : public EventListenerCustom {
public:
    // The new listener belongs to the current autorelease pool, so the caller holds no reference
    // of its own. `alive` must outlive the listener, because the destructor still writes through
    // it.
    static TrackedListener* create(const std::string& name, std::function<void(EventCustom*)> callback,
                                   bool* alive) {
        auto* listener = new TrackedListener(alive);
        listener->init(name, std::move(callback));
        listener->autorelease();
        return listener;
    }
    ~TrackedListener() override { *_alive = false; }

private:
    // Raising the flag here means that true stands for a listener that was really built, since the
    // tests start their flags at false.
    explicit TrackedListener(bool* alive) : _alive(alive) { *_alive = true; }
    bool* _alive;
};

class EventDispatcherTest : public ::testing::Test {
protected:
    // Adds a listener for `name` that logs `label`, then runs `also`.
    EventListenerCustom* listen(const std::string& name, const std::string& label, int priority = 1,
                                std::function<void()> also = nullptr) {
        // `label` and `also` are captured by value because the callback runs long after this call
        // has returned. The label is logged before `also` runs, so whatever a nested dispatch logs
        // comes after the label of the listener that started it.
        auto* listener = EventListenerCustom::create(name, [this, label, also](EventCustom*) {
            log.push_back(label);
            if (also) {
                also();
            }
        });
        // This is an EXPECT because the ASSERT macros return without a value and so do not compile
        // in a function that returns a pointer.
        EXPECT_TRUE(dispatcher.addEventListenerWithFixedPriority(listener, priority));
        return listener;
    }

    // Drained after the dispatcher lets go, so listener lifetimes are the dispatcher's.
    engine::AutoreleasePool pool;
    // Members are destroyed in reverse order of declaration, so this has to stay below the pool
    // for the dispatcher to go first.
    EventDispatcher dispatcher;
    std::vector<std::string> log;
};

// The listeners are added as 5, -3, 1, 1, so the log matches only if the dispatcher orders them by
// priority, and the two at 1 show that equal priorities are not swapped.
TEST_F(EventDispatcherTest, lower_priorities_run_first_and_ties_keep_the_order_added) {
    listen("e", "5", 5);
    listen("e", "-3", -3);
    listen("e", "1 first", 1);
    listen("e", "1 second", 1);
    listen("other", "not this event", 1);
    dispatcher.dispatchCustomEvent("e");
    EXPECT_EQ(log, (std::vector<std::string>{"-3", "1 first", "1 second", "5"}));
}

// The payload is compared by address, not by its value 7: the callback must receive the very
// pointer that was given to the dispatch.
TEST_F(EventDispatcherTest, a_custom_event_carries_its_name_and_user_data) {
    int data = 7;
    std::string seenName;
    void* seenData = nullptr;
    dispatcher.addCustomEventListener("win", [&](EventCustom* event) {
        seenName = event->getEventName();
        seenData = event->getUserData();
    });
    dispatcher.dispatchCustomEvent("win", &data);
    EXPECT_EQ(seenName, "win");
    EXPECT_EQ(seenData, &data);
}

TEST_F(EventDispatcherTest, refuses_incomplete_duplicate_and_zero_priority_listeners) {
    EXPECT_EQ(EventListenerCustom::create("", [](EventCustom*) {}), nullptr);
    EXPECT_EQ(EventListenerCustom::create("e", nullptr), nullptr);
    EXPECT_EQ(dispatcher.addCustomEventListener("", [](EventCustom*) {}), nullptr);
    EXPECT_FALSE(dispatcher.addEventListenerWithFixedPriority(nullptr, 1));

    // The same listener goes through all the additions below, which shows that a refusal leaves it
    // usable: after priority 0 is turned down it can still be added at 2. The attempt at 3 then
    // fails because it is already registered, even though the priority differs.
    auto* listener = EventListenerCustom::create("e", [this](EventCustom*) { log.push_back("called"); });
    EXPECT_FALSE(dispatcher.addEventListenerWithFixedPriority(listener, 0));
    EXPECT_FALSE(listener->isRegistered());
    EXPECT_TRUE(dispatcher.addEventListenerWithFixedPriority(listener, 2));
    EXPECT_FALSE(dispatcher.addEventListenerWithFixedPriority(listener, 3));
    dispatcher.dispatchCustomEvent("e");
    // A single call shows that neither refused addition left an extra entry behind.
    EXPECT_EQ(log.size(), 1u);
}

// Runs each way of removing listeners through two dispatches. The remover has priority 1 and the
// other listener 2, so the removal takes place after the first has started and before the second
// has its turn.
TEST_F(EventDispatcherTest, listeners_removed_during_a_dispatch_are_not_called_again_and_freed_after_it) {
    using Removal = std::function<void(EventDispatcher&, EventListenerCustom* self, EventListenerCustom* later)>;
    // `secondDispatch` has two uses: it is the expected log of the second dispatch and also the
    // list of listeners that must still be alive once the first has ended.
    struct Case {
        const char* name;
        Removal remove;
        std::vector<std::string> firstDispatch;
        std::vector<std::string> secondDispatch;
    };
    // When the remover takes out itself, the first dispatch still goes on to the other listener,
    // giving "remover", "later", and the second gives "later" alone. In the other three cases the
    // later listener is gone before its turn, so the first dispatch logs only "remover".
    const Case cases[] = {
        {"itself", [](EventDispatcher& d, auto* self, auto*) { d.removeEventListener(self); },
         {"remover", "later"}, {"later"}},
        {"a later one", [](EventDispatcher& d, auto*, auto* later) { d.removeEventListener(later); },
         {"remover"}, {"remover"}},
        {"all of the name", [](EventDispatcher& d, auto*, auto*) { d.removeCustomEventListeners("e"); },
         {"remover"}, {}},
        {"all", [](EventDispatcher& d, auto*, auto*) { d.removeAllEventListeners(); }, {"remover"}, {}},
    };
    for (const Case& c : cases) {
        engine::AutoreleasePool casePool;
        EventDispatcher d;
        std::vector<std::string> seen;
        bool removerAlive = false;
        bool laterAlive = false;
        // Both pointers are declared before the listeners exist because the callback captures them
        // by reference; they are filled in before the first dispatch reads them.
        EventListenerCustom* later = nullptr;
        TrackedListener* remover = nullptr;
        bool removed = false;
        remover = TrackedListener::create(
            "e",
            [&](EventCustom*) {
                seen.push_back("remover");
                // The removal must happen only once. In the "a later one" case the remover is
                // called again in the second dispatch, when `later` already points to a freed
                // listener.
                if (!removed) {
                    removed = true;
                    c.remove(d, remover, later);
                    // Still alive while its own callback runs.
                    EXPECT_TRUE(removerAlive);
                }
            },
            &removerAlive);
        later = TrackedListener::create("e", [&](EventCustom*) { seen.push_back("later"); }, &laterAlive);
        d.addEventListenerWithFixedPriority(remover, 1);
        d.addEventListenerWithFixedPriority(later, 2);
        // This drops the references left over from create(), so from here on the dispatcher alone
        // keeps the two listeners alive.
        casePool.clear();

        d.dispatchCustomEvent("e");
        EXPECT_EQ(seen, c.firstDispatch) << c.name;
        auto heardInSecond = [&](const std::string& label) {
            return std::find(c.secondDispatch.begin(), c.secondDispatch.end(), label) != c.secondDispatch.end();
        };
        // The flags are read between the two dispatches, so a removed listener has to be freed by
        // the end of the dispatch that removed it and not at the start of the next.
        EXPECT_EQ(removerAlive, heardInSecond("remover")) << c.name;
        EXPECT_EQ(laterAlive, heardInSecond("later")) << c.name;
        seen.clear();
        d.dispatchCustomEvent("e");
        EXPECT_EQ(seen, c.secondDispatch) << c.name;
    }
}

TEST_F(EventDispatcherTest, a_listener_added_during_a_dispatch_waits_for_the_next_one) {
    // At priority -10 the new listener sorts ahead of the one that adds it, yet it must not run in
    // the dispatch that is under way. The second dispatch adds another one, which waits in turn,
    // so "added" appears just once in the second log.
    listen("e", "adder", 1, [this] { listen("e", "added", -10); });
    dispatcher.dispatchCustomEvent("e");
    EXPECT_EQ(log, std::vector<std::string>{"adder"});
    log.clear();
    dispatcher.dispatchCustomEvent("e");
    EXPECT_EQ(log, (std::vector<std::string>{"added", "adder"}));
}

TEST_F(EventDispatcherTest, a_listener_removed_and_added_again_during_a_dispatch_is_called_once_after) {
    EventListenerCustom* target = listen("e", "target", 5);
    bool done = false;
    listen("e", "juggler", 1, [&] {
        if (!done) {
            done = true;
            // The fixture's pool has not been cleared, so `target` stays valid between its removal
            // and its return. Neither its old place at 5 nor its new one at -1 may be called in
            // this dispatch.
            dispatcher.removeEventListener(target);
            dispatcher.addEventListenerWithFixedPriority(target, -1);
        }
    });
    dispatcher.dispatchCustomEvent("e");
    EXPECT_EQ(log, std::vector<std::string>{"juggler"});
    log.clear();
    dispatcher.dispatchCustomEvent("e");
    EXPECT_EQ(log, (std::vector<std::string>{"target", "juggler"}));
}

TEST_F(EventDispatcherTest, nested_dispatches_see_removals_made_inside_them) {
    EventListenerCustom* outerLater = nullptr;
    listen("outer", "outer first", 1, [&] { dispatcher.dispatchCustomEvent("inner"); });
    outerLater = listen("outer", "outer later", 2);
    // The removal happens inside the inner dispatch while the outer one is still going through its
    // listeners, so the outer one must notice it before it reaches priority 2.
    listen("inner", "inner", 1, [&] { dispatcher.removeEventListener(outerLater); });
    dispatcher.dispatchCustomEvent("outer");
    EXPECT_EQ(log, (std::vector<std::string>{"outer first", "inner"}));
}

TEST_F(EventDispatcherTest, stopping_propagation_skips_the_rest) {
    // The listener is made by hand because callbacks from listen() do not pass the event on, and
    // it is needed here to stop the propagation.
    dispatcher.addEventListenerWithFixedPriority(
        EventListenerCustom::create("e",
                                    [this](EventCustom* event) {
                                        log.push_back("stopper");
                                        event->stopPropagation();
                                    }),
        1);
    listen("e", "skipped", 2);
    dispatcher.dispatchCustomEvent("e");
    EXPECT_EQ(log, std::vector<std::string>{"stopper"});
}

TEST_F(EventDispatcherTest, owners_listeners_pause_resume_and_go_together) {
    // Owners are told apart by address alone: both integers hold 0.
    int owner = 0;
    int other = 0;
    auto addOwned = [&](void* who, const std::string& label) {
        dispatcher.addEventListenerWithOwner(
            EventListenerCustom::create("e", [this, label](EventCustom*) { log.push_back(label); }), who);
    };
    // The other owner's listener sits between the two owned ones, so the log after resuming also
    // shows that a pause does not change the order.
    addOwned(&owner, "owned 1");
    addOwned(&other, "other");
    addOwned(&owner, "owned 2");

    dispatcher.pauseEventListenersForTarget(&owner);
    dispatcher.dispatchCustomEvent("e");
    EXPECT_EQ(log, std::vector<std::string>{"other"});

    log.clear();
    dispatcher.resumeEventListenersForTarget(&owner);
    dispatcher.dispatchCustomEvent("e");
    EXPECT_EQ(log, (std::vector<std::string>{"owned 1", "other", "owned 2"}));

    log.clear();
    dispatcher.removeEventListenersForTarget(&owner);
    dispatcher.dispatchCustomEvent("e");
    EXPECT_EQ(log, std::vector<std::string>{"other"});
}

TEST_F(EventDispatcherTest, a_disabled_listener_stays_but_hears_nothing) {
    EventListenerCustom* listener = listen("e", "heard");
    listener->setEnabled(false);
    dispatcher.dispatchCustomEvent("e");
    EXPECT_TRUE(log.empty());
    // Enabling is enough to be heard again; the listener is not added a second time, so it must
    // have stayed registered.
    listener->setEnabled(true);
    dispatcher.dispatchCustomEvent("e");
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(EventDispatcherTest, the_dispatcher_holds_its_listeners_until_removed) {
    bool alive = false;
    auto* listener = TrackedListener::create("e", [](EventCustom*) {}, &alive);
    dispatcher.addEventListenerWithFixedPriority(listener, 1);
    // With the creator's reference gone, the flag can stay true only through the dispatcher. No
    // dispatch is running at the removal below, so the listener is freed at once.
    pool.clear();
    EXPECT_TRUE(alive);
    dispatcher.removeEventListener(listener);
    EXPECT_FALSE(alive);
}

} // namespace
