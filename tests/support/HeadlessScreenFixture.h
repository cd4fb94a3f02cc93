#pragma once

// A screen of the game on a headless engine at 1920 x 1080, driven frame by
// frame: a writable folder of the test's own, no sound, the controller's
// catalogue and player from tests/fixtures, the game-server client logged
// in through the stand-in Pomelo library of the server tests (the test
// answers chosen routes as the server), the social library's sessions and
// Graph requests held by fakes, and every picture a sprite frame of a known
// size. What the screen asks of the servers goes into one trace, in order.
// A subclass's SetUp calls the steps it needs; its TearDown ends with
// tearDownScreen().

#include "app/platform/FreeCoinClient.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/NotificationCenter.h"
#include "engine/network/HttpClient.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "server/FakeServerFixture.h"
#include "social/Facebook.h"
#include "social/Session.h"
#include "state/FixtureJson.h"
#include "state/Me.h"
#include "state/SlotsController.h"
#include "support/FakeGraph.h"
#include "support/InputDriver.h"
#include "support/RecordingSession.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A picture a screen names and the size of its sprite frame.
struct Picture {
    const char* name;
    engine::Size size;
};

// A notification observer that belongs to nothing else.
struct Watcher : engine::Ref {};

class HeadlessScreenFixture : public ::testing::Test {
public:
    // --- Setting up -----------------------------------------------------------

    // The engine at the design size with no sound, its storage in the
    // test's folder and an empty picture sheet named `sheetName`. A test may
    // start over within itself (TearDown, SetUp): what an earlier start
    // wrote down goes.
    void startEngine(const char* sheetName) {
        trace.clear();
        answers.clear();
        graph = FakeGraph();
        recorded = graphRecorded = 0;
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(folder.path());
        controller = slots_kelvo::SlotsController::getInstance();
        engine::Director::getInstance()->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FIXED_HEIGHT);
        engine::SimpleAudioEngine::getInstance()->useBackend(nullptr);
        sheet = engine::Texture2D::create(sheetName, engine::Size(4096, 4096));
    }
    // A picture of that name and size, as a sprite frame of the sheet.
    void addPicture(const std::string& name, const engine::Size& size) {
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(sheet, engine::Rect(engine::Vec2::ZERO, size)), name);
    }
    // The fixture's common configuration with `changes` applied over it.
    void useCatalogue(const slots_kelvo::ValueMap& changes) {
        slots_kelvo::ValueMap config = fixture_json::load("common_configure.json")["commonConfigure"].asValueMap();
        for (const auto& [key, value] : changes) {
            config[key] = value;
        }
        controller->parseCommonConfig(config);
    }
    // The level table of the one row `level`, and the fixture's player.
    void usePlayer(const slots_kelvo::ValueMap& level) {
        controller->parseLevelInfo(slots_kelvo::ValueVector{slots_kelvo::Value(level)}, true);
        controller->parseMe(fixture_json::load("login_user.json")["user"].asValueMap());
    }
    slots_kelvo::Me* me() { return controller->getMe(); }
    // The game-server client, new, logged in through the stand-ins; the
    // library's calls and requests so far are forgotten.
    void logIn() {
        // A test started over: the requests of the client it destroyed went
        // with it and must not be answered.
        library.sent.clear();
        client = slots_kelvo::SlotsKelvoClient::getInstance();
        ASSERT_TRUE(logInThroughStandIns(library, http, client));
        library.calls.clear();
    }
    // The social library's session calls written into the trace, its Graph
    // requests held by `graph`.
    void holdSocialRequests() {
        vorn::facebook::Session::setPlatform({nullptr, [this] { return std::make_unique<RecordingSession>(&trace); }});
        graph.plugIn();
    }

    // Ends what startEngine() and the other steps began, singletons last.
    void tearDownScreen() {
        slots_kelvo::FreeCoinClient::setAdsPositionLists(nullptr);
        slots_kelvo::FreeCoinClient::destroyInstance();
        engine::NotificationCenter::getInstance()->removeAllObservers(&watcher);
        FakeGraph::unplug();
        vorn::facebook::Session::setPlatform({});
        vorn::facebook::Session::destroyAllSessions();
        vorn::facebook::Facebook::destroyInstance();
        SlotsKelvoClient::destroyInstance();
        unsetenv("KELVO_GATE_URL");
        // Downloads still running end before the scheduler they report to.
        engine::HttpClient::destroyInstance();
        engine::Director::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::SimpleAudioEngine::end();
        engine::NotificationCenter::destroyInstance();
        slots_kelvo::SlotsController::destroyInstance();
        engine::UserDefault::destroyInstance();
    }

    // --- Running ----------------------------------------------------------------

    // Runs frames of 1/60 s (or `dt`); after each, pump().
    void frames(int count, float dt = 1.0f / 60) {
        for (int i = 0; i < count; ++i) {
            engine::Director::getInstance()->mainLoop(dt);
            pump();
        }
    }
    // Frames until `seconds` have passed, in steps of 1/60 s.
    void seconds(float seconds) { frames(static_cast<int>(seconds * 60 + 0.5f)); }

    // Writes down what the screen asked since the last look, and answers
    // the requests of a scripted route.
    virtual void pump() {
        recordGraphRequests();
        recordServerRequests();
    }

    // --- The trace --------------------------------------------------------------

    // The trace's lines that start with one of `prefixes`, in order.
    std::vector<std::string> traced(const std::vector<std::string>& prefixes) const {
        std::vector<std::string> kept;
        for (const std::string& line : trace) {
            for (const std::string& prefix : prefixes) {
                if (line.rfind(prefix, 0) == 0) {
                    kept.push_back(line);
                    break;
                }
            }
        }
        return kept;
    }
    // A route's last part ("casino.userHandler.collect": "collect").
    static std::string routeName(const std::string& route) { return route.substr(route.rfind('.') + 1); }

    // The route's last part to the reply the server gives it.
    std::map<std::string, std::string> answers;
    std::vector<std::string> trace;

    TempFolder folder;
    engine::AutoreleasePool pool;
    slots_kelvo::SlotsController* controller = nullptr;
    FakePomeloLibrary library;
    LocalHttpServer http;
    SlotsKelvoClient* client = nullptr;
    FakeGraph graph;
    InputDriver input;
    engine::Texture2D* sheet = nullptr;
    Watcher watcher;

protected:
    // "graph <path>" for each Graph request sent since the last look.
    void recordGraphRequests() {
        while (graphRecorded < graph.sent().size()) {
            trace.push_back("graph " + graph.sent()[graphRecorded++].path);
        }
    }
    // "send <route> <body>" for each game-server request sent since the last
    // look; a route of `answers` is answered.
    void recordServerRequests() {
        while (recorded < library.sent.size()) {
            const FakePomeloLibrary::Sent& sent = library.sent[recorded];
            const std::string route = routeName(sent.route);
            trace.push_back("send " + route + " " + sent.body);
            const auto answer = answers.find(route);
            if (answer != answers.end()) {
                library.reply(recorded, answer->second);
            }
            ++recorded;
        }
    }

private:
    size_t recorded = 0;
    size_t graphRecorded = 0;
};
