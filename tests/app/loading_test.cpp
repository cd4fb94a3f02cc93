// The loading screen's lobby loading over the stand-in Pomelo library: the
// weighted bar, the replies handed to the controller, the failures and the
// switch at 100 %.
#include "FixtureText.h"
#include "HeldLoadingScreen.h"
#include "ShellDialogs.h"
#include "server/FakeServerFixture.h"

#include "app/GameScene.h"
#include "app/Loading.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/storage/FileUtils.h"
#include "social/Facebook.h"
#include "social/Session.h"
#include "support/FakeGraph.h"
#include "server/SlotsKelvoResponse.h"
#include "state/Me.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Director;
using slots_kelvo::GameScene;
using slots_kelvo::Loading;
using slots_kelvo::SlotsController;
using vorn::facebook::Facebook;
using vorn::facebook::Session;

const std::string kLevelRoute = "casino.userHandler.getLevelInformation";
const std::string kConfigRoute = "casino.userHandler.getCommonConfigure";
const std::string kUserRoute = "casino.userHandler.getUserInformation";

// Runs a lobby loading against a scripted server: a test starts the loading, then serve()
// alternates between answering what the client sent and stepping one frame, while the bar is
// sampled into `progress` and each lobby opened is noted in `lobbies`. Tests change `replies` or
// the LoginCase before serving to script a failure.
class LoadingTest : public FakeServerTest {
protected:
    void SetUp() override {
        FakeServerTest::SetUp();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // The same temporary folder serves for writing and for resources, and the single empty
        // search path stands for that resource root, so no picture outside it can be found.
        files->setWritablePath(folder.path());
        files->setDefaultResourceRootPath(folder.path());
        files->setSearchPaths({""});
        // One common picture, missing: its failed load counts like a loaded one.
        std::ofstream(folder.path() + "preloadres.json") << R"({"common_image": ["missing_common.png"]})";
        dialogs = std::make_unique<ShellDialogs>();
        // Replaces the real lobby by an empty scene and notes what it was opened with: lobby value
        // -1 and no pending action give "-1 0".
        slots_kelvo::shellScreens().lobbyScene = [this](int lobbyValue, slots_kelvo::PendingAction action) {
            lobbies.push_back(std::to_string(lobbyValue) + " " + std::to_string(action));
            return GameScene::create(nullptr, lobbyValue);
        };
        http.setReply("/gate.json", LocalHttpServer::Reply{200, {}, named("").gateDocument});
        replies[kLevelRoute] = Answer{0, fixtureText("levels.json")};
        replies[kConfigRoute] = Answer{0, fixtureText("common_configure.json")};
        replies[kUserRoute] = Answer{0, fixtureText("login_user.json")};
    }
    void TearDown() override {
        // The screen goes first, while the dialogs, the controller and what the base class set up
        // still exist; the base TearDown comes last for the same reason.
        screen.release();
        dialogs.reset();
        SlotsController::destroyInstance();
        FakeServerTest::TearDown();
    }

    // The first scene with a lobby loading, as start-up makes it.
    void startLobbyLoading(slots_kelvo::SlotTheme* theme = nullptr, int lobbyValue = -1) {
        // The last argument of show() names the machine for a machine loading; null makes it a
        // lobby loading, even when `theme` says where to go afterwards.
        screen.show(theme, lobbyValue, nullptr);
        loading->loadLobby(lobbyValue, theme, slots_kelvo::PENDING_ACTION_NONE);
    }

    // Plays the servers with `login` and `replies` until `done` or a guard.
    void serve(const LoginCase& login, const std::function<bool()>& done) {
        // The guard counts real time on a clock that can't be set back. Giving up is not reported
        // here, so the expectations of the test have to notice it.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            if (library.connectPending) {
                // Login connects twice, first to the gate and then to the connector. The port of
                // the latest client tells which of the two results to report.
                library.reportConnect(library.lastClient().port == kGatePort ? login.gateConnect
                                                                             : login.connectorConnect);
            }
            // answeredRequests is an index into library.sent and moves forward only in this loop,
            // so each request is answered once, including those sent while an earlier one was
            // being answered.
            while (answeredRequests < library.sent.size()) {
                const std::string& route = library.sent[answeredRequests].route;
                auto reply = replies.find(route);
                // An entry in `replies` wins over the login case. A route that is neither listed
                // nor one of the two login routes gets the enterGame answer, so a new route needs
                // its own entry in `replies`.
                answer(reply != replies.end()            ? reply->second
                       : route == "gate.gateHandler.queryEntry"     ? login.queryEntry
                       : route == "connector.entryHandler.entry" ? login.entry
                                                                 : login.enterGame,
                       answeredRequests);
                ++answeredRequests;
            }
            // Each turn advances the game by a fixed 1/60 second, however long it really took.
            Director::getInstance()->mainLoop(1.0f / 60);
            // A value is stored when it differs from the last one, so a bar that stands still adds
            // nothing.
            if (progress.empty() || progress.back() != loading->getLobbyProgress()) {
                progress.push_back(loading->getLobbyProgress());
            }
            // Leaves a moment for other threads between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Settled means that a lobby opened, or that 121 checks in a row saw no new request and no
    // pending connection, about two seconds of game time. Any new request sets the count back to
    // 0, so a slow chain of requests isn't cut short.
    void serveUntilSettled(const LoginCase& login) {
        int quietFrames = 0;
        size_t lastSent = 0;
        serve(login, [&] {
            quietFrames = library.sent.size() == lastSent && !library.connectPending ? quietFrames + 1 : 0;
            lastSent = library.sent.size();
            return !lobbies.empty() || quietFrames > 120;
        });
        // Lets a scene switch asked for in the last frame take effect before the test looks.
        frames(3);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            Director::getInstance()->mainLoop(1.0f / 60);
        }
    }
    // Reads the first level request and ignores later ones; the result is empty when none was
    // sent.
    std::vector<int> requestedLevels() const {
        for (const auto& sent : library.sent) {
            if (sent.route == kLevelRoute) {
                // json_loads hands over a reference that json_decref gives back at scope end. What
                // json_object_get returns is borrowed from it, so the levels are copied out as
                // plain ints. A body that doesn't parse gives null, over which the loop runs zero
                // times.
                std::unique_ptr<json_t, void (*)(json_t*)> body(json_loads(sent.body.c_str(), 0, nullptr), json_decref);
                std::vector<int> levels;
                size_t i;
                json_t* level;
                json_array_foreach(json_object_get(body.get(), "requestLevels"), i, level) {
                    levels.push_back(static_cast<int>(json_integer_value(level)));
                }
                return levels;
            }
        }
        return {};
    }
    // The social id the game's login sent; "(none)" without one, "" before any login.
    std::string sentSocialId() const {
        std::string sent;
        // Runs through all requests without stopping, so after several logins the last one counts.
        for (const auto& request : library.sent) {
            if (request.route == "connector.entryHandler.entry") {
                std::unique_ptr<json_t, void (*)(json_t*)> body(json_loads(request.body.c_str(), 0, nullptr),
                                                                json_decref);
                const char* id = json_string_value(json_object_get(body.get(), "facebookId"));
                // json_string_value gives null for a missing or non-string id, and otherwise
                // points into `body`, so the text is copied before `body` goes.
                sent = id ? id : "(none)";
            }
        }
        return sent;
    }
    void expectRefusedLogin(int code, const char* dialog);
    // Counts direct children of the scene, that is, dialogs really on screen, whereas
    // dialogs->asked records the requests for them.
    int dialogsTagged(int tag) const {
        int count = 0;
        for (engine::Node* child : scene->getChildren()) {
            count += child->getTag() == tag ? 1 : 0;
        }
        return count;
    }

    // Declared first and so destroyed last, after the members that may still use files in it.
    TempFolder folder;
    std::unique_ptr<ShellDialogs> dialogs;
    std::map<std::string, Answer> replies;
    std::vector<std::string> lobbies;
    std::vector<int> progress;
    HeldLoadingScreen screen;
    // References to the screen's own pointers, so they follow each show() and release(). They have
    // to be declared after `screen`, to which they bind.
    GameScene*& scene = screen.scene;
    Loading*& loading = screen.loading;
};

// The bar is sampled once a frame, and steps that end in the same frame show
// only the last of them: what is seen must be the weighted steps in order,
// some perhaps skipped, always ending at 100.
::testing::AssertionResult showsStepsOf(const std::vector<int>& seen, const std::vector<int>& steps) {
    // `next` is the first step not yet passed. With steps 20, 50, 80, 100, seeing 20, 80, 100
    // skips 50 and passes; seeing 50, 20 fails, because the search for 20 starts at 80 and runs
    // off the end.
    size_t next = 0;
    for (int value : seen) {
        while (next < steps.size() && steps[next] != value) {
            ++next;
        }
        if (next == steps.size()) {
            return ::testing::AssertionFailure() << "progress " << value << " out of order or not a step";
        }
        // Moves past the matched step, so the same value can't match twice.
        ++next;
    }
    // The test for empty has to come first, as back() on an empty vector is undefined.
    if (seen.empty() || seen.back() != 100) {
        return ::testing::AssertionFailure() << "progress did not end at 100";
    }
    return ::testing::AssertionSuccess();
}

LoginCase levelFive() {
    LoginCase login = named("level five");
    // The 777 coins differ from the 1250000 of the player record fixture, so the coins in the
    // controller tell which reply filled it.
    login.enterGame = Answer{0, R"({"code":200,"user":{"deviceId":"dev-1","xpLevel":5,"coins":777}})"};
    return login;
}

TEST_F(LoadingTest, a_fresh_login_fills_the_controller_and_switches_to_the_lobby_once_at_100) {
    startLobbyLoading();
    serveUntilSettled(levelFive());

    // 0 isn't a step, so the bar must already have moved by the first sampled frame. The five
    // values from 55 to 75 are the parts of the login between 50 and 80.
    EXPECT_TRUE(showsStepsOf(progress, {20, 50, 55, 60, 65, 70, 75, 80, 100}));
    EXPECT_EQ(lobbies, std::vector<std::string>{"-1 0"});
    // The loading has already switched; further frames would expose a second switch.
    frames(5);
    EXPECT_EQ(lobbies.size(), 1u) << "switched twice";
    EXPECT_NE(Director::getInstance()->getRunningScene(), scene);

    SlotsController* controller = SlotsController::getInstance();
    ASSERT_NE(controller->getMe(), nullptr);
    EXPECT_EQ(controller->getMe()->coins, 777);
    // Nine levels: the player's own, 5 from the login reply, and the eight after it.
    EXPECT_EQ(requestedLevels(), (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_NE(controller->getLevelInfo(5), nullptr);
    EXPECT_NE(controller->getConfig(), nullptr);
    EXPECT_NE(controller->getThemeByTag("oz"), nullptr);
    EXPECT_TRUE(dialogs->asked.empty());
}

TEST_F(LoadingTest, coming_back_connected_asks_for_the_player_record_and_counts_the_login_whole) {
    // Logged in before the loading starts, so there is no login to follow: the bar goes from 50 to
    // 80 without the steps between.
    logIn();
    startLobbyLoading();
    serveUntilSettled(levelFive());
    EXPECT_TRUE(showsStepsOf(progress, {20, 50, 80, 100}));
    EXPECT_EQ(lobbies.size(), 1u);
    // The player record's coins, not the 777 that a second login would have brought.
    EXPECT_EQ(SlotsController::getInstance()->getMe()->coins, 1250000);
}

TEST_F(LoadingTest, a_lobby_loading_given_a_machine_ends_in_that_machines_loading) {
    // The test owns this reference until release() at the end, so the pointer can still be
    // compared after the scenes have changed.
    slots_kelvo::SlotTheme* ocean = slots_kelvo::SlotTheme::create("ocean");
    startLobbyLoading(ocean, 3);
    serveUntilSettled(levelFive());
    frames(2);
    // The next scene is a machine's loading, which isn't made through the lobbyScene hook, so
    // nothing is noted here.
    EXPECT_TRUE(lobbies.empty());
    auto* next = dynamic_cast<GameScene*>(Director::getInstance()->getRunningScene());
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, scene);
    EXPECT_EQ(next->theme, ocean);
    EXPECT_EQ(next->lobbyValue, 3);
    ocean->release();
}

TEST_F(LoadingTest, failed_replies_of_one_loading_show_one_connection_lost_dialog) {
    // The other routes keep their good replies: one failed reply is enough to hold the loading
    // below 100.
    replies[kLevelRoute] = Answer{0, R"({"code":500,"errMsg":"request failed, status error"})"};
    startLobbyLoading();
    serveUntilSettled(levelFive());
    // Several failures may ask for the dialog, so the number on screen is checked here and just
    // the first request below. Its text carries lobby value -1 and no machine.
    EXPECT_EQ(dialogsTagged(Loading::NETWORK_ERROR_DLG_TAG), 1);
    ASSERT_FALSE(dialogs->asked.empty());
    EXPECT_EQ(dialogs->asked[0], "networkError -1 none");
    EXPECT_TRUE(lobbies.empty());
    EXPECT_LT(loading->getLobbyProgress(), 100);
}

TEST_F(LoadingTest, a_failed_gate_connection_shows_the_connection_lost_dialog) {
    LoginCase login = named("gate down");
    // A connect result other than 0 is a failure; the login goes no further than the gate.
    login.gateConnect = 1;
    startLobbyLoading();
    serveUntilSettled(login);
    EXPECT_EQ(dialogsTagged(Loading::NETWORK_ERROR_DLG_TAG), 1);
    EXPECT_TRUE(lobbies.empty());
}

// A login the server refuses with `code`: its dialog opens over the loading, which waits.
void LoadingTest::expectRefusedLogin(int code, const char* dialog) {
    LoginCase login = named("refused");
    // The code is spliced into the reply: 501 gives {"code":501,"errMsg":"no"}.
    login.enterGame = Answer{0, R"({"code":)" + std::to_string(code) + R"(,"errMsg":"no"})"};
    startLobbyLoading();
    serveUntilSettled(login);
    EXPECT_EQ(dialogs->asked, std::vector<std::string>{dialog});
    // The loading layer itself and one dialog over it.
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    EXPECT_TRUE(lobbies.empty());
    // 75 is the last step before the login counts as whole at 80, so the refusal leaves the bar
    // there.
    EXPECT_EQ(progress.back(), 75);
}

TEST_F(LoadingTest, an_upgrade_code_opens_the_upgrade_prompt_that_cannot_be_closed) {
    expectRefusedLogin(501, "upgrade");
}

TEST_F(LoadingTest, a_maintenance_code_opens_the_maintenance_notice) {
    expectRefusedLogin(502, "maintain");
}

TEST_F(LoadingTest, without_an_open_social_session_the_login_carries_the_stored_social_id) {
    // Saved before the loading starts, because the login request is built during it.
    SlotsController::getInstance()->saveFacebookId("fb-9");
    startLobbyLoading();
    serveUntilSettled(levelFive());
    EXPECT_EQ(sentSocialId(), "fb-9");
    EXPECT_EQ(lobbies.size(), 1u);
}

// A session layer that reports when the test says, and a Graph stand-in.
class LoadingSocialTest : public LoadingTest {
protected:
    // Counts openings and does nothing else, so a session stays in its state until the test calls
    // updateState itself.
    class CountingSession : public vorn::facebook::SessionImpl {
    public:
        explicit CountingSession(std::shared_ptr<int> opens) : _opens(std::move(opens)) {}
        void open(bool, const std::vector<std::string>&, vorn::facebook::DefaultAudience,
                  vorn::facebook::LoginBehavior) override {
            ++*_opens;
        }
        void close() override {}
        void requestReadPermissions(const std::vector<std::string>&) override {}
        void requestPublishPermissions(const std::vector<std::string>&) override {}

    private:
        // Shared with the fixture, so the count can be read however long the session layer keeps
        // or drops this object.
        std::shared_ptr<int> _opens;
    };

    void SetUp() override {
        LoadingTest::SetUp();
        graph.plugIn();
        vorn::facebook::SessionPlatform platform;
        platform.start = [] { return true; };
        // Copies the shared pointer into the factory, which therefore doesn't depend on the
        // fixture staying alive.
        platform.createImpl = [opens = opens] { return std::make_unique<CountingSession>(opens); };
        Session::setPlatform(platform);
    }
    void TearDown() override {
        // Open Graph requests are answered first, while the facade and the sessions their
        // callbacks may use still exist. Then the facade goes before the sessions, and the
        // platform is emptied after both.
        graph.replyToAll(1);
        FakeGraph::unplug();
        Facebook::destroyInstance();
        Session::destroyAllSessions();
        Session::setPlatform({});
        LoadingTest::TearDown();
    }

    // The common resources are in: the social step has had its chance to run.
    void loadCommonResources() {
        // Stops serving at 50, where the common resources are counted. The frames after it run
        // without a server, so a login that has started stays visible as a pending connection.
        serve(levelFive(), [this] { return loading->getLobbyProgress() >= 50; });
        frames(3);
    }
    bool loggingIn() const { return client->isConnecting() || client->isConnected(); }
    // Counts the requests for the player's own record, answered or not.
    size_t playerFetches() const {
        return static_cast<size_t>(std::count_if(graph.sent().begin(), graph.sent().end(),
                                                 [](const FakeGraph::Sent& sent) { return sent.path == "me"; }));
    }

    FakeGraph graph;
    std::shared_ptr<int> opens = std::make_shared<int>(0);
};

TEST_F(LoadingSocialTest, the_social_step_waits_for_a_remembered_session_and_refreshes_its_player) {
    SlotsController::getInstance()->saveFacebookId("100");
    // The launch's order: the session layer starts, then the facade.
    Session::start();
    Facebook::getInstance()->start();
    startLobbyLoading();
    loadCommonResources();
    EXPECT_FALSE(loggingIn()) << "logged in before the platform reported the session";

    // Gives the layer a session with a stored token that is not open yet. The facade is then told
    // of the change and is expected to reopen it, which the counter shows.
    Session::initActiveSession(Session::CREATED_TOKEN_LOADED, "4242", {});
    Facebook::activeSessionChanged();
    EXPECT_EQ(*opens, 1) << "the remembered session was not reopened";
    frames(3);
    EXPECT_FALSE(loggingIn()) << "logged in while the remembered session was reopening";

    // Plays the platform's report that the reopening succeeded, which is what the social step has
    // been waiting for.
    Session::getActiveSession()->updateState(Session::OPENED, {}, nullptr);
    frames(3);
    ASSERT_EQ(playerFetches(), 2u) << "the facade's fetch of an unknown player, and the loading's refresh";
    // Both fetches are answered, since the loading's own refresh must end before the login goes
    // on.
    graph.reply(0, 0, R"({"id":"100","name":"Ann"})");
    graph.reply(1, 0, R"({"id":"100","name":"Ann"})");
    serveUntilSettled(levelFive());

    EXPECT_EQ(sentSocialId(), "100");
    EXPECT_EQ(lobbies.size(), 1u);
    EXPECT_TRUE(dialogs->asked.empty());
}

// A platform that takes the silent reopening and never reports holds the login only so long.
TEST_F(LoadingSocialTest, a_reopening_never_answered_holds_the_login_ten_seconds_then_it_goes_on) {
    SlotsController::getInstance()->saveFacebookId("100");
    Session::start();
    Facebook::getInstance()->start();
    Session::initActiveSession(Session::CREATED_TOKEN_LOADED, "4242", {});
    Facebook::activeSessionChanged();
    startLobbyLoading();
    loadCommonResources();
    // Reports progress but no end: the session is neither opened nor closed.
    Session::getActiveSession()->updateState(Session::OPENING, {}, nullptr);
    // 540 frames of 1/60 second make nine seconds, just short of the limit; the 120 that follow
    // bring it to eleven. It is game time, so the test doesn't really wait that long.
    frames(9 * 60);
    EXPECT_FALSE(loggingIn()) << "went on while the session was still opening";
    frames(2 * 60);
    serveUntilSettled(levelFive());
    EXPECT_EQ(sentSocialId(), "100") << "the loading waits for the session for ever";
    EXPECT_EQ(lobbies.size(), 1u);
}

TEST_F(LoadingSocialTest, a_session_change_under_the_player_refresh_brings_the_reconnect_prompt) {
    SlotsController::getInstance()->saveFacebookId("100");
    // The session is open before the facade starts, so one fetch is expected here, against two
    // when the session opens later.
    Session::initActiveSession(Session::OPENED, "4242", {});
    Facebook::getInstance()->start();
    startLobbyLoading();
    loadCommonResources();
    ASSERT_EQ(playerFetches(), 1u) << "the loading did not refresh the player";

    // The refresh is still unanswered when the session closes under it.
    Session::getActiveSession()->updateState(Session::CLOSED, {}, nullptr);

    EXPECT_EQ(dialogs->asked, std::vector<std::string>{"fbReconnect"});
    EXPECT_FALSE(loggingIn()) << "the prompt's answer goes on with the login, nothing else";
}

TEST_F(LoadingTest, a_disconnect_during_the_loading_freezes_it_below_100_for_good) {
    startLobbyLoading();
    // Stops with the login complete and the last step still open, so the disconnect arrives before
    // the switch.
    serve(levelFive(), [this] { return loading->getLobbyProgress() >= 80; });
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("onDisconnect");
    EXPECT_TRUE(Loading::isLoadingStopped());
    // The server goes on answering, yet the bar may not move. No lobby opens, so this ends through
    // the count of quiet frames.
    serveUntilSettled(levelFive());
    EXPECT_EQ(loading->getLobbyProgress(), 80);
    EXPECT_TRUE(lobbies.empty());
    EXPECT_EQ(Director::getInstance()->getRunningScene(), scene);
}

TEST_F(LoadingTest, leaving_the_screen_takes_away_only_its_own_listeners) {
    slots_kelvo::SlotTheme* machine = slots_kelvo::SlotTheme::create("ocean");
    // The cast gives both list entries the same type, which the braced list needs. Null runs the
    // round for a lobby loading, `machine` the one for a machine loading.
    for (slots_kelvo::SlotTheme* theme : {static_cast<slots_kelvo::SlotTheme*>(nullptr), machine}) {
        SCOPED_TRACE(theme ? "machine loading" : "lobby loading");
        screen.show(nullptr, -1, theme);
        frames(1);
        // Another screen's listeners of the events the loading screen listens to.
        std::vector<std::string> heard;
        engine::EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
        std::vector<engine::EventListenerCustom*> others;
        for (const char* event : {"connectCB", "getLevelInformationCB", "collectGiftCB"}) {
            // `event` is copied, being a pointer to a literal, but `heard` is captured by
            // reference, so these listeners must be removed before the round ends.
            others.push_back(dispatcher->addCustomEventListener(
                event, [&heard, event](engine::EventCustom*) { heard.push_back(event); }));
        }
        Director::getInstance()->replaceScene(GameScene::create(nullptr, -1));
        frames(1);
        for (const char* event : {"connectCB", "getLevelInformationCB", "collectGiftCB"}) {
            // Sent with a real response object, so a handler that reads its data has something
            // valid to read.
            dispatcher->dispatchCustomEvent(event, slots_kelvo::SlotsKelvoResponse::create());
        }
        // Each event is heard once and in order; a missing name would mean that the leaving screen
        // removed a listener that wasn't its own.
        EXPECT_EQ(heard, (std::vector<std::string>{"connectCB", "getLevelInformationCB", "collectGiftCB"}));
        for (engine::EventListenerCustom* other : others) {
            dispatcher->removeEventListener(other);
        }
    }
    machine->release();
}

} // namespace
