// Pushes, their hold in the background and the replay, over the stand-in library.
#include "FakeServerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives server pushes through the client by hand and checks which game events come out, and in
// which order. SetUp puts listeners on the dispatcher that append a line to heard, and the tests
// compare that list with what they expect. A push put into the library is worked off while frames
// run; after onAppPause it is held until onAppResume replays it, unless a new login discards it
// first.
class ClientPushesTest : public FakeServerTest {
protected:
    void SetUp() override {
        FakeServerTest::SetUp();
        for (const char* name : {"onDisconnect", "onKick", "onBalanceRoom"}) {
            engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                name, [this, name](engine::EventCustom* event) {
                    auto* response = static_cast<SlotsKelvoResponse*>(event->getUserData());
                    // A body without a rank reads as 0, so a kick with only a reason is recorded
                    // as "onKick 0".
                    heard.push_back(std::string(name) + " " +
                                    (response ? std::to_string(response->result["rank"].asInt()) : "null"));
                    if (onHeard) {
                        onHeard();
                    }
                });
        }
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Director::getInstance()->mainLoop(1.0f / 60);
        }
    }
    std::vector<std::string> heard;
    std::function<void()> onHeard;
};

TEST_F(ClientPushesTest, pushes_in_the_background_are_held_and_replayed_in_order) {
    logIn();
    client->registerBalanceRoomListener();
    client->onAppPause();
    // A repeated pause must still need only one resume and must not store the pushes twice.
    client->onAppPause();
    library.push("onBalanceRoom", R"({"rank":2,"prize":100})");
    library.push("onKick", R"({"reason":"elsewhere"})");
    frames(4);
    EXPECT_TRUE(heard.empty());
    // The kick closed the connection when it came, its listeners first.
    EXPECT_FALSE(client->isConnected());
    EXPECT_EQ(library.calls, (std::vector<std::string>{"listen onBalanceRoom", "unlisten disconnect",
                                                       "unlisten onKick", "disconnect 4002"}));
    client->onAppResume();
    EXPECT_EQ(heard, (std::vector<std::string>{"onBalanceRoom 2", "onKick 0"}));
    // The first resume used up the held list, so another one adds nothing.
    client->onAppResume();
    frames(2);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(ClientPushesTest, a_replayed_listener_may_touch_the_held_list) {
    logIn();
    client->registerBalanceRoomListener();
    client->onAppPause();
    library.push("onBalanceRoom", R"({"rank":1})");
    library.push("onBalanceRoom", R"({"rank":3})");
    frames(3);
    // Clearing from inside the first listener must not cut the replay short: rank 3 is still
    // heard.
    onHeard = [this] { client->clearPendingSlotsKelvoResponse(); };
    client->onAppResume();
    EXPECT_EQ(heard, (std::vector<std::string>{"onBalanceRoom 1", "onBalanceRoom 3"}));
}

TEST_F(ClientPushesTest, a_new_login_discards_what_was_held) {
    logIn();
    client->onAppPause();
    library.lastClient().state = PC_ST_CLOSED;
    library.push(PC_EVENT_DISCONNECT, nullptr);
    frames(2);
    EXPECT_FALSE(client->isConnected());
    ended = false;
    logIn();
    client->onAppResume();
    EXPECT_TRUE(heard.empty());
}

TEST_F(ClientPushesTest, lost_connection_is_announced_once_and_balance_room_needs_a_connection) {
    client->registerBalanceRoomListener();
    // Registering before the login asks nothing of the library.
    EXPECT_TRUE(library.calls.empty());
    logIn();
    library.lastClient().state = PC_ST_CLOSED;
    library.push(PC_EVENT_DISCONNECT, nullptr);
    // The second push for the same loss must raise nothing.
    library.push(PC_EVENT_DISCONNECT, nullptr);
    frames(3);
    EXPECT_EQ(heard, std::vector<std::string>{"onDisconnect null"});
}

} // namespace
