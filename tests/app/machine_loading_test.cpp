// The loading screen's machine loading over the stand-in Pomelo library, with
// the machine's configuration and package served by a local HTTP server: the
// weighted bar, the controller, the package, the free-spin gift, the room,
// the failures and the switch to the play scene at 100 %.
#include "FixtureText.h"
#include "HeldLoadingScreen.h"
#include "ShellDialogs.h"
#include "ZipBuilder.h"
#include "server/FakeServerFixture.h"

#include "app/GameScene.h"
#include "app/GameShutdown.h"
#include "app/Loading.h"
#include "app/ThemeConfigDownload.h"
#include "engine/events/NotificationCenter.h"
#include "engine/runtime/Workers.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "state/Gift.h"
#include "state/LiveRoomInfo.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Director;
using slots_kelvo::Gift;
using slots_kelvo::GameScene;
using slots_kelvo::LiveRoomInfo;
using slots_kelvo::Loading;
using slots_kelvo::SlotTheme;
using slots_kelvo::SlotsController;
using slots_kelvo::ThemeConfigDownload;
using Reply = LocalHttpServer::Reply;

const std::string kCollectGiftRoute = "casino.giftHandler.collectGift";
const std::string kJoinRoute = "casino.tournamentHandler.joinRoom";
const std::string kRoomRoute = "casino.tournamentHandler.getRoomInformation";

// "ocean" of the fixture catalogue, its configuration at "/ocean.json" and its
// package at "/ocean.zip"; two resources of its own and one of "playcom".
class MachineLoadingTest : public FakeServerTest {
protected:
    void SetUp() override {
        FakeServerTest::SetUp();
        // Drops the instance an earlier test may have left, so its values don't carry over into
        // this one.
        engine::UserDefault::destroyInstance();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // The writable folder lies inside the resource root but is not the root itself, so machine
        // files and fixture files stay apart.
        files->setWritablePath(folder.path() + "writable/");
        files->setDefaultResourceRootPath(folder.path());
        files->setSearchPaths({""});
        // Missing pictures: a failed load counts like a loaded one.
        std::ofstream(folder.path() + "preloadres.json")
            << R"({"ocean_image": ["ocean_a.png", "ocean_b.png"], "playcom_image": ["playcom.png"]})";
        dialogs = std::make_unique<ShellDialogs>();
        // Notes which machine opened and with which lobby value, for instance "ocean 3", and
        // returns an empty scene in place of the real one.
        slots_kelvo::shellScreens().playScene = [this](SlotTheme* theme, int lobbyValue) {
            playScenes.push_back(theme->tag + " " + std::to_string(lobbyValue));
            return GameScene::create(theme, lobbyValue);
        };
        // The loading starts with the player connected, so requests for a gift or a room can go
        // out at once.
        logIn();
        SlotsController* controller = SlotsController::getInstance();
        // Fills the controller's catalogue, from which `ocean` is then taken. The pointer is
        // borrowed and must not be used after destroyInstance().
        controller->parseCommonConfig(valueMapOf(fixtureText("common_configure.json"))["commonConfigure"].asValueMap());
        ocean = controller->getThemeByTag("ocean");
        ASSERT_NE(ocean, nullptr);
        ocean->configUrl = http.url("/ocean.json");
        // Both package addresses lead to the same file, so it doesn't matter which one is chosen.
        ocean->setPackageUrl(http.url("/ocean.zip"), http.url("/ocean.zip"));
        // Equal versions mean the package is up to date and nothing is downloaded. Tests that want
        // the download set installedVersion to 0.
        ocean->installedVersion = ocean->resVersion;
        http.setReply("/ocean.json", Reply{200, {}, fixtureText("machines/ocean.json")});
        package = makeZip({{"image/ocean_bg.png", varied(4000)}}, folder.path() + "made.zip");
        ASSERT_FALSE(package.empty());
        http.setReply("/ocean.zip", Reply{200, {}, package});
    }
    void TearDown() override {
        screen.release();
        // Workers still running end before the engine goes.
        runFramesUntil([] { return ThemeConfigDownload::inFlight() == 0; });
        dialogs.reset();
        SlotsController::destroyInstance();
        engine::UserDefault::destroyInstance();
        FakeServerTest::TearDown();
    }

    static slots_kelvo::ValueMap valueMapOf(const std::string& json) {
        // The parsed document is released on return, after its content has been converted into the
        // map.
        std::unique_ptr<json_t, void (*)(json_t*)> parsed(json_loads(json.c_str(), 0, nullptr), json_decref);
        slots_kelvo::ValueMap map;
        slots_kelvo::ReplyConversion::convertToValueMap(parsed.get(), map);
        return map;
    }

    void startMachineLoading(int lobbyValue = 3) {
        // show() must come first, because it sets the `loading` that the next line uses.
        screen.show(ocean, lobbyValue, ocean);
        loading->loadTheme(ocean, lobbyValue);
    }

    // Loads a machine whose package the server holds back until it stops,
    // until the package was asked for: only a cancel ends that transfer.
    void startLoadingWithThePackageHeld() {
        ocean->installedVersion = 0;
        Reply held{200, {}, package};
        // Five minutes is far beyond any guard here, so the transfer can't end by itself during a
        // test.
        held.delay = std::chrono::minutes(5);
        http.setReply("/ocean.zip", held);
        startMachineLoading();
        // Two requests: the configuration, then the package. A failed ASSERT leaves just this
        // helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(runFramesUntil([this] { return machineRequests() == 2; }));
    }

    // Answers requests from `replies` (others stay unanswered) until `done` or a guard.
    bool runFramesUntil(const std::function<bool()>& done) {
        // A guard in real time; reaching it makes the function return false, unless `done` holds
        // after all.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            while (answeredRequests < library.sent.size()) {
                // A request without an entry is passed over for good: adding its reply later
                // doesn't answer it.
                auto reply = replies.find(library.sent[answeredRequests].route);
                if (reply != replies.end()) {
                    answer(reply->second, answeredRequests);
                }
                ++answeredRequests;
            }
            Director::getInstance()->mainLoop(1.0f / 60);
            // `loading` is null once the screen has been released; frames still run then, but no
            // progress is noted.
            if (loading && (progress.empty() || progress.back() != loading->getThemeProgress())) {
                progress.push_back(loading->getThemeProgress());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asks `done` once more after the loop, so a `done` that counts its calls is called one
        // time extra.
        return done();
    }
    // Runs until the loading has an outcome (the play scene, a dialog, another
    // scene), then a few frames more in which nothing else may happen.
    void runUntilSettled() {
        ASSERT_TRUE(runFramesUntil([this] {
            Director* director = Director::getInstance();
            return !playScenes.empty() || !dialogs->asked.empty() ||
                   (director->getRunningScene() && director->getRunningScene() != scene);
        }));
        int frames = 0;
        // At least 30 further frames, and longer while a configuration worker is running, so late
        // effects show up in the checks.
        runFramesUntil([&] { return ++frames > 30 && ThemeConfigDownload::inFlight() == 0; });
    }
    // Requests for the machine's configuration and package (the login's gate document aside).
    size_t machineRequests() const {
        // Copied into one vector, so that both iterators below belong to the same one.
        const auto requests = http.requests();
        return static_cast<size_t>(std::count_if(requests.begin(), requests.end(),
                                                 [](const LocalHttpServer::Request& r) { return r.path != "/gate.json"; }));
    }
    std::vector<std::string> sentRoutes() const {
        std::vector<std::string> routes;
        for (const auto& sent : library.sent) {
            routes.push_back(sent.route);
        }
        return routes;
    }
    size_t sent(const std::string& route) const {
        const auto routes = sentRoutes();
        return static_cast<size_t>(std::count(routes.begin(), routes.end(), route));
    }
    LiveRoomInfo* playInRoom(bool joined) {
        auto* room = new LiveRoomInfo();
        room->id = "room-ocean-1";
        room->joined = joined;
        ocean->setLiveRoom(room);
        // Gives back the reference from `new`; the machine keeps its own. The returned pointer is
        // borrowed and lasts as long as the machine keeps this room.
        room->release();
        return room;
    }
    Gift* attachGift(int64_t id, bool local) {
        Gift* gift = Gift::create();
        gift->id = id;
        gift->localGift = local;
        gift->objType = 10000;
        gift->objCount = 5;
        // The gift is both listed with the controller and set on the machine. The tests check the
        // two places separately, as collecting and refusing change them differently.
        SlotsController::getInstance()->getGifts().pushBack(gift);
        ocean->setFreeSpinGift(gift);
        return gift;
    }
    bool giftListed(Gift* gift) {
        auto& gifts = SlotsController::getInstance()->getGifts();
        // Compares pointers without reading the gift, so it can be asked about one that has
        // already left the list.
        return std::find(gifts.begin(), gifts.end(), gift) != gifts.end();
    }
    // Equal neighbours are allowed and an empty list passes, so tests check the end value as well.
    bool rises() const { return std::is_sorted(progress.begin(), progress.end()); }

    TempFolder folder;
    std::unique_ptr<ShellDialogs> dialogs;
    std::map<std::string, Answer> replies;
    std::vector<std::string> playScenes;
    std::vector<int> progress;
    std::string package;
    SlotTheme* ocean = nullptr;
    HeldLoadingScreen screen;
    GameScene*& scene = screen.scene;
    Loading*& loading = screen.loading;
};

TEST_F(MachineLoadingTest, a_current_machine_goes_from_its_configuration_to_the_play_scene_once_at_100) {
    startMachineLoading();
    runUntilSettled();

    // 10 configuration, 70 package in place with no gift, 90 resources, 100 no room.
    for (int value : progress) {
        EXPECT_TRUE(value == 0 || value == 10 || value == 70 || value == 76 || value == 83 || value == 90 ||
                    value == 100)
            << value;
    }
    EXPECT_TRUE(rises());
    EXPECT_EQ(progress.back(), 100);
    EXPECT_EQ(playScenes, std::vector<std::string>{"ocean 3"});
    EXPECT_TRUE(SlotsController::getInstance()->isCurrentTheme("ocean"));
    EXPECT_TRUE(library.sent.empty()) << "a machine without gift or room asks the server nothing";
    EXPECT_TRUE(dialogs->asked.empty());
    // The single request is the one for the configuration.
    EXPECT_EQ(machineRequests(), 1u) << "no package download for a current package";
    EXPECT_NE(Director::getInstance()->getRunningScene(), scene);
}

TEST_F(MachineLoadingTest, the_machine_folder_and_its_subfolders_go_first_on_the_search_paths) {
    // Another machine entered before: its folders must not stay in front of this one's.
    // The house ads' folder is no machine's: it keeps its place, last.
    const std::string storage = engine::FileUtils::getInstance()->getWritablePath() + "ocean";
    const std::string ads = folder.path() + "writable/ads/";
    // Starts from a mixed list: a subfolder of this machine without its closing slash, another
    // machine's folder, the resource root as "" and the ads.
    engine::FileUtils::getInstance()->setSearchPaths({storage + "/fonts", folder.path() + "writable/oz/", "", ads});
    startMachineLoading();
    // Read before any frame has run, so the paths are set within loadTheme itself. The fonts
    // folder appears once, now with its slash, the "oz" folder is gone, and "" reads back as the
    // resource root.
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(),
              (std::vector<std::string>{storage + "/fonts/", storage + "/effect/", storage + "/music/",
                                        storage + "/image/", storage + "/", folder.path(), ads}));
    EXPECT_TRUE(fs::is_directory(storage));
    EXPECT_EQ(loading->getStoragePath(), storage);
}

TEST_F(MachineLoadingTest, a_missing_package_is_installed_and_a_server_gift_collected_before_the_room_is_joined) {
    ocean->installedVersion = 0;
    // The id is 4294967296 + 7 = 4294967303, too large for 32 bits; its low 32 bits are 7.
    Gift* gift = attachGift((int64_t{1} << 32) + 7, false);
    LiveRoomInfo* room = playInRoom(false);
    replies[kCollectGiftRoute] = Answer{0, R"({"code":200})"};
    // Code 511 doesn't end the room step: the information is asked for next and the room counts as
    // joined, as with code 200.
    replies[kJoinRoute] = Answer{0, R"({"code":511})"};
    replies[kRoomRoute] = Answer{0, fixtureText("room_information.json")};
    startMachineLoading(2);
    runUntilSettled();

    EXPECT_TRUE(rises());
    EXPECT_EQ(progress.back(), 100);
    EXPECT_EQ(playScenes, std::vector<std::string>{"ocean 2"});
    EXPECT_TRUE(fs::exists(folder.path() + "writable/ocean/image/ocean_bg.png"));
    // Installing the package also brings the version up to date, so the next entry doesn't
    // download it again.
    EXPECT_FALSE(ocean->needDownload());
    // The server knows the gift by the low 32 bits of its id.
    ASSERT_EQ(sent(kCollectGiftRoute), 1u);
    EXPECT_NE(library.sent[0].body.find("7"), std::string::npos) << library.sent[0].body;
    // Collected, the gift leaves the list but stays on the machine, which still has to play it.
    EXPECT_FALSE(giftListed(gift));
    EXPECT_EQ(ocean->getFreeSpinGift(), gift) << "the machine opens with its gift";
    // The order matters as much as the content: the room is joined after the gift has been
    // settled, and its information asked for after the join.
    EXPECT_EQ(sentRoutes(), (std::vector<std::string>{kCollectGiftRoute, kJoinRoute, kRoomRoute}));
    EXPECT_TRUE(room->joined);
    EXPECT_EQ(room->liveState, 1);
    EXPECT_EQ(room->playerNumber, 39);
    EXPECT_NE(std::find(library.calls.begin(), library.calls.end(), "listen onBalanceRoom"), library.calls.end());
}

// One way through the room step: the two scripted replies, the full list of requests expected in
// order, the live state afterwards and whether the machine opens. An empty reply belongs to a
// request that the case doesn't expect.
struct RoomCase {
    const char* name;
    bool joined;
    std::string joinReply;
    std::string roomReply;
    std::vector<std::string> routes;
    int liveState;
    bool playOpens;
};

TEST_F(MachineLoadingTest, the_room_step_follows_the_join_and_information_replies) {
    const std::string info = fixtureText("room_information.json");
    // A finished tournament and failing information both end in state 3 and still open the
    // machine; a full room alone keeps the player out.
    const std::vector<RoomCase> cases = {
        {"joined already: information only", true, "", info, {kRoomRoute}, 1, true},
        {"joined now", false, R"({"code":200})", info, {kJoinRoute, kRoomRoute}, 1, true},
        {"tournament over", false, R"({"code":513})", "", {kJoinRoute}, 3, true},
        {"information failing", true, "", R"({"code":500,"errMsg":"no"})", {kRoomRoute}, 3, true},
        // The lobby loading that follows asks for the player record.
        {"room full", false, R"({"code":514})", "", {kJoinRoute, "casino.userHandler.getUserInformation"}, -1, false},
    };
    for (const RoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        LiveRoomInfo* room = playInRoom(c.joined);
        replies.clear();
        replies[kJoinRoute] = Answer{0, c.joinReply};
        replies[kRoomRoute] = Answer{0, c.roomReply};
        library.sent.clear();
        library.calls.clear();
        // Set back together with library.sent. An index left at its old value would point beyond
        // the emptied list, and the first new requests would go unanswered.
        answeredRequests = 0;
        // Without this the outcome of the case before would end the run at once.
        playScenes.clear();
        progress.clear();
        startMachineLoading();
        runUntilSettled();
        EXPECT_EQ(sentRoutes(), c.routes);
        EXPECT_EQ(room->liveState, c.liveState);
        EXPECT_EQ(playScenes.size(), c.playOpens ? 1u : 0u);
        if (!c.playOpens) {
            // A room that cannot be joined sends the player back to a lobby loading.
            EXPECT_EQ(progress.back(), 90);
            // The player is sent to a scene without a machine, with the same lobby value, 3, that
            // the loading was started with.
            auto* next = dynamic_cast<GameScene*>(Director::getInstance()->getRunningScene());
            ASSERT_NE(next, nullptr);
            EXPECT_NE(next, scene);
            EXPECT_EQ(next->theme, nullptr);
            EXPECT_EQ(next->lobbyValue, 3);
        }
        // Ends this case's screen before the next one is shown and another room is set.
        screen.release();
    }
}

TEST_F(MachineLoadingTest, a_local_gift_is_not_collected_and_a_refused_one_stays_listed_for_later) {
    // A gift marked local is unknown to the server, so the loading must open the machine with it
    // without asking.
    Gift* local = attachGift(-1, true);
    startMachineLoading();
    runUntilSettled();
    EXPECT_EQ(sent(kCollectGiftRoute), 0u);
    EXPECT_EQ(playScenes.size(), 1u);
    EXPECT_EQ(ocean->getFreeSpinGift(), local);
    screen.release();

    Gift* refused = attachGift(42, false);
    replies[kCollectGiftRoute] = Answer{0, R"({"code":500,"errMsg":"request failed, status error"})"};
    // The first half opened the machine; its entry would settle the second run before it began.
    playScenes.clear();
    startMachineLoading();
    runUntilSettled();
    EXPECT_EQ(sent(kCollectGiftRoute), 1u);
    EXPECT_EQ(dialogs->asked, std::vector<std::string>{"giftRefused"}) << "the player is told";
    EXPECT_TRUE(playScenes.empty()) << "the machine waits for the message to be read";
    // Refused, the gift is taken off the machine so it can't be played, but it stays in the list.
    EXPECT_EQ(ocean->getFreeSpinGift(), nullptr);
    EXPECT_TRUE(giftListed(refused));

    // The message was added last, so it is the last child of the scene. It has to be closed for
    // the loading to go on.
    auto* message = dynamic_cast<slots_kelvo::DialogLayer*>(scene->getChildren().back());
    ASSERT_NE(message, nullptr);
    message->exit(true);
    ASSERT_TRUE(runFramesUntil([this] { return !playScenes.empty(); }));
    EXPECT_EQ(playScenes.size(), 1u) << "the machine opens without the gift";
}

TEST_F(MachineLoadingTest, a_refused_gift_that_cannot_be_told_opens_the_machine_at_once) {
    // Without this hook no message can be made and so none can be closed; waiting for one would
    // hold the machine for ever.
    slots_kelvo::shellScreens().giftRefusedDlg = nullptr;
    attachGift(42, false);
    replies[kCollectGiftRoute] = Answer{0, R"({"code":500,"errMsg":"request failed, status error"})"};
    startMachineLoading();
    runUntilSettled();
    EXPECT_EQ(playScenes.size(), 1u);
    EXPECT_EQ(ocean->getFreeSpinGift(), nullptr);
}

TEST_F(MachineLoadingTest, the_gift_stays_valid_while_the_machine_loads_though_the_list_lets_it_go) {
    // Made on the device, the gift is held by nothing but the list.
    Gift* gift = new Gift();
    gift->id = 9;
    gift->objType = 10000;
    gift->objCount = 5;
    SlotsController::getInstance()->getGifts().pushBack(gift);
    ocean->setFreeSpinGift(gift);
    // Gives up the reference from `new`, which leaves the one held by the list. Collecting the
    // gift takes that away too, so the loading has to hold the gift itself meanwhile.
    gift->release();
    replies[kCollectGiftRoute] = Answer{0, R"({"code":200})"};
    startMachineLoading();
    runUntilSettled();
    EXPECT_FALSE(giftListed(gift));
    // An ASSERT, because the next line reads through the pointer.
    ASSERT_EQ(ocean->getFreeSpinGift(), gift);
    EXPECT_EQ(gift->objCount, 5) << "the machine reads the gift it was entered with";
    ocean->setFreeSpinGift(nullptr);
}

TEST_F(MachineLoadingTest, a_configuration_that_fails_shows_the_connection_lost_dialog_and_opens_nothing) {
    // Three ways to fail: a body cut off in the middle, an error status, and a malformed body
    // whose length the server doesn't announce.
    const std::vector<std::pair<const char*, Reply>> cases = {
        {"malformed", Reply{200, {}, R"({"maxline": 25, "symbols": [)"}},
        {"not found", Reply{404, {}, "<html>missing</html>"}},
        {"no length, malformed", Reply{200, {}, "{not json", false, false}},
    };
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        // Each case needs an empty list, or the dialog of the one before would count as its
        // outcome.
        dialogs->asked.clear();
        http.setReply("/ocean.json", reply);
        startMachineLoading();
        runUntilSettled();
        // The request for the dialog carries the lobby value and the machine's tag.
        EXPECT_EQ(dialogs->asked, std::vector<std::string>{"networkError 3 ocean"});
        EXPECT_TRUE(playScenes.empty());
        // 10 is what the configuration itself counts for, so the bar may not pass it.
        EXPECT_LE(loading->getThemeProgress(), 10);
        EXPECT_FALSE(SlotsController::getInstance()->isCurrentTheme("ocean"));
        screen.release();
    }
}

TEST_F(MachineLoadingTest, a_configuration_served_without_a_length_is_parsed_at_the_end_of_its_transfer) {
    // The same good configuration without an announced length: its end shows only when the
    // transfer ends, and parsing has to wait for that.
    http.setReply("/ocean.json", Reply{200, {}, fixtureText("machines/ocean.json"), false, false});
    startMachineLoading();
    runUntilSettled();
    EXPECT_TRUE(SlotsController::getInstance()->isCurrentTheme("ocean"));
    EXPECT_EQ(playScenes.size(), 1u);
}

TEST_F(MachineLoadingTest, a_failed_unzip_shows_the_download_failed_dialog_and_trying_again_downloads_anew) {
    ocean->installedVersion = 0;
    // 3000 bytes that are no archive: the download itself succeeds and the unzip fails, which the
    // "unzip" in the dialog request tells apart.
    http.setReply("/ocean.zip", Reply{200, {}, varied(3000)});
    startMachineLoading();
    runUntilSettled();
    EXPECT_EQ(dialogs->asked, std::vector<std::string>{"downloadErr 3 unzip"});
    EXPECT_TRUE(playScenes.empty());
    const int failedAt = loading->getThemeProgress();
    // Above 10, so the configuration was already counted when the package failed.
    EXPECT_GT(failedAt, 10);

    http.setReply("/ocean.zip", Reply{200, {}, package});
    // Emptied so that the smallest value below comes from the retry alone.
    progress.clear();
    // Settled again only by the retry's own outcome, not by the first dialog.
    dialogs->asked.clear();
    // Posts the notification that starts the retry, without going through the dialog.
    engine::NotificationCenter::getInstance()->postNotification(Loading::MSG_RETRY_DOWNLOAD);
    runUntilSettled();
    ASSERT_FALSE(progress.empty());
    EXPECT_LT(*std::min_element(progress.begin(), progress.end()), failedAt) << "the bar drops back first";
    EXPECT_EQ(progress.back(), 100);
    EXPECT_EQ(playScenes, std::vector<std::string>{"ocean 3"});
    // The configuration once and the package twice.
    EXPECT_EQ(machineRequests(), 3u) << "the configuration is not downloaded again";
}

TEST_F(MachineLoadingTest, a_disconnect_during_the_package_download_stops_the_loading_for_good) {
    // The helper's own ASSERT can't end this test, so its failure is passed on here.
    ASSERT_NO_FATAL_FAILURE(startLoadingWithThePackageHeld());
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("onDisconnect");
    EXPECT_TRUE(Loading::isLoadingStopped());
    // The base scene's dialog at once, the cancelled download's report later (dropped: one is open).
    ASSERT_TRUE(runFramesUntil([this] { return dialogs->asked.size() == 2; }));
    // Some frames more, in which a loading that had not really stopped could still open the
    // machine.
    for (int i = 0; i < 10; ++i) {
        Director::getInstance()->mainLoop(1.0f / 60);
    }
    EXPECT_TRUE(playScenes.empty());
    EXPECT_LT(loading->getThemeProgress(), 100);
}

TEST_F(MachineLoadingTest, a_configuration_that_ends_after_a_disconnect_starts_no_package_download) {
    // Version 0 makes a download due, so its absence below is the work of the disconnect.
    ocean->installedVersion = 0;
    screen.show(ocean, 3, ocean);
    Director::getInstance()->mainLoop(1.0f / 60);
    // Before any downloader exists: the cancel has nothing to reach.
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("onDisconnect");
    // Started after the disconnect: the configuration worker still runs to its end, and what comes
    // after it has to see that the loading was stopped.
    loading->loadTheme(ocean, 3);
    ASSERT_TRUE(runFramesUntil([] { return ThemeConfigDownload::inFlight() == 0; }));
    // Half a second of game time in which a package request would show up.
    for (int i = 0; i < 30; ++i) {
        Director::getInstance()->mainLoop(1.0f / 60);
    }

    // The configuration alone: nothing fetched behind the connection-lost dialog.
    EXPECT_EQ(machineRequests(), 1u);
    EXPECT_TRUE(playScenes.empty());
}

TEST_F(MachineLoadingTest, leaving_the_game_mid_download_ends_the_transfer_and_runs_nothing_on_freed_memory) {
    ASSERT_NO_FATAL_FAILURE(startLoadingWithThePackageHeld());

    // Drops the test's hold on the screen, so that the shutdown meets the game as it would be
    // outside a test.
    screen.release();

    const auto started = std::chrono::steady_clock::now();
    // Has to cancel the held transfer and wait for its worker; the package itself would take five
    // minutes to come.
    slots_kelvo::shutDownGame();
    const auto took = std::chrono::steady_clock::now() - started;

    // The worker ended and its last report ran before the director went, so
    // nothing posts into freed memory and nothing holds the downloader.
    EXPECT_EQ(engine::Workers::running(), 0u);
    // A guard against waiting for the held answer, not a speed figure.
    EXPECT_LT(took, std::chrono::seconds(10));
    // The cancelled package isn't recorded as installed, so the next entry downloads it again.
    EXPECT_EQ(ocean->installedVersion, 0);
}

TEST_F(MachineLoadingTest, the_layer_may_leave_while_its_configuration_worker_runs) {
    Reply slow{200, {}, fixtureText("machines/ocean.json")};
    // Keeps the worker busy while the few frames below run and the layer is replaced.
    slow.delay = std::chrono::milliseconds(200);
    http.setReply("/ocean.json", slow);
    startMachineLoading();
    // Waits until the server has seen the request, so the worker is certainly under way when it is
    // counted.
    ASSERT_TRUE(http.waitForRequests(1, std::chrono::seconds(10)));
    ASSERT_EQ(ThemeConfigDownload::inFlight(), 1);
    for (int i = 0; i < 3; ++i) {
        Director::getInstance()->mainLoop(1.0f / 60);
    }
    // The scene is replaced and the test's hold dropped while the worker still waits for its
    // answer.
    Director::getInstance()->replaceScene(GameScene::create(nullptr, -1));
    screen.release();
    EXPECT_TRUE(runFramesUntil([] { return ThemeConfigDownload::inFlight() == 0; }));
    // Runs whatever the worker handed over to the main thread when it ended.
    for (int i = 0; i < 5; ++i) {
        Director::getInstance()->mainLoop(1.0f / 60);
    }
    // The configuration arrived, but with the layer gone its result is dropped: no current
    // machine, no scene and no dialog.
    EXPECT_FALSE(SlotsController::getInstance()->isCurrentTheme("ocean"));
    EXPECT_TRUE(playScenes.empty());
    EXPECT_TRUE(dialogs->asked.empty());
}

TEST_F(MachineLoadingTest, a_tag_that_is_no_plain_folder_name_is_refused_and_leads_back_to_the_lobby) {
    // Joined to the writable folder, this tag would lead one level up, to "escape" beside
    // "writable", which is where the check below looks.
    ocean->tag = "../escape";
    startMachineLoading();
    runUntilSettled();
    EXPECT_FALSE(fs::exists(folder.path() + "escape"));
    // Refused before the configuration is asked for, so the server sees nothing.
    EXPECT_EQ(machineRequests(), 0u);
    // The run settles on the change of scene, as neither a play scene nor a dialog is expected.
    auto* next = dynamic_cast<GameScene*>(Director::getInstance()->getRunningScene());
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, scene);
    EXPECT_EQ(next->theme, nullptr);
}

} // namespace
