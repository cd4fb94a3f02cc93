// The lobby's house ads in a stand-in lobby scene: the request through the
// stand-in Pomelo library (the test answers as the server), the pictures from
// a local HTTP server into the offer-picture folder, the offers one at a time,
// the folder's clean-up and the daily bonus after them.
#include "HouseAdsHost.h"

#include "app/AssetLoader.h"
#include "app/OfferPictures.h"
#include "dialogs/DailyBonus.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/network/HttpClient.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "server/FakeServerFixture.h"
#include "state/Me.h"
#include "state/SlotsController.h"
#include "support/EngineFrames.h"
#include "support/PictureFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using slots_kelvo::Ads;
using slots_kelvo::LobbyHouseAds;
using slots_kelvo::SlotsController;

const std::string kListAdsRoute = "casino.adsHandler.listAds";

// One ad of a server reply as answer() writes it: the picture's path on the local server, then the
// countdown flag and the time left that go with it.
struct AdEntry {
    std::string path;
    bool countdown = false;
    int left = 0;
};

// The test plays the server on both sides: library takes the ad request and gives the list, http
// gives the pictures. arrive() puts up a new lobby scene and asks for its ads, answer() replies
// and runs frames until the loading ends, and closeEveryOffer() works through the queue. The scene
// and the on-sale observer write into one shared trace, so the order of loading, announcements and
// offers can be compared directly.
class HouseAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The singletons outlive a single test, so stored settings are dropped before the writable
        // path moves to this test's temporary folder.
        engine::UserDefault::destroyInstance();
        files->setWritablePath(writable.path());
        files->setSearchPaths({});
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FIXED_HEIGHT);
        engine::SimpleAudioEngine::getInstance()->useBackend(nullptr);
        // All the frames share one rectangle of one blank sheet. The dialogs only need to find the
        // names; what the pictures look like plays no part.
        sheet = engine::Texture2D::create("house-ads.png", engine::Size(2048, 2048));
        for (const char* name : {"bg_common_dlg.png", "bt_dlg_close_nor.png", "bt_dlg_close_hl.png",
                                 "ic_dlg_loading.png", "bt_collect_nor.png", "bt_collect_hl.png"}) {
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 300, 120)), name);
        }
        // The login fetches its gate document from this local server, so the server has to be up
        // first.
        ASSERT_TRUE(http.isListening());
        ASSERT_TRUE(logInThroughStandIns(library, http, slots_kelvo::SlotsKelvoClient::getInstance()));
        // A count of -1 means no daily bonus is due. Without it a bonus could open at the end of
        // the queue in tests that are not about it.
        SlotsController::getInstance()->parseMe({{"dailyBonusCount", slots_kelvo::Value(-1)}});
        // The callback captures this fixture, so it must be removed again before the fixture goes;
        // TearDown does that first.
        engine::NotificationCenter::getInstance()->addObserver(
            &watcher,
            [this](const engine::NotificationPayload& payload) {
                auto* ad = dynamic_cast<Ads*>(payload.asObject());
                trace.push_back("on sale " + (ad ? ad->imageUrl : std::string("nothing")));
            },
            "MSG_SHOW_ONSALE_ADS");
    }
    // Everything global is taken down here, while library, http and the temporary folder still
    // exist: they are members and are destroyed only after TearDown has returned. The observer is
    // removed while the notification center it was added to is still there.
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(&watcher);
        slots_kelvo::SlotsKelvoClient::destroyInstance();
        engine::HttpClient::destroyInstance();
        engine::Director::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::NotificationCenter::destroyInstance();
        SlotsController::destroyInstance();
        slots_kelvo::AssetLoader::destroyInstance();
        engine::UserDefault::destroyInstance();
        engine::SimpleAudioEngine::end();
        files->setSearchPaths({});
        // The environment belongs to the whole process, so the variable would otherwise still be
        // set for the next test.
        unsetenv("KELVO_GATE_URL");
    }

    // A new lobby arrives with `entryValue` and asks for its ads.
    HouseAdsHost* arrive(int entryValue = -1,
                         const engine::NotificationPayload& displayTime = engine::NotificationPayload()) {
        // Clearing the sent requests drops those of the login and of earlier arrivals, so that
        // request 0 is the one this lobby makes and requestedDisplay() can insist on exactly one.
        library.sent.clear();
        trace.clear();
        host = HouseAdsHost::create(entryValue, trace);
        engine::Director* director = engine::Director::getInstance();
        // The first arrival of a test starts the director; later ones replace the lobby before
        // them. The frame that follows lets the new scene take over before it asks for ads.
        director->getRunningScene() ? director->replaceScene(host) : director->runWithScene(host);
        frames(1);
        host->ads().loadAds(displayTime);
        return host;
    }
    // The display time of the one house-ad request sent, or -1.
    int requestedDisplay() const {
        // No request, more than one, or another route all give -1, so a request sent twice fails a
        // test just as a missing one does.
        if (library.sent.size() != 1 || library.sent.front().route != kListAdsRoute) {
            return -1;
        }
        const std::string& body = library.sent.front().body;
        // The number is read from just after the first colon: a body of {"display":2} gives 2,
        // since stoi stops at the brace.
        return std::stoi(body.substr(body.find(':') + 1));
    }
    std::string url(const std::string& path) const { return http.url(path); }
    // Answers the house-ad request with `entries` (pictures at the local
    // server's paths) and runs frames until the loading has ended.
    void answer(const std::vector<AdEntry>& entries, int code = 200) {
        // Needs exactly one unanswered ad request from arrive(). The entries are sent whatever the
        // code is, so a refused reply can still carry ads that the lobby must not take up.
        std::string list;
        for (const AdEntry& e : entries) {
            list += std::string(list.empty() ? "" : ",") + R"({"countdown":)" + (e.countdown ? "true" : "false") +
                    R"(,"countdownLeftTime":)" + std::to_string(e.left) + R"(,"click":{"action":0},"image":{"url":")" +
                    url(e.path) + R"(","padding_right":0,"padding_bottom":0}})";
        }
        // A fatal check in a helper leaves only the helper: the calling test goes on after it,
        // with the failure recorded.
        ASSERT_EQ(requestedDisplay() >= 0, true) << "no house-ad request was sent";
        library.reply(0, R"({"code":)" + std::to_string(code) + R"(,"ads":[)" + list + "]}");
        // The wait is for the trace entry, so it relies on arrive() having cleared the trace; an
        // entry from the lobby before would end it at once.
        ASSERT_TRUE(runUntil([this] { return count("loading ended") > 0; }));
        frames(2);
    }
    // A house-ad reply of code 200 listing pictures at the local server's paths; autoreleased.
    SlotsKelvoResponse* listOf(const std::vector<std::string>& paths) const {
        slots_kelvo::ValueVector ads;
        for (const std::string& path : paths) {
            ads.push_back(slots_kelvo::Value(slots_kelvo::ValueMap{
                {"image", slots_kelvo::Value(slots_kelvo::ValueMap{{"url", slots_kelvo::Value(url(path))}})}}));
        }
        // This builds the reply object itself, for tests that hand a list straight to the callback
        // or the event and so bypass the library.
        SlotsKelvoResponse* reply = SlotsKelvoResponse::create();
        reply->result = {{"code", slots_kelvo::Value(200)}, {"ads", slots_kelvo::Value(ads)}};
        return reply;
    }
    // The body is a short text, not image data: what the tests look at is whether a file arrives,
    // not what it shows.
    void serve(const std::string& path, int status = 200) { http.setReply(path, {status, {}, "picture " + path}); }
    std::string pictureOf(const std::string& path) const {
        // The name comes from the same function the ads use, applied to the full address on the
        // local server, so a file stored here is the one the lobby looks for. Equal addresses give
        // equal files.
        return writable.path() + "ads/" + Ads::fileNameForUrl(url(path));
    }
    // Puts a picture into the folder as if an earlier run had fetched it. It has to happen before
    // answer(), or the lobby would download it.
    void store(const std::string& path) {
        std::filesystem::create_directories(writable.path() + "ads");
        ASSERT_TRUE(picture_files::writeFile(pictureOf(path), {'o', 'l', 'd'}));
    }
    // Closes the top offer; false when none is open.
    bool closeOffer() {
        // The frame after exit() lets the closed offer go and the next one open, so that offers()
        // then shows the new state.
        std::vector<StandInOffer*> open = offers();
        if (open.empty()) {
            return false;
        }
        open.back()->exit(true);
        frames(1);
        return true;
    }
    // Looks through the children of the current lobby each time and checks on the way that every
    // offer sits at the offer height.
    std::vector<StandInOffer*> offers() const {
        std::vector<StandInOffer*> found;
        for (engine::Node* child : host->getChildren()) {
            if (auto* offer = dynamic_cast<StandInOffer*>(child)) {
                EXPECT_EQ(offer->getLocalZOrder(), LobbyHouseAds::OFFER_Z);
                found.push_back(offer);
            }
        }
        return found;
    }
    int dailyBonuses() const {
        return static_cast<int>(std::count_if(host->getChildren().begin(), host->getChildren().end(),
                                              [](engine::Node* child) {
                                                  return dynamic_cast<slots_kelvo::DailyBonus*>(child) != nullptr;
                                              }));
    }
    // Closes every offer as it opens; the trace of what was offered.
    void closeEveryOffer() {
        // Ends when a close leaves nothing open, which works because the next offer is there
        // within the single frame closeOffer() runs.
        while (closeOffer()) {
        }
    }
    int count(const std::string& line) const { return static_cast<int>(std::count(trace.begin(), trace.end(), line)); }
    // The pictures asked for, in order (the login's gate document left out).
    std::vector<std::string> requestedPaths() const {
        // The server's list grows over the whole test and is not cleared by arrive(), so a test
        // with several rows must leave out the requests of earlier rows.
        std::vector<std::string> paths;
        for (const LocalHttpServer::Request& request : http.requests()) {
            if (request.path != "/gate.json") {
                paths.push_back(request.path);
            }
        }
        return paths;
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Director::getInstance()->mainLoop(1.0f / 60);
        }
    }
    // Frames until `done` holds; a guard against hanging, not a time limit.
    static bool runUntil(const std::function<bool()>& done) {
        return runFramesUntil(done, std::chrono::seconds(10));
    }

    engine::FileUtils* files = engine::FileUtils::getInstance();
    TempFolder writable;
    engine::Texture2D* sheet = nullptr;
    FakePomeloLibrary library;
    LocalHttpServer http;
    // Not owned: the director holds the scene. The pointer is good until the next arrive()
    // replaces that scene or TearDown destroys the director.
    HouseAdsHost* host = nullptr;
    Trace trace;

private:
    // Holds nothing; its address is the identity under which the on-sale observer is added and
    // later removed.
    struct Watcher : engine::Ref {};
    Watcher watcher;
};

// An entry value of -1 gives 0 and a machine number such as 7 gives 1, but a display time handed
// to loadAds() wins over both: 7 with a given 2 sends 2. The number is also kept for the ads of
// the reply.
TEST_F(HouseAdsTest, the_request_names_the_arrival_unless_a_display_time_is_given) {
    struct Case {
        const char* name;
        int entryValue;
        engine::NotificationPayload displayTime;
        int sent;
    };
    const Case cases[] = {
        {"first lobby after start-up", -1, engine::NotificationPayload(), 0},
        {"back from machine 7", 7, engine::NotificationPayload(), 1},
        {"back from a store", 7, engine::NotificationPayload(2), 2},
        {"given at launch", -1, engine::NotificationPayload(3), 3},
    };
    for (const Case& c : cases) {
        arrive(c.entryValue, c.displayTime);
        EXPECT_EQ(requestedDisplay(), c.sent) << c.name;
        EXPECT_EQ(host->ads().getAdsDisplayTime(), c.sent) << c.name;
    }
}

TEST_F(HouseAdsTest, stored_pictures_cost_no_download_and_their_offers_show_one_after_another) {
    for (const char* path : {"/a.png", "/b.png", "/c.png"}) {
        store(path);
    }
    arrive(7);
    answer({{"/a.png"}, {"/b.png"}, {"/c.png"}});
    // All three files were in the folder before the list came, so the local server sees no picture
    // request at all.
    EXPECT_TRUE(requestedPaths().empty());
    for (const Ads* ad : host->ads().getAds()) {
        EXPECT_TRUE(ad->downloaded);
        EXPECT_EQ(ad->displayTime, 1);
        EXPECT_EQ(ad->filePath, writable.path() + "ads/" + ad->fileName);
        EXPECT_TRUE(slots_kelvo::AssetLoader::getInstance()->fileExists(ad->fileName));
    }
    // Loading ends once and only the first offer is open. The second and third appear in the trace
    // only after the one before has been closed.
    EXPECT_EQ(trace, (Trace{"loading ended", "offer " + url("/a.png")}));
    EXPECT_TRUE(closeOffer());
    EXPECT_EQ(offers().size(), 1u) << "one offer at a time";
    closeEveryOffer();
    EXPECT_EQ(trace, (Trace{"loading ended", "offer " + url("/a.png"), "offer " + url("/b.png"),
                            "offer " + url("/c.png")}));
    // An index of -1 marks a queue that has been shown to its end.
    EXPECT_EQ(host->ads().getShowIndex(), -1);
}

// Each row lists three pictures and gives each a status. A failure costs only its own offer: with
// 200, 404, 200 all three are still requested in order, but just the first and the third are
// offered.
TEST_F(HouseAdsTest, pictures_are_fetched_one_at_a_time_in_queue_order_and_a_failed_one_is_skipped) {
    struct Case {
        const char* name;
        std::vector<int> statuses;
        std::vector<std::string> offered;
    };
    const Case cases[] = {
        {"all stored", {200, 200, 200}, {"/0.png", "/1.png", "/2.png"}},
        {"the second fails", {200, 404, 200}, {"/0.png", "/2.png"}},
        {"the first and last fail", {500, 200, 404}, {"/1.png"}},
        {"none arrives", {404, 404, 404}, {}},
    };
    int run = 0;
    for (const Case& c : cases) {
        std::vector<AdEntry> entries;
        std::vector<std::string> paths;
        for (size_t i = 0; i < c.statuses.size(); ++i) {
            // The run number keeps the addresses of the rows apart. With the same path twice, a
            // file stored by an earlier row would make the download needless and the request count
            // wrong.
            const std::string path = "/run" + std::to_string(run) + "/" + std::to_string(i) + ".png";
            serve(path, c.statuses[i]);
            entries.push_back({path});
            paths.push_back(path);
        }
        const size_t before = requestedPaths().size();
        arrive();
        answer(entries);
        std::vector<std::string> requested = requestedPaths();
        // Cuts off what earlier rows had asked for, leaving the requests of this row alone.
        requested.erase(requested.begin(), requested.begin() + static_cast<std::ptrdiff_t>(before));
        EXPECT_EQ(requested, paths) << c.name;
        Trace expected{"loading ended"};
        for (const std::string& offered : c.offered) {
            expected.push_back("offer " + url("/run" + std::to_string(run) + offered));
        }
        closeEveryOffer();
        EXPECT_EQ(trace, expected) << c.name;
        for (size_t i = 0; i < c.statuses.size(); ++i) {
            // A failed download must leave no file behind, or the next arrival would take it for a
            // stored picture.
            EXPECT_EQ(std::filesystem::exists(pictureOf(paths[i])), c.statuses[i] == 200) << c.name << " " << i;
        }
        ++run;
    }
}

TEST_F(HouseAdsTest, the_next_picture_is_asked_for_only_once_the_last_one_has_come) {
    serve("/first.png");
    serve("/second.png");
    arrive();
    library.reply(0, R"({"code":200,"ads":[{"image":{"url":")" + url("/first.png") +
                         R"("}},{"image":{"url":")" + url("/second.png") + R"("}}]})");
    frames(1);
    // The count of two is the login's gate document and the first picture.
    ASSERT_TRUE(http.waitForRequests(2, std::chrono::seconds(10)));
    // The second can only be asked for from the engine thread, after the first's answer.
    EXPECT_EQ(requestedPaths(), std::vector<std::string>{"/first.png"});
    ASSERT_TRUE(runUntil([this] { return count("loading ended") > 0; }));
    EXPECT_EQ(requestedPaths(), (std::vector<std::string>{"/first.png", "/second.png"}));
}

TEST_F(HouseAdsTest, two_ads_with_one_picture_share_its_file_and_its_download) {
    serve("/same.png");
    arrive();
    answer({{"/same.png"}, {"/same.png"}});
    // Both ads name the same address and so the same file: one request serves them, and the second
    // ad counts as downloaded as well.
    EXPECT_EQ(requestedPaths(), std::vector<std::string>{"/same.png"});
    ASSERT_EQ(host->ads().getAds().size(), 2u);
    EXPECT_TRUE(host->ads().getAds().at(1)->downloaded);
}

// The announcement belongs to the ad's turn in the queue, not to the arrival of the list: the sale
// ad comes second, so its message follows the first offer. The ad without a countdown is never
// announced.
TEST_F(HouseAdsTest, an_ad_with_a_countdown_is_announced_just_before_its_offer_opens) {
    store("/plain.png");
    store("/sale.png");
    arrive();
    answer({{"/plain.png"}, {"/sale.png", true, 60000}});
    closeEveryOffer();
    EXPECT_EQ(trace, (Trace{"loading ended", "offer " + url("/plain.png"), "on sale " + url("/sale.png"),
                            "offer " + url("/sale.png")}));
}

TEST_F(HouseAdsTest, an_offer_that_cannot_be_built_does_not_hold_up_the_others) {
    store("/a.png");
    store("/broken.png");
    store("/c.png");
    arrive();
    // Set on the new lobby before its list arrives, because the first offer opens while answer()
    // is still running.
    host->refusedOffer = "broken";
    answer({{"/a.png"}, {"/broken.png"}, {"/c.png"}});
    closeEveryOffer();
    // The refused offer leaves no entry and nothing to close, so the queue has to move on to the
    // third by itself.
    EXPECT_EQ(trace, (Trace{"loading ended", "offer " + url("/a.png"), "offer " + url("/c.png")}));
}

// Counts of 0, 3 and 6 are due, -1 is not. The bonus comes when the queue runs out, whether the
// list was empty, refused or shown to the end, and at most once in each lobby.
TEST_F(HouseAdsTest, the_daily_bonus_follows_the_queue_when_due_and_opens_once_however_often_a_store_closes) {
    struct Case {
        const char* name;
        int code;
        std::vector<AdEntry> ads;
        int dailyBonusCount;
        int bonuses;
    };
    const Case cases[] = {
        {"empty list, bonus due", 200, {}, 3, 1},
        {"refused list, bonus due", 500, {{"/x.png"}}, 0, 1},
        {"after one offer", 200, {{"/x.png"}}, 6, 1},
        {"nothing due", 200, {{"/x.png"}}, -1, 0},
    };
    store("/x.png");
    for (const Case& c : cases) {
        // Written to the record before the lobby arrives. Each row has its own lobby, which is why
        // the bonus can open again from one row to the next.
        SlotsController::getInstance()->getMe()->dailyBonusCount = c.dailyBonusCount;
        arrive();
        answer(c.ads, c.code);
        closeEveryOffer();
        EXPECT_EQ(dailyBonuses(), c.bonuses) << c.name;
        // Stores closing later ask for the next ad again: the bonus stays single.
        for (int i = 0; i < 3; ++i) {
            engine::NotificationCenter::getInstance()->postNotification("MSG_SHOW_NEXT_ADS");
        }
        EXPECT_EQ(dailyBonuses(), c.bonuses) << c.name;
        for (engine::Node* child : host->getChildren()) {
            if (auto* bonus = dynamic_cast<slots_kelvo::DailyBonus*>(child)) {
                EXPECT_EQ(bonus->getLocalZOrder(), LobbyHouseAds::DIALOG_Z);
                bonus->exit(false);
            }
        }
        // The closed bonus needs this frame to leave the scene; only then does a count of 0 show
        // that the next message opened no new one.
        frames(1);
        engine::NotificationCenter::getInstance()->postNotification("MSG_SHOW_NEXT_ADS");
        EXPECT_EQ(dailyBonuses(), 0) << c.name << ": not again once closed, even still due";
    }
}

TEST_F(HouseAdsTest, without_a_folder_nothing_is_asked_and_the_loading_ends_at_once) {
    // A plain file with the folder's name is in the way, so the folder cannot be made. With
    // nowhere to keep pictures the lobby sends no request, but it must still report the end of
    // loading, or whatever waits for it would hang.
    ASSERT_TRUE(picture_files::writeFile(writable.path() + "ads", {1}));
    arrive();
    EXPECT_TRUE(library.sent.empty());
    EXPECT_EQ(trace, Trace{"loading ended"});
    EXPECT_EQ(host->ads().getAdsFolder(), "");
}

// The files in the folder are the others, the shown picture and the leftover: 10 + 1 + 1 makes
// twelve and stays, 11 + 1 + 1 makes thirteen and is trimmed. The missing picture is answered with
// 404 and adds no file.
TEST_F(HouseAdsTest, the_folder_is_trimmed_past_twelve_files_but_keeps_the_pictures_the_queue_shows) {
    struct Case {
        const char* name;
        int others;
        bool trimmed;
    };
    const Case cases[] = {
        {"twelve files in all", 10, false},
        {"thirteen files in all", 11, true},
        {"many files", 40, true},
    };
    for (const Case& c : cases) {
        // The row starts from no folder at all, since its exact file count decides the outcome;
        // store() makes the folder again.
        std::filesystem::remove_all(writable.path() + "ads");
        store("/shown.png");
        serve("/missing.png", 404);
        std::vector<std::string> others;
        for (int i = 0; i < c.others; ++i) {
            others.push_back(writable.path() + "ads/" + std::to_string(1000 + i) + ".png");
            picture_files::writeFile(others.back(), {1});
        }
        // A leftover of a download cut short is no picture of the queue.
        others.push_back(writable.path() + "ads/.4.png.tmp-abcdef");
        picture_files::writeFile(others.back(), {1});
        arrive();
        answer({{"/shown.png"}, {"/missing.png"}});
        closeEveryOffer();
        EXPECT_TRUE(std::filesystem::exists(pictureOf("/shown.png"))) << c.name;
        for (const std::string& other : others) {
            // Trimming does not stop at twelve: once the limit is passed, every file the queue
            // does not show goes, the leftover included.
            EXPECT_EQ(std::filesystem::exists(other), !c.trimmed) << c.name << " " << other;
        }
    }
}

TEST_F(HouseAdsTest, the_on_sale_banner_can_open_an_offer_again_after_the_queue) {
    store("/sale.png");
    arrive();
    answer({{"/sale.png", true, 60000}});
    closeEveryOffer();
    Ads* sale = host->ads().getAds().at(0);
    // The message carries the ad itself, and the offer that opens must be for that same object.
    // This runs after the queue has ended, so it does not depend on the queue's place.
    engine::NotificationCenter::getInstance()->postNotification("MSG_SHOW_ADS", sale);
    ASSERT_EQ(offers().size(), 1u);
    EXPECT_EQ(offers().front()->getAd(), sale);
}

TEST_F(HouseAdsTest, a_picture_that_arrives_after_its_lobby_is_gone_reaches_nothing) {
    serve("/late.png");
    arrive();
    // Declared before the object whose callback refers to it, and still alive when a late answer
    // might try to count.
    int ended = 0;
    LobbyHouseAds::Host owner;
    owner.scene = host;
    owner.loadingEnded = [&ended] { ++ended; };
    // A second loader beside the one in the scene, held by a pointer so that it can be destroyed
    // in the middle of a download.
    auto gone = std::make_unique<LobbyHouseAds>(owner);
    gone->loadAds(engine::NotificationPayload());
    engine::EventCustom list("listAdsCB");
    list.setUserData(listOf({"/late.png"}));
    // The list is handed to this object directly. Sent as an event it would also reach the
    // fixture's own lobby, which would then fetch the picture as well.
    gone->onListAdsCallback(&list);
    ASSERT_TRUE(http.waitForRequests(2, std::chrono::seconds(10)));
    // Its lobby goes before the picture can come: no frame has run since it was asked for.
    gone.reset();
    // The file is still written although nobody waits for it any more; what must not happen is a
    // call into the destroyed loader. The extra frames leave room for such a call before the count
    // is checked.
    EXPECT_TRUE(runUntil([this] { return std::filesystem::exists(pictureOf("/late.png")); }));
    frames(5);
    EXPECT_EQ(ended, 0);
}

// The second list replaces the first while its picture is under way. The old answer must then
// neither mark an ad as downloaded nor finish the loading, so only the new ad is left and the
// loading ends once.
TEST_F(HouseAdsTest, a_new_list_while_a_picture_is_coming_starts_over_without_taking_that_picture) {
    serve("/old.png");
    serve("/fresh.png");
    arrive();
    library.reply(0, R"({"code":200,"ads":[{"image":{"url":")" + url("/old.png") + R"("}}]})");
    frames(1);
    // Two requests are the login's document and the old picture, so the download is known to be
    // under way before the list is replaced.
    ASSERT_TRUE(http.waitForRequests(2, std::chrono::seconds(10)));
    // A second list before the old picture's answer can reach the engine thread.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("listAdsCB", listOf({"/fresh.png"}));
    ASSERT_TRUE(runUntil([this] { return std::filesystem::exists(pictureOf("/fresh.png")); }));
    ASSERT_TRUE(runUntil([this] { return count("loading ended") > 0; }));
    // These frames give the old picture's answer time to come in late, so that a second end of
    // loading would be seen.
    frames(5);
    EXPECT_EQ(count("loading ended"), 1) << "the old picture does not end the loading a second time";
    ASSERT_EQ(host->ads().getAds().size(), 1u);
    EXPECT_EQ(host->ads().getAds().at(0)->imageUrl, url("/fresh.png"));
    EXPECT_TRUE(host->ads().getAds().at(0)->downloaded);
}

} // namespace
