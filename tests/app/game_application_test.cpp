// The application object: the launch sequence and the passages to the
// background and back, over the stand-in Pomelo library.
#include "ShellDialogs.h"
#include "server/FakeServerFixture.h"

#include "app/GameApplication.h"
#include "app/GameScene.h"
#include "app/GameShutdown.h"
#include "app/Loading.h"
#include "core/Utils.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/NotificationPayload.h"
#include "engine/platform/DrawingView.h"
#include "engine/runtime/BackgroundWork.h"
#include "engine/runtime/Scheduler.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "social/Dialog.h"
#include "social/Facebook.h"
#include "social/Request.h"
#include "social/Session.h"
#include "social/WebDialog.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <string>
#include <vector>

namespace {

using engine::Director;
using slots_kelvo::GameApplication;

// Each turn hands the engine a 60th of a second of game time without sleeping, so a frame count is
// also a simulated duration: 60 frames are one second to the scheduler while the real clock hardly
// moves.
void frames(int count) {
    for (int i = 0; i < count; ++i) {
        Director::getInstance()->mainLoop(1.0f / 60);
    }
}

// The application plugs the social library's Android layer in; the next test
// starts without it.
void unplugSocialLayer() {
    vorn::facebook::Facebook::destroyInstance();
    vorn::facebook::Session::destroyAllSessions();
    vorn::facebook::Session::setPlatform({});
    vorn::facebook::Request::setPlatform(nullptr);
    vorn::facebook::WebDialog::setPlatform(nullptr);
    vorn::facebook::Dialog::setPlatform({});
}

// Gives each launch a folder of its own for stored settings and resources, and a gate address on a
// closed local port, so the login that the launch starts can only fail. The launch fills
// process-wide singletons, so TearDown has to destroy them before the next test.
class GameApplicationLaunch : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setWritablePath(folder.path());
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(folder.path());
        // A relative entry set before the launch. The search path test expects it back as the last
        // one, made absolute under the folder: "engine" becomes root + "engine/".
        engine::FileUtils::getInstance()->setSearchPaths({"engine"});
        // Has to be set before the launch, which starts the login. The final 1 makes setenv
        // replace a value that the environment already holds.
        setenv("KELVO_GATE_URL", "http://127.0.0.1:1/gate.json", 1);
    }
    void TearDown() override {
        // The launch's gate lookup may still run against the closed port: a
        // worker alive at the process's end would leave its thread's state behind.
        EXPECT_TRUE(engine::stopBackgroundWork(slots_kelvo::kWorkerStopLimit).empty());
        // The workers are stopped before the objects are destroyed. The check on them is an
        // EXPECT, not an ASSERT, so the rest of the cleanup runs even when a worker fails to stop
        // in time.
        slots_kelvo::SlotsKelvoClient::destroyInstance();
        engine::SimpleAudioEngine::end();
        Director::destroyInstance();
        engine::UserDefault::destroyInstance();
        unplugSocialLayer();
        unsetenv("KELVO_GATE_URL");
    }
    // Every test runs on a new fixture object, hence in a new folder. It is destroyed after
    // TearDown, so it still exists while the stored settings are being closed.
    TempFolder folder;
};

// This program has no Java VM: the phone's social layer is plugged in but
// cannot reach its Java side, and the game goes on without a session.
TEST_F(GameApplicationLaunch, without_a_java_vm_the_launch_says_why_there_is_no_session_and_goes_on) {
    ::testing::internal::CaptureStderr();
    GameApplication application;
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    // The frames run before the capture is read, so messages written just after the launch returns
    // are in the log as well.
    frames(3);
    const std::string log = ::testing::internal::GetCapturedStderr();

    EXPECT_NE(log.find("[Session] the platform session layer could not be asked to start: there is no session"),
              std::string::npos)
        << log;
    EXPECT_EQ(vorn::facebook::Session::getActiveSession(), nullptr);
    EXPECT_FALSE(vorn::facebook::Facebook::isSessionSettling()) << "the loading would wait for a session for ever";
}

TEST_F(GameApplicationLaunch, the_common_search_paths_go_in_front_with_common_image_first) {
    GameApplication application;
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    const std::string root = folder.path();
    // Comparing the whole list checks the order and also that nothing else was added. Order
    // matters because common/ contains the four folders listed before it.
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(),
              (std::vector<std::string>{root + "common/image/", root + "common/music/", root + "common/effect/",
                                        root + "common/fonts/", root + "common/", root + "engine/"}));
}

TEST_F(GameApplicationLaunch, the_first_scene_is_a_base_scene_loading_the_first_lobby) {
    GameApplication application;
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    frames(1);
    auto* scene = dynamic_cast<slots_kelvo::GameScene*>(Director::getInstance()->getRunningScene());
    // The cast gives null for a scene of another type, and the ASSERT then ends the test before
    // the pointer is used.
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->lobbyValue, -1);
    EXPECT_EQ(scene->theme, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* loading = dynamic_cast<slots_kelvo::Loading*>(scene->getChildren().at(0));
    ASSERT_NE(loading, nullptr);
    // A lower bound, because the progress may already have moved on during the frame.
    EXPECT_GE(loading->getLobbyProgress(), 20);
    EXPECT_EQ(Director::getInstance()->getWinSize().height, 1080);

    // The login has started against a closed port: let its lookup end before the engine goes.
    bool ended = false;
    // The listener writes to a local variable, so the frames that can raise the event have to run
    // inside this test body.
    Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "connectCB", [&ended](engine::EventCustom*) { ended = true; });
    // The lookup runs on a worker in real time, which simulated frames do not give it, hence the
    // sleep. The loop gives up after 5000 rounds, at least five seconds.
    for (int i = 0; i < 5000 && !ended; ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(ended);
}

TEST_F(GameApplicationLaunch, a_launch_without_a_drawing_view_makes_one_and_keeps_a_view_it_finds) {
    {
        // The inner block ends this application before the Director it launched on is destroyed.
        GameApplication application;
        ASSERT_TRUE(application.applicationDidFinishLaunching());
        const engine::DrawingView* view = Director::getInstance()->getDrawingView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getTitle(), "My Game");
        EXPECT_EQ(view->getFrameSize(), engine::Size(1280, 720));
    }
    // Drops the view that the first launch made, so the second launch can find only the one the
    // test puts in.
    Director::destroyInstance();
    auto surface = std::make_unique<engine::DrawingView>("");
    // Ownership moves to the Director on the next line. The plain pointer is kept to compare
    // identity later and holds only as long as the Director keeps the view.
    engine::DrawingView* made = surface.get();
    Director::getInstance()->setDrawingView(std::move(surface));
    made->setFrameSize(1000, 600);
    GameApplication application;
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    EXPECT_EQ(Director::getInstance()->getDrawingView(), made);
    EXPECT_EQ(made->getFrameSize(), engine::Size(1000, 600));
    // The design height fills the view; the width follows its shape.
    EXPECT_NEAR(Director::getInstance()->getWinSize().width, 1800, 0.01);
    EXPECT_EQ(Director::getInstance()->getWinSize().height, 1080);
}

TEST_F(GameApplicationLaunch, the_stored_sound_switches_set_the_volumes_they_turn_off) {
    // All four combinations, so a switch that turned off the other one's volume would show up.
    const struct {
        bool music;
        bool sound;
        float musicVolume;
        float effectsVolume;
    } cases[] = {{true, true, 1, 1}, {false, true, 0, 1}, {true, false, 1, 0}, {false, false, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("music ") + (c.music ? "on" : "off") + ", sound " + (c.sound ? "on" : "off"));
        // Stored before the application exists, because the launch reads the switches. Each case
        // writes both keys, so nothing is left over from the previous one.
        engine::UserDefault::getInstance()->setBoolForKey("music", c.music);
        engine::UserDefault::getInstance()->setBoolForKey("sound", c.sound);
        {
            GameApplication application;
            ASSERT_TRUE(application.applicationDidFinishLaunching());
            EXPECT_EQ(engine::SimpleAudioEngine::getInstance()->getBackgroundMusicVolume(), c.musicVolume);
            EXPECT_EQ(engine::SimpleAudioEngine::getInstance()->getEffectsVolume(), c.effectsVolume);
        }
        // Without a fresh engine a volume of 0 could carry over: the music turned off in the
        // second case would still be off in the third, which expects 1.
        engine::SimpleAudioEngine::end();
        Director::destroyInstance();
    }
}

// What the application raises on a return, over a client whose connection
// the test moves between states.
class GameApplicationLifecycle : public FakeServerTest {
protected:
    void SetUp() override {
        FakeServerTest::SetUp();
        observer = engine::Node::create();
        // Held until TearDown, which first removes the registrations and then releases the node,
        // so the notification center is never left with an observer that is gone.
        observer->retain();
        // Both events are written to one list, which keeps their order for the test that compares
        // it. The name is captured as a pointer to a string literal, which outlives the listener.
        for (const char* name : {"onDisconnect", "onKick"}) {
            Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                name, [this, name](engine::EventCustom*) { raised.push_back(name); });
        }
        engine::NotificationCenter::getInstance()->addObserver(
            observer, [this](const engine::NotificationPayload& payload) { resumes.push_back(payload.asInt()); },
            "MSG_APP_RESUME");
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(observer);
        observer->release();
        FakeServerTest::TearDown();
        unplugSocialLayer();
    }

    // A login left at its gate connection, not yet answered.
    void startConnecting() {
        http.setReply("/gate.json", LocalHttpServer::Reply{200, {}, named("").gateDocument});
        client->connect();
        runFramesUntil([this] { return library.connectPending; });
        // An ASSERT in a helper returns only from the helper, so the calling test goes on after a
        // failure here.
        ASSERT_TRUE(client->isConnecting());
    }
    // The network goes on while the game is away: the test moves it with frames of its own.
    void whileAway(const std::function<void()>& change) {
        // Turns the loop on directly instead of through the application, so the return code does
        // not run: no resume is posted and no disconnect check is started. Stopping it afterwards
        // puts back the background state that the real return expects.
        Director::getInstance()->startAnimation();
        change();
        Director::getInstance()->stopAnimation();
    }
    static bool runFramesUntil(const std::function<bool()>& done) {
        // Sleeping lets the server and worker threads get on. Each turn also advances game time,
        // so a full wait of 2000 turns is about 33 simulated seconds, and timers that fall due in
        // that span will fire.
        for (int i = 0; i < 2000 && !done(); ++i) {
            Director::getInstance()->mainLoop(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    GameApplication application;
    engine::Ref* observer = nullptr;
    std::vector<std::string> raised;
    std::vector<int> resumes;
};

enum class Link { UP, CONNECTING, DOWN };

const char* nameOf(Link link) {
    return link == Link::UP ? "up" : link == Link::CONNECTING ? "connecting" : "down";
}

TEST_F(GameApplicationLifecycle, a_second_after_a_return_it_raises_on_disconnect_only_for_a_link_lost_meanwhile) {
    // The event is due only when the link was up or connecting at the pause and is down now. A
    // link that was already down had nothing to lose, even if a login has begun since.
    const struct {
        Link atPause;
        Link now;
        bool raised;
    } cases[] = {
        {Link::UP, Link::UP, false},           {Link::UP, Link::DOWN, true},
        {Link::CONNECTING, Link::CONNECTING, false}, {Link::CONNECTING, Link::DOWN, true},
        {Link::DOWN, Link::DOWN, false},       {Link::DOWN, Link::CONNECTING, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("at pause ") + nameOf(c.atPause) + ", now " + nameOf(c.now));
        // Cleared before the test's own disconnect, so an event raised by that would be noticed
        // too.
        raised.clear();
        client->disconnect();
        frames(2);
        ended = false;
        if (c.atPause == Link::UP) {
            logIn();
        } else if (c.atPause == Link::CONNECTING) {
            startConnecting();
        }
        application.applicationDidEnterBackground();
        if (c.now != c.atPause) {
            whileAway([&] {
                if (c.now == Link::DOWN) {
                    client->disconnect();
                } else {
                    startConnecting();
                }
            });
        }
        application.applicationWillEnterForeground();
        // 55 frames are about 0.92 seconds, still short of the check. The ten that follow bring
        // the total to 65, about 1.08 seconds, just past it.
        frames(55);
        EXPECT_TRUE(raised.empty()) << "raised before the second was over";
        frames(10);
        EXPECT_EQ(raised, c.raised ? std::vector<std::string>{"onDisconnect"} : std::vector<std::string>{});
        // startConnecting waits for this flag. Left set, it would end the wait of the next case
        // before its own connection was opened.
        library.connectPending = false;
    }
}

TEST_F(GameApplicationLifecycle, the_disconnect_check_comes_before_the_pushes_held_in_the_background) {
    logIn();
    application.applicationDidEnterBackground();
    EXPECT_TRUE(application.connectedAtPause);
    whileAway([this] {
        library.push("onKick", R"({"reason":"elsewhere"})");
        // The frames let the push arrive while the game is away. It must be held and not raised,
        // which the empty list below confirms.
        frames(3);
    });
    EXPECT_TRUE(raised.empty()) << "a push was announced in the background";
    application.applicationWillEnterForeground();
    // Just over a second, enough for the delayed check. The kick must still be listed second,
    // although it came in before the return.
    frames(65);
    EXPECT_EQ(raised, (std::vector<std::string>{"onDisconnect", "onKick"}));
}

TEST_F(GameApplicationLifecycle, the_time_away_is_posted_at_once_and_never_negative) {
    const struct {
        const char* name;
        int awayMs;
        int atLeast;
        int below;
    } cases[] = {{"two and a half seconds", 2500, 2500, 2600}, {"a clock that went back", -1000, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resumes.clear();
        application.applicationDidEnterBackground();
        // Moves the recorded pause time instead of waiting. With 2500 the pause lies two and a
        // half seconds back, and the limit of 2600 leaves 100 ms for the test's own run time. With
        // -1000 it lies a second ahead, so the difference is negative and has to come out as
        // exactly 0.
        application.backgroundTime = slots_kelvo::Utils::nowInMilli() - c.awayMs;
        application.applicationWillEnterForeground();
        // Checked without running a frame, so the post has to happen inside the call itself.
        ASSERT_EQ(resumes.size(), 1u);
        EXPECT_GE(resumes[0], c.atLeast);
        EXPECT_LT(resumes[0], c.below);
    }
}

TEST_F(GameApplicationLifecycle, nothing_scheduled_runs_while_the_game_is_in_the_background) {
    int calls = 0;
    // With no delay this would run in the next frame if the loop were working.
    Director::getInstance()->getScheduler()->scheduleOnce([&calls](float) { ++calls; }, this, 0, "probe");
    application.applicationDidEnterBackground();
    frames(10);
    EXPECT_EQ(calls, 0);
    application.applicationWillEnterForeground();
    // The call is kept through the pause, not dropped, and runs once.
    frames(2);
    EXPECT_EQ(calls, 1);
}

} // namespace
