#pragma once

// The lobby on a headless engine at 1920 x 1080, driven frame by frame: the
// controller holds the catalogue of tests/fixtures/common_configure.json and
// a player; the game-server client is logged in through the stand-in Pomelo
// library and the test answers chosen routes as the server; every picture
// the lobby and its dialogs name is a sprite frame of a known size. What
// the lobby does is written into one trace, in order: requests sent,
// dialogs shown and closed, notifications, the entry videos asked for, the
// openers of other units, the social session's calls and the loading flow.

#include "app/DialogLayer.h"
#include "app/LoadingFlow.h"
#include "app/platform/FreeCoinClient.h"
#include "dialogs/DownloadThemeDlg.h"
#include "dialogs/ExitDlg.h"
#include "dialogs/LoadingLayer.h"
#include "dialogs/UpgradeDlg.h"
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
#include "lobby/LobbyExtras.h"
#include "lobby/LobbyMainLayer.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbyState.h"
#include "server/FakeServerFixture.h"
#include "social/AppRequests.h"
#include "social/Facebook.h"
#include "social/GraphUser.h"
#include "social/Session.h"
#include "state/FixtureJson.h"
#include "state/Me.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"
#include "support/FakeGraph.h"
#include "support/InputDriver.h"
#include "support/RecordingSession.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace lobby_test {

using slots_kelvo::LobbyMainLayer;
using slots_kelvo::LobbyScene;
using slots_kelvo::LobbyState;
using slots_kelvo::Value;
using slots_kelvo::ValueMap;
using slots_kelvo::ValueVector;

struct Picture {
    const char* name;
    engine::Size size;
};

// Every machine picture of the list is as big as the coming-soon one.
const engine::Size kMachinePicture(400, 500);
const engine::Size kButton(200, 120);

const Picture kPictures[] = {
    {"bg_lobby.jpg", {1920, 1080}},
    {"bg_top_tool_bar.png", {1800, 140}},
    {"bg_exp_bar_lobby.png", {400, 50}},
    {"bg_exp_progress.png", {380, 40}},
    {"ic_lobby_exp_star.png", {70, 70}},
    {"bg_lobby_collect.png", {900, 160}},
    {"bt_lobby_collect_nor.png", {300, 140}},
    {"bt_lobby_collect_hl.png", {300, 140}},
    {"bt_lobby_collect_dis.png", {300, 140}},
    {"bt_lobby_mega_nor.png", {300, 140}},
    {"bt_lobby_mega_hl.png", {300, 140}},
    {"bt_settings_nor.png", {100, 100}},
    {"bt_settings_hl.png", {100, 100}},
    {"bt_gift_nor.png", {100, 100}},
    {"bt_gift_hl.png", {100, 100}},
    {"bt_buy_nor.png", {240, 100}},
    {"bt_buy_hl.png", {240, 100}},
    {"bt_facebbook_nor.png", kButton},
    {"bt_facebbook_hl.png", kButton},
    {"bt_leaderboard_nor.png", kButton},
    {"bt_leaderboard_hl.png", kButton},
    {"bt_tournament_nor.png", kButton},
    {"bt_tournament_hl.png", kButton},
    {"bg_flag.png", {60, 60}},
    {"ic_lock.png", {220, 100}},
    {"ic_download.png", {90, 90}},
    {"ic_select_to_freespin.png", {600, 100}},
    {"cs.png", kMachinePicture},
    {"bg_ad_onsale.png", {300, 100}},
    // The dialogs the lobby opens itself.
    {"bg_common_dlg.png", {1200, 800}},
    {"bt_dlg_close_nor.png", {60, 60}},
    {"bt_dlg_close_hl.png", {60, 60}},
    {"ic_dlg_loading.png", {100, 100}},
    {"ic_download_required.png", {500, 100}},
    {"bt_download_nor.png", kButton},
    {"bt_download_hl.png", kButton},
    {"ic_exit_game.png", {600, 200}},
    {"bt_exit_yes_nor.png", kButton},
    {"bt_exit_yes_hl.png", kButton},
    {"bt_keep_playing_nor.png", kButton},
    {"bt_keep_playing_hl.png", kButton},
    {"ic_upgrade.png", {400, 400}},
    {"bt_upgrade_nor.png", kButton},
    {"bt_upgrade_hl.png", kButton},
};

// The catalogue's machines, in order (tests/fixtures/common_configure.json).
const char* const kMachines[] = {"oz", "vegas", "fruit", "ocean", "candy", "vampire", "sop", "cs"};

// A notification observer that belongs to nothing else.
struct Watcher : engine::Ref {};

class LobbyFixture : public ::testing::Test {
public:
    void SetUp() override {
        // A test may start over within itself (TearDown, SetUp).
        trace.clear();
        answers.clear();
        openable.clear();
        graph = FakeGraph();
        recorded = graphRecorded = callsRecorded = 0;
        lobby = nullptr;
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(folder.path());
        controller = slots_kelvo::SlotsController::getInstance();
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FIXED_HEIGHT);
        engine::SimpleAudioEngine::getInstance()->useBackend(nullptr);
        addPictures();
        useCatalogue(ValueMap());
        controller->parseLevelInfo(ValueVector{ValueMap{{"userLevel", 14}, {"specialBonus", 300}}}, true);
        controller->parseMe(fixture_json::load("login_user.json")["user"].asValueMap());
        me()->dailyBonusCount = -1;
        logIn();
        recordEverything();
    }

    void TearDown() override {
        if (engine::Director::getInstance()->getRunningScene()) {
            clearStage();
        }
        // Its worker answers through this test's director: the next test gets its own.
        engine::HttpClient::destroyInstance();
        for (auto& [dialog, kind] : shown) {
            dialog->release();
        }
        shown.clear();
        slots_kelvo::LoadingFlow::install({});
        slots_kelvo::LobbyExtras::get() = slots_kelvo::LobbyExtras::standard();
        slots_kelvo::FreeCoinClient::setAdsPositionLists(nullptr);
        slots_kelvo::FreeCoinClient::destroyInstance();
        engine::NotificationCenter::getInstance()->removeAllObservers(&watcher);
        FakeGraph::unplug();
        vorn::facebook::Session::setPlatform({});
        vorn::facebook::Session::destroyAllSessions();
        vorn::facebook::Facebook::destroyInstance();
        vorn::facebook::AppRequests::destroyInstance();
        SlotsKelvoClient::destroyInstance();
        unsetenv("KELVO_GATE_URL");
        engine::Director::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::SimpleAudioEngine::end();
        engine::NotificationCenter::destroyInstance();
        slots_kelvo::SlotsController::destroyInstance();
        engine::UserDefault::destroyInstance();
        LobbyState::reset();
    }

    // --- The game's data ----------------------------------------------------

    // The fixture's common configuration with `changes` applied over it.
    void useCatalogue(const ValueMap& changes) {
        ValueMap config = fixture_json::load("common_configure.json")["commonConfigure"].asValueMap();
        for (const auto& [key, value] : changes) {
            config[key] = value;
        }
        controller->parseCommonConfig(config);
    }
    slots_kelvo::Me* me() { return controller->getMe(); }
    slots_kelvo::SlotTheme* machine(const std::string& tag) { return controller->getThemeByTag(tag); }
    // The machine's package counts as installed at its server version.
    void installed(const std::string& tag) {
        slots_kelvo::SlotTheme* theme = machine(tag);
        theme->installedVersion = theme->resVersion;
    }
    void installEverything() {
        for (const char* tag : kMachines) {
            installed(tag);
        }
    }
    // A social session that the platform reports open, with these permissions.
    void openSession(const std::vector<std::string>& permissions) {
        vorn::facebook::Session::initActiveSession(vorn::facebook::Session::OPENED, "700100200", permissions);
    }
    // The social library knows the logged-in user as `id`.
    void knowUser(const std::string& id) {
        engine::ValueMap user{{"id", engine::Value(id)}, {"name", engine::Value("Mira Kovan")},
                              {"email", engine::Value("mira@example.com")}};
        vorn::facebook::Facebook::getInstance()->saveUserDetail(vorn::facebook::GraphUser::create(engine::Value(user)));
    }

    // A picture of that name and size, as a sprite frame.
    void addPicture(const std::string& name, const engine::Size& size) {
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(sheet, engine::Rect(engine::Vec2::ZERO, size)), name);
    }

    // Arrivals that end at once: the server at this app's revision, the tip
    // shown once already, no house ads and no unclaimed prizes.
    void useQuietArrivals() {
        useCatalogue(ValueMap{{"latestversion", Value(LobbyScene::APP_REVISION)}});
        engine::UserDefault::getInstance()->setBoolForKey("show_fb_dlg", false);
        answers["listAds"] = R"({"ads":[],"code":200})";
        answers["getUnclaimedTournamentHistoryCount"] = R"({"code":200,"count":0})";
    }

    // --- The lobby ------------------------------------------------------------

    // The lobby built for `lobbyValue` and `action`, run as the director's
    // scene (in place of the one before), after one frame.
    LobbyScene* arrive(int lobbyValue, slots_kelvo::PendingAction action = slots_kelvo::PENDING_ACTION_NONE) {
        lobby = LobbyMainLayer::createScene(lobbyValue, action);
        EXPECT_NE(lobby, nullptr);
        if (!lobby) {
            return nullptr;
        }
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene()) {
            director->replaceScene(lobby);
        } else {
            director->runWithScene(lobby);
        }
        frames(1);
        return lobby;
    }
    LobbyMainLayer* layer() const {
        return lobby ? dynamic_cast<LobbyMainLayer*>(lobby->getChildByTag(LobbyScene::MAIN_LAYER_TAG)) : nullptr;
    }
    // The running scene gives way to an empty one, and the lobby goes.
    void clearStage() {
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        lobby = nullptr;
        frames(2);
    }

    // Runs frames of 1/60 s (or `dt`); after each, the requests sent are
    // written down and those with a scripted answer answered.
    void frames(int count, float dt = 1.0f / 60) {
        for (int i = 0; i < count; ++i) {
            engine::Director::getInstance()->mainLoop(dt);
            pumpServer();
        }
    }
    // Frames until `seconds` have passed, in steps of 1/60 s.
    void seconds(float seconds) { frames(static_cast<int>(seconds * 60 + 0.5f)); }

    void post(const char* name) {
        pumpServer();
        engine::NotificationCenter::getInstance()->postNotification(name);
    }
    void post(const char* name, int value) {
        pumpServer();
        engine::NotificationCenter::getInstance()->postNotification(name, value);
    }
    void post(const char* name, long long value) {
        pumpServer();
        engine::NotificationCenter::getInstance()->postNotification(name, value);
    }

    // --- The server -----------------------------------------------------------

    // Writes down new requests (the game server's and the social graph's)
    // and answers those of a scripted route.
    void pumpServer() {
        while (callsRecorded < library.calls.size()) {
            if (library.calls[callsRecorded++].rfind("disconnect", 0) == 0) {
                trace.push_back("disconnect");
            }
        }
        while (graphRecorded < graph.sent().size()) {
            trace.push_back("graph " + graph.sent()[graphRecorded++].path);
        }
        while (recorded < library.sent.size()) {
            const FakePomeloLibrary::Sent& sent = library.sent[recorded];
            const std::string route = sent.route.substr(sent.route.rfind('.') + 1);
            trace.push_back("send " + route + " " + sent.body);
            const auto answer = answers.find(route);
            if (answer != answers.end()) {
                library.reply(recorded, answer->second);
            }
            ++recorded;
        }
    }
    // How many requests went to `route` (its last part).
    size_t sentTo(const std::string& route) const {
        size_t count = 0;
        for (const FakePomeloLibrary::Sent& sent : library.sent) {
            count += sent.route.substr(sent.route.rfind('.') + 1) == route;
        }
        return count;
    }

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

    // The route's last part to the reply the server gives it.
    std::map<std::string, std::string> answers;
    std::vector<std::string> trace;
    // What the lobby's openers of other units answer: whether the feature opened.
    std::set<std::string> openable;

    TempFolder folder;
    engine::AutoreleasePool pool;
    slots_kelvo::SlotsController* controller = nullptr;
    FakePomeloLibrary library;
    LocalHttpServer http;
    SlotsKelvoClient* client = nullptr;
    FakeGraph graph;
    InputDriver input;
    LobbyScene* lobby = nullptr;
    engine::Texture2D* sheet = nullptr;

private:
    void addPictures() {
        sheet = engine::Texture2D::create("lobby-pictures.png", engine::Size(4096, 4096));
        for (const Picture& picture : kPictures) {
            addPicture(picture.name, picture.size);
        }
        for (const char* tag : kMachines) {
            addPicture(std::string(tag) + ".png", kMachinePicture);
            addPicture(std::string("ic_") + tag + ".png", {200, 150});
        }
    }

    void logIn() {
        // A case started again within a test: the requests of the client it
        // destroyed went with it and must not be answered.
        library.sent.clear();
        client = slots_kelvo::SlotsKelvoClient::getInstance();
        ASSERT_TRUE(logInThroughStandIns(library, http, client));
        library.calls.clear();
    }

    // The kinds of the dialogs the lobby can show, for the trace.
    static std::string kindOf(slots_kelvo::DialogLayer* dialog) {
        if (dynamic_cast<slots_kelvo::LoadingLayer*>(dialog)) {
            return dialog->isClosable() ? "busy closable" : "busy";
        }
        if (dynamic_cast<slots_kelvo::UpgradeDlg*>(dialog)) {
            return "upgrade";
        }
        if (dynamic_cast<slots_kelvo::ExitDlg*>(dialog)) {
            return "exit";
        }
        if (dynamic_cast<slots_kelvo::DownloadThemeDlg*>(dialog)) {
            return "download prompt";
        }
        return "other";
    }
    // The dialogs below `node` that are in the running scene.
    static void runningDialogs(engine::Node* node, std::vector<slots_kelvo::DialogLayer*>& found) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* dialog = dynamic_cast<slots_kelvo::DialogLayer*>(child); dialog && dialog->isRunning()) {
                found.push_back(dialog);
            }
            runningDialogs(child, found);
        }
    }
    void onDialogShown() {
        pumpServer();
        std::vector<slots_kelvo::DialogLayer*> running;
        if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
            runningDialogs(scene, running);
        }
        for (slots_kelvo::DialogLayer* dialog : running) {
            if (shown.count(dialog) == 0) {
                dialog->retain();
                shown[dialog] = kindOf(dialog);
                trace.push_back("show " + shown[dialog]);
            }
        }
    }
    void onDialogDismissed() {
        pumpServer();
        for (auto it = shown.begin(); it != shown.end();) {
            if (!it->first->isRunning()) {
                trace.push_back("close " + it->second);
                it->first->release();
                it = shown.erase(it);
            } else {
                ++it;
            }
        }
    }

    void recordEverything() {
        engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
        centre->addObserver(
            &watcher, [this](const engine::NotificationPayload&) { onDialogShown(); },
            slots_kelvo::DialogLayer::MSG_ON_DLG_SHOW);
        centre->addObserver(
            &watcher, [this](const engine::NotificationPayload&) { onDialogDismissed(); },
            slots_kelvo::DialogLayer::MSG_ON_DLG_DISMISS);
        for (const char* name : {"MSG_ON_GIFT_LOADED", "MSG_LOGOUT_END", "MSG_LOGIN", "MSG_SHOW_COINSHOP",
                                 "MSG_ON_FREECOIN_APPLIED", "MSG_SHOW_FREE_COIN_FAILED_DLG"}) {
            centre->addObserver(
                &watcher,
                [this, name](const engine::NotificationPayload& payload) {
                    pumpServer();
                    std::string line = std::string("post ") + name;
                    if (payload.isInt()) {
                        line += " " + std::to_string(payload.asInt());
                    } else if (payload.isText()) {
                        line += " " + payload.asText();
                    }
                    trace.push_back(line);
                },
                name);
        }
        slots_kelvo::FreeCoinClient::setAdsPositionLists([this](const std::string& position) {
            pumpServer();
            trace.push_back("video " + position);
            return std::vector<std::string>();
        });
        slots_kelvo::LoadingFlow::Actions flow;
        flow.goToLobby = [this](int lobbyValue, slots_kelvo::SlotTheme* theme, slots_kelvo::PendingAction action) {
            pumpServer();
            trace.push_back("go to lobby " + std::to_string(lobbyValue) + " " + (theme ? theme->tag : "none") + " " +
                            std::to_string(action));
        };
        flow.goToTheme = [this](slots_kelvo::SlotTheme* theme, int lobbyValue) {
            pumpServer();
            trace.push_back("enter " + theme->tag + " " + std::to_string(lobbyValue));
        };
        slots_kelvo::LoadingFlow::install(flow);
        vorn::facebook::Session::setPlatform({nullptr, [this] { return std::make_unique<RecordingSession>(&trace); }});
        graph.plugIn();
        installOpeners();
    }

    // Each opener of another unit writes a line, `detail` of its arguments
    // after the name, then opens (true) when `openable` names it.
    template <typename... Args, typename Detail>
    std::function<bool(Args...)> opener(const std::string& name, Detail detail) {
        return [this, name, detail](Args... args) {
            pumpServer();
            const std::string more = detail(args...);
            trace.push_back("open " + name + (more.empty() ? "" : " " + more));
            return openable.count(name) > 0;
        };
    }
    template <typename... Args> std::function<bool(Args...)> opener(const std::string& name) {
        return opener<Args...>(name, [](Args...) { return std::string(); });
    }
    void installOpeners() {
        slots_kelvo::LobbyExtras& extras = slots_kelvo::LobbyExtras::get();
        extras.openCoinShop = opener<LobbyScene*, const std::string&>(
            "coin shop", [](LobbyScene*, const std::string& source) { return source; });
        extras.openSpellShop = opener<LobbyScene*, const std::string&, int>(
            "spell shop",
            [](LobbyScene*, const std::string& source, int tab) { return source + " " + std::to_string(tab); });
        extras.openSettings = opener<LobbyMainLayer*>("settings");
        extras.openDailyBonus =
            opener<LobbyScene*, int>("daily bonus", [](LobbyScene*, int day) { return std::to_string(day); });
        extras.openSocialTip = opener<LobbyScene*, bool>(
            "tip", [](LobbyScene*, bool afterGifts) { return std::string(afterGifts ? "after gifts" : ""); });
        extras.openGifts = opener<LobbyScene*>("gifts");
        extras.openLeaderboard = opener<LobbyMainLayer*>("leaderboard");
        extras.openTournaments = opener<>("tournaments");
        extras.openCollectWheel = opener<>("collect wheel");
        extras.openFreeCoinResult = opener<LobbyScene*, const char*>(
            "free coin result", [](LobbyScene*, const char* picture) { return std::string(picture); });
        extras.flyBindingCoins = opener<LobbyMainLayer*>("coin flight");
    }

    Watcher watcher;
    size_t recorded = 0;
    size_t graphRecorded = 0;
    size_t callsRecorded = 0;
    std::map<slots_kelvo::DialogLayer*, std::string> shown;
};

} // namespace lobby_test
