/*
 * Runs the real lobby scene with its surroundings replaced by recorders, so a test prepares data,
 * calls arrive() and then compares the trace. The recorders call pump() before they write, which
 * puts requests already sent ahead of the event that followed them. Dialogs are tracked from their
 * show notification to their dismissal, with a reference held in between. The recorders capture
 * the fixture itself, so teardown has to clear the stage and put back the shared hooks before the
 * fixture goes.
 */
#pragma once

// The lobby on the headless screen fixture, the controller holding the
// catalogue of tests/fixtures/common_configure.json and a player. What the
// lobby does is written into one trace, in order: requests sent, dialogs
// shown and closed, notifications, the entry videos asked for, the openers
// of other units, the social session's calls and the loading flow.

#include "app/DialogLayer.h"
#include "app/LoadingFlow.h"
#include "app/platform/FreeCoinClient.h"
#include "dialogs/DownloadThemeDlg.h"
#include "dialogs/ExitDlg.h"
#include "dialogs/LoadingLayer.h"
#include "dialogs/UpgradeDlg.h"
#include "engine/events/NotificationCenter.h"
#include "engine/runtime/Director.h"
#include "engine/storage/UserDefault.h"
#include "lobby/LobbyExtras.h"
#include "lobby/LobbyMainLayer.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbyState.h"
#include "social/AppRequests.h"
#include "social/Facebook.h"
#include "social/GraphUser.h"
#include "social/Session.h"
#include "state/FixtureJson.h"
#include "state/Me.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"
#include "support/HeadlessScreenFixture.h"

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

// Every machine picture of the list is as big as the coming-soon one.
const engine::Size kMachinePicture(400, 500);
const engine::Size kButton(200, 120);

// Must stay below kMachinePicture and kButton, which its entries copy: constants of one source
// file are initialised from top to bottom.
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

// Derived fixtures that extend SetUp() call this one first, since the engine, the catalogue and
// the player must exist before anything is changed on them. A test may call arrive() several
// times.
class LobbyFixture : public HeadlessScreenFixture {
public:
    void SetUp() override {
        openable.clear();
        callsRecorded = 0;
        lobby = nullptr;
        startEngine("lobby-pictures.png");
        addPictures();
        useCatalogue(ValueMap());
        usePlayer(ValueMap{{"userLevel", 14}, {"specialBonus", 300}});
        me()->dailyBonusCount = -1;
        logIn();
        // Recording starts last, so a watched notification posted during the login does not open
        // the trace.
        recordEverything();
    }

    // The order matters: the scene goes while the recorders still work, so its dialogs can be
    // written as closed and released. Only then are the hooks replaced and the screen torn down.
    void TearDown() override {
        // A test that never called arrive() may have no running scene, and then there is nothing
        // to replace.
        if (engine::Director::getInstance()->getRunningScene()) {
            clearStage();
        }
        // Dialogs left here were never seen to close, so the reference taken in onDialogShown() is
        // still held.
        for (auto& [dialog, kind] : shown) {
            dialog->release();
        }
        shown.clear();
        // The installed flow and the openers hold a pointer to this fixture, so a later call
        // through them would reach a destroyed object.
        slots_kelvo::LoadingFlow::install({});
        slots_kelvo::LobbyExtras::get() = slots_kelvo::LobbyExtras::standard();
        vorn::facebook::AppRequests::destroyInstance();
        tearDownScreen();
        // This state outlives the scenes, so it is reset once the lobby that used it is gone.
        LobbyState::reset();
    }

    // --- The game's data ----------------------------------------------------

    slots_kelvo::SlotTheme* machine(const std::string& tag) { return controller->getThemeByTag(tag); }
    // The machine's package counts as installed at its server version.
    void installed(const std::string& tag) {
        // The tag must name a machine of the catalogue, as the theme is used without a check.
        // Equal versions mean neither a download nor an upgrade is due.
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

    // Arrivals that end at once: the server at this app's revision, the tip
    // shown once already, no house ads and no unclaimed prizes.
    void useQuietArrivals() {
        // Has to run before arrive(), because the lobby built there is the one that meets these
        // answers. Equal revisions leave no newer version to prompt for.
        useCatalogue(ValueMap{{"latestversion", Value(LobbyScene::APP_REVISION)}});
        engine::UserDefault::getInstance()->setBoolForKey("show_fb_dlg", false);
        // Scripted answers are found by the last part of a route, and pump() delivers them.
        answers["listAds"] = R"({"ads":[],"code":200})";
        answers["getUnclaimedTournamentHistoryCount"] = R"({"code":200,"count":0})";
    }

    // --- The lobby ------------------------------------------------------------

    // The lobby built for `lobbyValue` and `action`, run as the director's
    // scene (in place of the one before), after one frame.
    LobbyScene* arrive(int lobbyValue, slots_kelvo::PendingAction action = slots_kelvo::PENDING_ACTION_NONE) {
        lobby = LobbyMainLayer::createScene(lobbyValue, action);
        // A fatal ASSERT can be used only in functions returning void, so the failure is recorded
        // here and the null is handed back below.
        EXPECT_NE(lobby, nullptr);
        if (!lobby) {
            return nullptr;
        }
        engine::Director* director = engine::Director::getInstance();
        // Replacing needs a scene that is already running, so the first arrival of a test starts
        // the director's scene instead.
        if (director->getRunningScene()) {
            director->replaceScene(lobby);
        } else {
            director->runWithScene(lobby);
        }
        frames(1);
        return lobby;
    }
    LobbyMainLayer* layer() const {
        // Null before the first arrival and after clearStage(), so tests that cross either point
        // must check it.
        return lobby ? dynamic_cast<LobbyMainLayer*>(lobby->getChildByTag(LobbyScene::MAIN_LAYER_TAG)) : nullptr;
    }
    // The running scene gives way to an empty one, and the lobby goes.
    void clearStage() {
        // The pointer is cleared before the frames run, because the scene it names goes away
        // during them and layer() must not reach it.
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        lobby = nullptr;
        frames(2);
    }

    // Pumping first writes down requests sent earlier, so they are not mistaken for effects of
    // this notification.
    void post(const char* name) {
        pump();
        engine::NotificationCenter::getInstance()->postNotification(name);
    }
    // The number travels as an int payload, the kind that the recorder adds to its line.
    void post(const char* name, int value) {
        pump();
        engine::NotificationCenter::getInstance()->postNotification(name, value);
    }
    // Carries amounts beyond 32 bits, such as 3000000000. The argument's own type picks the
    // overload, so pass a long long when the receiver expects one.
    void post(const char* name, long long value) {
        pump();
        engine::NotificationCenter::getInstance()->postNotification(name, value);
    }

    // --- The server -----------------------------------------------------------

    // Writes down new requests (the game server's and the social graph's)
    // and the library's disconnects, and answers the requests of a scripted
    // route.
    void pump() override {
        // callsRecorded is a cursor into the library's growing list. It moves past each call,
        // whether a disconnect or not, so no call is looked at twice.
        while (callsRecorded < library.calls.size()) {
            if (library.calls[callsRecorded++].rfind("disconnect", 0) == 0) {
                trace.push_back("disconnect");
            }
        }
        // The disconnects were written just before, so a disconnect and a request made between two
        // pumps appear in that order, whichever came first.
        HeadlessScreenFixture::pump();
    }
    // How many requests went to `route` (its last part).
    size_t sentTo(const std::string& route) const {
        // Counts over the library's whole list of sent requests, not just those since the last
        // pump; a test interested in new ones compares two counts.
        size_t count = 0;
        for (const FakePomeloLibrary::Sent& sent : library.sent) {
            count += routeName(sent.route) == route;
        }
        return count;
    }

    // What the lobby's openers of other units answer: whether the feature opened.
    std::set<std::string> openable;
    // Not owned: the director keeps the running scene alive. Null until arrive() and again after
    // clearStage().
    LobbyScene* lobby = nullptr;

private:
    void addPictures() {
        for (const Picture& picture : kPictures) {
            addPicture(picture.name, picture.size);
        }
        // Each tag gives two pictures: "oz" adds oz.png at 400 by 500 and ic_oz.png at 200 by 150.
        for (const char* tag : kMachines) {
            addPicture(std::string(tag) + ".png", kMachinePicture);
            addPicture(std::string("ic_") + tag + ".png", {200, 150});
        }
    }

    // The kinds of the dialogs the lobby can show, for the trace.
    static std::string kindOf(slots_kelvo::DialogLayer* dialog) {
        // Whether a busy dialog is closable is read once, when it is shown. The text is then
        // stored, so its close line matches its show line even if the flag changes in between.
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
        // A dialog of an unlisted kind still gets a line, so an unexpected one makes a trace
        // comparison fail.
        return "other";
    }
    // The dialogs below `node` that are in the running scene.
    static void runningDialogs(engine::Node* node, std::vector<slots_kelvo::DialogLayer*>& found) {
        // The search also goes below a dialog, so one opened inside another is found, the outer
        // one first. Dialogs that are attached but not running are passed over.
        for (engine::Node* child : node->getChildren()) {
            if (auto* dialog = dynamic_cast<slots_kelvo::DialogLayer*>(child); dialog && dialog->isRunning()) {
                found.push_back(dialog);
            }
            runningDialogs(child, found);
        }
    }
    // The notification does not have to say which dialog it means: the scene is searched, and what
    // `shown` lacks is new. A repeated notification for a known dialog therefore writes nothing.
    void onDialogShown() {
        pump();
        std::vector<slots_kelvo::DialogLayer*> running;
        if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
            runningDialogs(scene, running);
        }
        for (slots_kelvo::DialogLayer* dialog : running) {
            if (shown.count(dialog) == 0) {
                // The reference keeps the object alive until its dismissal is seen. Without it a
                // new dialog could get the same address and pass for one already shown.
                dialog->retain();
                shown[dialog] = kindOf(dialog);
                trace.push_back("show " + shown[dialog]);
            }
        }
    }
    // Works the other way round: a tracked dialog that no longer runs has closed. Its line is
    // written before the release, and erase() supplies the next position, since the old iterator
    // is no longer valid.
    void onDialogDismissed() {
        pump();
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
            // The name is captured by value because the loop variable is gone when the callback
            // runs; the literal it points to stays.
            centre->addObserver(
                &watcher,
                [this, name](const engine::NotificationPayload& payload) {
                    pump();
                    std::string line = std::string("post ") + name;
                    // An int payload of 5 ends the line with " 5" and a text payload adds its
                    // text. Other payloads leave just the name.
                    if (payload.isInt()) {
                        line += " " + std::to_string(payload.asInt());
                    } else if (payload.isText()) {
                        line += " " + payload.asText();
                    }
                    trace.push_back(line);
                },
                name);
        }
        // The empty list answers the lobby with no positions, so the request is recorded and
        // nothing more comes of it.
        slots_kelvo::FreeCoinClient::setAdsPositionLists([this](const std::string& position) {
            pump();
            trace.push_back("video " + position);
            return std::vector<std::string>();
        });
        slots_kelvo::LoadingFlow::Actions flow;
        // The flow is only written down, so the lobby under test stays the running scene. The
        // theme may be null here and is then written as "none".
        flow.goToLobby = [this](int lobbyValue, slots_kelvo::SlotTheme* theme, slots_kelvo::PendingAction action) {
            pump();
            trace.push_back("go to lobby " + std::to_string(lobbyValue) + " " + (theme ? theme->tag : "none") + " " +
                            std::to_string(action));
        };
        // Entering a machine needs a theme, so unlike above there is no null case: oz from lobby 1
        // gives "enter oz 1".
        flow.goToTheme = [this](slots_kelvo::SlotTheme* theme, int lobbyValue) {
            pump();
            trace.push_back("enter " + theme->tag + " " + std::to_string(lobbyValue));
        };
        slots_kelvo::LoadingFlow::install(flow);
        holdSocialRequests();
        installOpeners();
    }

    // Each opener of another unit writes a line, `detail` of its arguments
    // after the name, then opens (true) when `openable` names it.
    template <typename... Args, typename Detail>
    std::function<bool(Args...)> opener(const std::string& name, Detail detail) {
        // The name and detail are copied because the function outlives this call. `openable` is
        // read at each call instead, so a test can change the answer after SetUp().
        return [this, name, detail](Args... args) {
            pump();
            const std::string more = detail(args...);
            trace.push_back("open " + name + (more.empty() ? "" : " " + more));
            return openable.count(name) > 0;
        };
    }
    template <typename... Args> std::function<bool(Args...)> opener(const std::string& name) {
        // The empty detail leaves no trailing space: the line is just "open settings".
        return opener<Args...>(name, [](Args...) { return std::string(); });
    }
    void installOpeners() {
        // This is the one shared object the lobby reads its openers from, so the assignments last
        // until TearDown() restores the standard set.
        slots_kelvo::LobbyExtras& extras = slots_kelvo::LobbyExtras::get();
        extras.openCoinShop = opener<LobbyScene*, const std::string&>(
            "coin shop", [](LobbyScene*, const std::string& source) { return source; });
        extras.openSpellShop = opener<LobbyScene*, const std::string&, int>(
            "spell shop",
            [](LobbyScene*, const std::string& source, int tab) { return source + " " + std::to_string(tab); });
        extras.openSettings = opener<LobbyMainLayer*>("settings");
        extras.openDailyBonus =
            opener<LobbyScene*, int>("daily bonus", [](LobbyScene*, int day) { return std::to_string(day); });
        // The flag shows only when set: "open tip after gifts", otherwise plain "open tip".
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

    size_t callsRecorded = 0;
    // Each key holds one reference, so whoever removes an entry must also release its dialog.
    std::map<slots_kelvo::DialogLayer*, std::string> shown;
};

} // namespace lobby_test
