// The out-of-coins offer of the play screen: the server's offer through the
// stand-in Pomelo library (the test answers as the server), its picture from
// a local HTTP server into the offer-picture folder, and the plain
// out-of-coins dialog whenever something fails.
#include "PlaySceneServerFixture.h"

#include "app/OfferPictures.h"
#include "dialogs/AdLayer.h"
#include "dialogs/OutofCoinDlg.h"
#include "engine/storage/FileUtils.h"
#include "state/Ads.h"
#include "support/EngineFrames.h"
#include "support/PictureFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using slots_kelvo::AdLayer;
using slots_kelvo::Ads;
using slots_kelvo::OutofCoinDlg;
using slots_kelvo::PlayScene;

// Requests are counted and answered by this route.
const char* const kListAdsOutOfCoin = "casino.adsHandler.listAdsOutOfCoin";
const char* const kPicturePath = "/ads/out_of_coins.png";

// The same bytes on each call, so a stored file can be compared with a fresh copy.
std::string picture() {
    const std::vector<unsigned char> png = picture_files::encodePng(8, 6, picture_files::patternRgba(8, 6));
    return std::string(png.begin(), png.end());
}

// Plays both sides of an offer. A test posts the refusal, answers the request it caused as the
// server, and lets the HTTP server deliver the picture while frames run. The counts of requests
// and downloads then tell which of the two steps a refusal went through again.
class OutOfCoinOfferTest : public PlaySceneServerFixture {
protected:
    void SetUp() override {
        PlaySceneServerFixture::SetUp();
        played = play("ocean");
        ASSERT_NE(played, nullptr);
        // Recording starts before any refusal, so a later check on `posted` can see this message.
        record("MSG_SHOW_NEXT_ADS");
        // Entering the scene may have sent requests of its own; the counts of a test begin after
        // them.
        library.sent.clear();
    }

    // Posts the message directly, so no test has to bring the balance down or spin.
    static void refuseSpin() { engine::NotificationCenter::getInstance()->postNotification("MSG_SHOW_OUTOFCOIN"); }
    // The reply "listAdsOutOfCoinCB" of code `code` with `ads`.
    static std::string reply(int code, const std::string& ads) {
        // An empty `ads` leaves the key out altogether: reply(200, "") gives {"code":200}, while
        // reply(200, "[]") gives {"code":200,"ads":[]}.
        return R"({"code":)" + std::to_string(code) + (ads.empty() ? "" : R"(,"ads":)" + ads) + "}";
    }
    // An offer whose picture is at the local server's `path`; `click` is the
    // "click" entry.
    std::string offer(const std::string& click = R"({"action":1,"sku":{"sku":"kelvo.coins.rescue",
        "realPrice":1.99,"items":[{"objType":10001,"objCount":50000}]}})",
                      const std::string& path = kPicturePath) const {
        return R"({"click":)" + click + R"(,"image":{"url":")" + http.url(path) +
               R"(","padding_right":96,"padding_bottom":48.5}})";
    }
    void answerOffer(const std::string& json) { answerRequest(lastOn(kListAdsOutOfCoin), json); }
    size_t offerRequests() const { return sentOn(kListAdsOutOfCoin).size(); }
    // Counts every request to the HTTP server beyond the gate document, whatever its path, so a
    // fetch of a wrong address would show up too.
    size_t downloads() const { return http.requests().size() - gateRequests; }

    std::string storedPath(const std::string& path = kPicturePath) const {
        // The file name is derived from the picture's full URL, so the same URL leads to the same
        // file on a later refusal.
        return folder.path() + "ads/" + Ads::fileNameForUrl(http.url(path));
    }
    // The names of the files in the offer-picture folder.
    std::vector<std::string> folderFiles() const {
        std::vector<std::string> names;
        std::error_code missing;
        // With the error code passed in, a folder that does not exist yields an empty range
        // instead of an exception. No folder and an empty folder therefore both give an empty
        // list.
        for (const auto& entry : std::filesystem::directory_iterator(folder.path() + "ads", missing)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }
    // Frames until `done` holds; a guard against hanging, not a time limit.
    static bool runUntil(const std::function<bool()>& done) {
        return runFramesUntil(done, std::chrono::seconds(10));
    }
    bool offerShown() const { return !dialogs<AdLayer>().empty(); }
    bool plainShown() const { return !dialogs<OutofCoinDlg>().empty(); }
    // Closes whatever dialog the refusal opened.
    void closeDialogs() {
        for (auto* dialog : dialogs<AdLayer>()) {
            dialog->exit(false);
        }
        for (auto* dialog : dialogs<OutofCoinDlg>()) {
            dialog->exit(false);
        }
        // A frame runs after the exits, before the caller looks at the dialogs or refuses again.
        stepFrame();
    }

    // The gate document the login fetched from the same server.
    size_t gateRequests = 1;
};

TEST_F(OutOfCoinOfferTest, the_first_refusal_asks_the_server_and_shows_the_offer_once_its_picture_is_stored) {
    http.setReply(kPicturePath, {200, {}, picture()});
    refuseSpin();
    EXPECT_EQ(offerRequests(), 1u);
    EXPECT_EQ(busyDialogs(), 1) << "while the server is asked";

    answerOffer(reply(200, offer()));
    // No frame has been stepped since the answer, and the count is still one: the wait for the
    // picture does not put a second busy dialog on top of the first.
    EXPECT_EQ(busyDialogs(), 1) << "while the picture comes";
    ASSERT_TRUE(runUntil([this] { return offerShown(); }));
    EXPECT_EQ(busyDialogs(), 0);
    AdLayer* shown = dialogs<AdLayer>().front();
    EXPECT_EQ(shown->getLocalZOrder(), PlayScene::OFFER_Z);
    EXPECT_EQ(shown->getCountdownLabel(), nullptr) << "the offer runs no countdown";

    // The offer stays with the scene after it is shown, which is what lets later refusals do
    // without the server.
    const Ads* kept = played->outOfCoinOffer;
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->downloaded);
    EXPECT_EQ(kept->filePath, storedPath());
    // The reply carries no display time, so this value does not come from the server.
    EXPECT_EQ(kept->displayTime, 3);
    EXPECT_EQ(kept->action, 1);
    ASSERT_NE(kept->shopItem, nullptr);
    EXPECT_EQ(kept->paddingBottom, 48.5f);
    // Written whole under its name, nothing else beside it.
    EXPECT_EQ(folderFiles(), std::vector<std::string>{Ads::fileNameForUrl(http.url(kPicturePath))});
    std::ifstream stored(storedPath(), std::ios::binary);
    // Compared byte for byte in binary mode, so a cut or converted file fails.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stored), {}), picture());
    // Searched after every other folder.
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths().back(), folder.path() + "ads/");
}

TEST_F(OutOfCoinOfferTest, a_kept_offer_shows_again_at_once_without_asking_or_downloading) {
    http.setReply(kPicturePath, {200, {}, picture()});
    refuseSpin();
    answerOffer(reply(200, offer()));
    ASSERT_TRUE(runUntil([this] { return offerShown(); }));
    for (int refusal = 2; refusal <= 3; ++refusal) {
        // The old dialog must be gone first, or offerShown() would be true without the new refusal
        // doing anything.
        closeDialogs();
        refuseSpin();
        // Checked with no frame in between: the kept offer opens within the refusal itself.
        EXPECT_TRUE(offerShown()) << refusal;
        EXPECT_EQ(busyDialogs(), 0) << refusal;
    }
    EXPECT_EQ(offerRequests(), 1u) << "three refusals ask the server once";
    EXPECT_EQ(downloads(), 1u);
}

TEST_F(OutOfCoinOfferTest, a_picture_already_stored_is_shown_without_a_download) {
    std::filesystem::create_directories(folder.path() + "ads");
    // Placed under the very name that the offer's URL leads to. The HTTP server gets no reply for
    // the picture here, so only the stored file can supply it.
    ASSERT_TRUE(picture_files::writeFile(storedPath(), picture_files::encodePng(8, 6, picture_files::patternRgba(8, 6))));
    refuseSpin();
    answerOffer(reply(200, offer()));
    EXPECT_TRUE(offerShown()) << "in the frame of the reply";
    EXPECT_EQ(busyDialogs(), 0);
    EXPECT_EQ(downloads(), 0u);
}

TEST_F(OutOfCoinOfferTest, every_failure_ends_in_the_plain_dialog_and_the_next_refusal_tries_again) {
    struct Case {
        const char* name;
        // The server's answer to the first refusal.
        std::string reply;
        // The picture's reply, when the offer names one.
        int pictureStatus;
        std::string pictureBody;
        // What the second refusal retries: the server's offer, or the picture.
        bool asksAgain;
    };
    // The first four replies yield no offer, so nothing is kept and the second refusal asks the
    // server again. In the last two the offer is good and only its picture fails, so the offer is
    // kept and just the picture is fetched again. The zero status marks the cases in which no
    // picture is served.
    const Case cases[] = {
        {"a refused request", reply(503, ""), 0, "", true},
        {"no offer", reply(200, ""), 0, "", true},
        {"an offer that is no map", reply(200, "[]"), 0, "", true},
        {"an offer without a click", reply(200, R"({"image":{"url":"x"}})"), 0, "", true},
        {"a picture that is not found", reply(200, offer()), 404, "missing", false},
        {"a picture that is not a picture", reply(200, offer()), 200, "<html>no picture</html>", false},
    };
    for (const Case& c : cases) {
        // The picture cases end with a picture stored under the same URL. Left in place, it would
        // be found by the next case, which would then never see its failure.
        std::filesystem::remove_all(folder.path() + "ads");
        // A fresh scene has no kept offer, so the first refusal of each case has to ask.
        played = play("ocean");
        ASSERT_NE(played, nullptr) << c.name;
        library.sent.clear();
        // Taken after the scene is entered, so requests made on the way in do not count towards
        // the case.
        const size_t downloadsBefore = downloads();
        if (c.pictureStatus != 0) {
            http.setReply(kPicturePath, {c.pictureStatus, {}, c.pictureBody});
        }
        refuseSpin();
        answerOffer(c.reply);
        ASSERT_TRUE(runUntil([this] { return plainShown(); })) << c.name;
        EXPECT_EQ(dialogs<OutofCoinDlg>().front()->getLocalZOrder(), PlayScene::DIALOG_Z) << c.name;
        EXPECT_FALSE(offerShown()) << c.name;
        EXPECT_EQ(busyDialogs(), 0) << c.name;
        if (c.pictureStatus != 0) {
            // This holds for the answer with status 200 as well: a body that is no picture must
            // not stay on disk, since a stored file is shown without a download.
            EXPECT_TRUE(folderFiles().empty()) << c.name << ": nothing a later run could take for a picture";
            EXPECT_FALSE(played->outOfCoinOffer->downloaded) << c.name;
        }

        closeDialogs();
        // The picture is fetched again, and this time it comes.
        http.setReply(kPicturePath, {200, {}, picture()});
        refuseSpin();
        // Either retry is still waiting here, for the server or for the picture. The cases that
        // ask again stop at this point, with their second request unanswered.
        EXPECT_EQ(busyDialogs(), 1) << c.name;
        EXPECT_EQ(offerRequests(), c.asksAgain ? 2u : 1u) << c.name;
        if (!c.asksAgain) {
            ASSERT_TRUE(runUntil([this] { return offerShown(); })) << c.name;
            // One request for the failed picture and one for the good one.
            EXPECT_EQ(downloads(), downloadsBefore + 2) << c.name;
        }
    }
}

TEST_F(OutOfCoinOfferTest, an_offer_without_a_package_still_shows) {
    http.setReply(kPicturePath, {200, {}, picture()});
    refuseSpin();
    // The click has an action but no "sku" entry.
    answerOffer(reply(200, offer(R"({"action":1})")));
    ASSERT_TRUE(runUntil([this] { return offerShown(); }));
    EXPECT_EQ(played->outOfCoinOffer->shopItem, nullptr) << "its buy has no package";
}

TEST_F(OutOfCoinOfferTest, the_back_key_closes_the_offer_and_asks_for_the_next_ad_once) {
    http.setReply(kPicturePath, {200, {}, picture()});
    refuseSpin();
    answerOffer(reply(200, offer()));
    ASSERT_TRUE(runUntil([this] { return offerShown(); }));
    frames(30);
    // Drops what opening the offer posted, so the list holds only what closing it sends.
    posted.clear();
    // Two presses in a row stand for an impatient player; the second must neither post the message
    // again nor fail on a dialog that is already closing.
    input.pressBack();
    input.pressBack();
    frames(2);
    EXPECT_FALSE(offerShown());
    EXPECT_EQ(posted, std::vector<std::string>{"MSG_SHOW_NEXT_ADS"});
}

TEST_F(OutOfCoinOfferTest, a_picture_arriving_after_the_scene_is_gone_shows_nothing) {
    http.setReply(kPicturePath, {200, {}, picture()});
    refuseSpin();
    answerOffer(reply(200, offer()));
    engine::Scene* next = engine::Scene::create();
    // The scene is replaced while the download is still under way, before any frame could deliver
    // the picture.
    run(next);
    // The old scene is no longer ours to use, so the pointer is dropped with it.
    played = nullptr;
    // The picture is written in the callback that would have shown it.
    ASSERT_TRUE(runUntil([this] { return std::filesystem::exists(storedPath()); }));
    // Two more frames give a late dialog the chance to appear before the new scene is checked for
    // children.
    frames(2);
    EXPECT_EQ(next->getChildrenCount(), 0u);
}

} // namespace
