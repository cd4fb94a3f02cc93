// The offer-picture folder: names, the private folder, its place among the
// search paths, and downloads that store only whole pictures.
#include "support/EngineFrames.h"

#include "app/AssetLoader.h"
#include "app/OfferPictures.h"
#include "engine/network/HttpClient.h"
#include "engine/storage/FileUtils.h"
#include "state/Ads.h"
#include "support/LocalHttpServer.h"
#include "support/PictureFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using slots_kelvo::Ads;
using slots_kelvo::OfferPictures;
using Result = OfferPictures::Result;

// The 07777 mask drops the file type bits, so a folder of mode 0700 compares equal to plain 0700.
// A path that can't be read gives 0, which no test here expects, so a missing folder fails the
// comparison.
mode_t modeOf(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A missing file reads as an empty string, the same as an empty file; check entriesOf as well
// where that difference matters.
std::string contentOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Every entry of the folder, hidden ones included.
std::vector<std::string> entriesOf(const std::string& folder) {
    // The iterator leaves out "." and "..", throws when the folder doesn't exist, and gives names
    // in no fixed order. The callers compare against one name at most, so nothing is sorted.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// Points the shared FileUtils at a fresh temporary folder and serves pictures from a local server.
// Ads made by adAt belong to the fixture and live until the test object is destroyed, which is
// after TearDown.
class OfferPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(writable.path().empty());
        files->setWritablePath(writable.path());
        files->setSearchPaths({});
        ASSERT_TRUE(http.isListening());
    }
    // These singletons outlive a test, so each is destroyed or reset here. The HTTP client goes
    // while the server and the ads still exist, because members are destroyed after TearDown.
    void TearDown() override {
        engine::HttpClient::destroyInstance();
        engine::Director::destroyInstance();
        slots_kelvo::AssetLoader::destroyInstance();
        files->setSearchPaths({});
        files->setWritablePath("");
    }

    // An ad whose picture is at `path` of the local server.
    Ads* adAt(const std::string& path) {
        // The returned pointer is borrowed. It stays valid when the vector grows, since only the
        // owning pointers move and not the ads.
        ads.emplace_back(new Ads());
        ads.back()->setImageUrl(http.url(path));
        return ads.back().get();
    }
    // Downloads the ad's picture and waits for the outcome.
    std::optional<Result> download(const Ads& ad) {
        // Stays empty until the callback has run. If the frames run out first, the expectation
        // below fails and the empty result equals no Result value, so the caller's comparison
        // fails too.
        std::optional<Result> result;
        OfferPictures::download(ad, [&result, &ad](Result outcome, const std::string& path) {
            EXPECT_EQ(path, OfferPictures::pathOf(ad));
            result = outcome;
        });
        EXPECT_TRUE(runFramesUntil([&] { return result.has_value(); }));
        return result;
    }
    // Ends in a slash, as the path from prepareFolder does; the tests compare the two as exact
    // strings.
    std::string folder() const { return writable.path() + "ads/"; }

    // Gives the ad up through release() where unique_ptr would otherwise delete it.
    struct Release {
        void operator()(Ads* ad) const { ad->release(); }
    };
    engine::FileUtils* files = engine::FileUtils::getInstance();
    TempFolder writable;
    LocalHttpServer http;
    std::vector<std::unique_ptr<Ads, Release>> ads;
};

TEST_F(OfferPicturesTest, a_picture_is_stored_under_the_unsigned_hash_of_its_address) {
    struct Case {
        const char* url;
        const char* name;
    };
    // The four non-zero hashes are above 2147483647, so a signed conversion would show: 4135498929
    // would be printed as -159468367. An empty address hashes to 0 and still gets a name.
    const Case cases[] = {
        {"vegas", "4135498929.png"},
        {"", "0.png"},
        {"http://cdn.kelvo.example/ads/weekend_sale.png", "2625690093.png"},
        {"http://cdn.kelvo.example/ads/coin_store.png", "3347819013.png"},
        {"http://cdn.kelvo.example/ads/out_of_coins.png", "3977433755.png"},
    };
    for (const Case& c : cases) {
        // The address from adAt is replaced at once; the call serves to give the ad an owner. The
        // folder isn't prepared here, so pathOf has to work without it.
        Ads* ad = adAt("/");
        ad->setImageUrl(c.url);
        EXPECT_EQ(OfferPictures::pathOf(*ad), folder() + c.name) << c.url;
    }
}

TEST_F(OfferPicturesTest, the_folder_is_private_whatever_the_file_mode_mask_and_the_mask_is_left_alone) {
    // Mask 0 takes nothing away, while 0700 and 0777 strip the owner's own bits: a folder
    // requested with 0700 under mask 0777 would end up with mode 0. The right mode therefore can't
    // come from the creation call alone.
    const mode_t masks[] = {0, 022, 077, 0700, 0777};
    for (mode_t mask : masks) {
        // Removed for each mask so that the folder is created anew under it, not merely found from
        // the round before.
        std::filesystem::remove_all(folder());
        const mode_t before = ::umask(mask);
        const std::string made = OfferPictures::prepareFolder();
        // umask can be read only by setting it. This one call restores the old mask and returns
        // the one in force after prepareFolder, which must still be the mask under test.
        const mode_t during = ::umask(before);
        EXPECT_EQ(made, folder()) << std::oct << mask;
        EXPECT_EQ(modeOf(folder()), 0700u) << std::oct << mask;
        EXPECT_EQ(during, mask) << "the mask is not changed, mask " << std::oct << mask;
    }
}

TEST_F(OfferPicturesTest, a_folder_open_to_others_is_made_private_and_keeps_its_pictures) {
    ASSERT_TRUE(std::filesystem::create_directory(folder()));
    // Set explicitly, because the mode given by create_directory is cut by the process's mask and
    // might not be open to others.
    ASSERT_EQ(::chmod(folder().c_str(), 0777), 0);
    ASSERT_TRUE(picture_files::writeFile(folder() + "1.png", {1, 2, 3}));
    EXPECT_EQ(OfferPictures::prepareFolder(), folder());
    EXPECT_EQ(modeOf(folder()), 0700u);
    EXPECT_EQ(contentOf(folder() + "1.png"), std::string("\1\2\3"));
}

TEST_F(OfferPicturesTest, a_file_where_the_folder_belongs_fails_the_folder) {
    // Written without the closing slash, so a regular file occupies the folder's name. The failure
    // is reported as an empty path, and the search paths stay as empty as SetUp left them.
    ASSERT_TRUE(picture_files::writeFile(writable.path() + "ads", {1}));
    EXPECT_EQ(OfferPictures::prepareFolder(), "");
    EXPECT_TRUE(files->getSearchPaths().empty());
}

TEST_F(OfferPicturesTest, the_folder_is_searched_after_every_other_path_even_when_it_was_first) {
    TempFolder app;
    TempFolder machine;
    // The folder starts in front, so adding it only when absent would not pass: it has to move to
    // the end, while the other two keep their order.
    files->setSearchPaths({folder(), machine.path(), app.path()});
    ASSERT_EQ(OfferPictures::prepareFolder(), folder());
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{machine.path(), app.path(), folder()}));

    // A downloaded picture never hides the app's picture of the same name.
    ASSERT_TRUE(picture_files::writeFile(app.path() + "4135498929.png", {1}));
    ASSERT_TRUE(picture_files::writeFile(folder() + "4135498929.png", {2}));
    ASSERT_TRUE(picture_files::writeFile(folder() + "0.png", {3}));
    // Both folders hold this name and the app's comes earlier in the search. The next name exists
    // in the picture folder alone, which shows that the folder is searched at all.
    EXPECT_EQ(files->fullPathForFilename("4135498929.png"), app.path() + "4135498929.png");
    EXPECT_EQ(files->fullPathForFilename("0.png"), folder() + "0.png");

    // Prepared again, it is not added twice.
    OfferPictures::prepareFolder();
    EXPECT_EQ(files->getSearchPaths().size(), 3u);
}

TEST_F(OfferPicturesTest, only_a_whole_reply_of_status_200_is_stored_and_nothing_else_is_left_behind) {
    const std::vector<unsigned char> png = picture_files::encodePng(3, 2, picture_files::patternRgba(3, 2));
    const std::string picture(png.begin(), png.end());
    struct Case {
        const char* name;
        LocalHttpServer::Reply reply;
        // Bytes stored beforehand, kept or replaced.
        std::string before;
        Result result;
        // The file afterwards; nullopt: no file at all.
        std::optional<std::string> after;
    };
    // The header promises 100000 bytes but the body is just the small picture, so the connection
    // ends early. Status 200 alone must not be enough to store it.
    LocalHttpServer::Reply cutOff{200, {"Content-Length: 100000"}, picture};
    cutOff.announceLength = false;
    // An empty `before` means no file is written beforehand. The last case shows that a failed
    // download leaves the old file's bytes untouched, and the 204 case that success statuses other
    // than 200 are refused.
    const Case cases[] = {
        {"whole picture", {200, {}, picture}, "", Result::STORED, picture},
        {"replaces an older picture", {200, {}, picture}, "old", Result::STORED, picture},
        {"not found", {404, {}, "<html>not here</html>"}, "", Result::NOT_DOWNLOADED, std::nullopt},
        {"server error", {500, {}, "oops"}, "", Result::NOT_DOWNLOADED, std::nullopt},
        {"another success status", {204, {}, ""}, "", Result::NOT_DOWNLOADED, std::nullopt},
        {"cut off in the middle", cutOff, "", Result::NOT_DOWNLOADED, std::nullopt},
        {"a failure keeps the stored picture", {404, {}, ""}, "old", Result::NOT_DOWNLOADED, std::string("old")},
    };
    ASSERT_EQ(OfferPictures::prepareFolder(), folder());
    int n = 0;
    for (const Case& c : cases) {
        // Starts each case with an empty folder, so the listing below shows what this case alone
        // left there.
        std::filesystem::remove_all(folder());
        OfferPictures::prepareFolder();
        // A new address for each case gives each its own reply and its own picture name.
        const std::string path = "/picture" + std::to_string(n++) + ".png";
        http.setReply(path, c.reply);
        Ads* ad = adAt(path);
        if (!c.before.empty()) {
            ASSERT_TRUE(picture_files::writeFile(OfferPictures::pathOf(*ad),
                                                 std::vector<unsigned char>(c.before.begin(), c.before.end())));
        }
        EXPECT_EQ(download(*ad), c.result) << c.name;
        const std::string name = ad->fileName;
        if (c.after) {
            // Comparing the whole listing, hidden entries included, also catches a leftover
            // temporary file.
            EXPECT_EQ(entriesOf(folder()), std::vector<std::string>{name}) << c.name;
            EXPECT_EQ(contentOf(folder() + name), *c.after) << c.name;
        } else {
            EXPECT_TRUE(entriesOf(folder()).empty()) << c.name;
        }
        // Follows the file on disk and not the last outcome: after a failure with an older picture
        // kept, the ad still counts as stored.
        EXPECT_EQ(OfferPictures::isStored(*ad), c.after.has_value()) << c.name;
    }
}

TEST_F(OfferPicturesTest, a_server_that_cannot_be_reached_stores_nothing) {
    ASSERT_EQ(OfferPictures::prepareFolder(), folder());
    Ads* ad = adAt("/");
    // Replaces the local server's address, so the failure comes from connecting and no status
    // arrives. The outcome is the same as for a 404 reply.
    ad->setImageUrl("http://127.0.0.1:1/closed.png");
    EXPECT_EQ(download(*ad), Result::NOT_DOWNLOADED);
    EXPECT_TRUE(entriesOf(folder()).empty());
}

TEST_F(OfferPicturesTest, a_picture_that_cannot_be_put_in_place_is_reported_and_leaves_no_temporary_file) {
    ASSERT_EQ(OfferPictures::prepareFolder(), folder());
    http.setReply("/in_the_way.png", {200, {}, "picture"});
    Ads* ad = adAt("/in_the_way.png");
    // A folder of the picture's name: the rename cannot replace it.
    ASSERT_TRUE(std::filesystem::create_directory(OfferPictures::pathOf(*ad)));
    // The reply is a whole 200, so the failure lies in storing it and has a result of its own,
    // apart from NOT_DOWNLOADED.
    EXPECT_EQ(download(*ad), Result::NOT_WRITTEN);
    EXPECT_EQ(entriesOf(folder()), std::vector<std::string>{ad->fileName});
}

TEST_F(OfferPicturesTest, an_adopted_picture_is_marked_on_the_device_and_shown_by_its_name) {
    Ads* ad = adAt("/x.png");
    // Checked first so that the same question answered with true below can be put down to adopt.
    ASSERT_FALSE(slots_kelvo::AssetLoader::getInstance()->fileExists(ad->fileName));
    // Nothing was downloaded and no folder prepared, so adopt works from the path it is given
    // without needing a file there. The loader's later answer comes from that mark and not from
    // the disk.
    OfferPictures::adopt(*ad, OfferPictures::pathOf(*ad));
    EXPECT_TRUE(ad->downloaded);
    EXPECT_EQ(ad->filePath, OfferPictures::pathOf(*ad));
    EXPECT_TRUE(slots_kelvo::AssetLoader::getInstance()->fileExists(ad->fileName));
}

TEST_F(OfferPicturesTest, a_forgotten_picture_is_gone_from_the_folder_and_no_longer_on_the_device) {
    ASSERT_FALSE(OfferPictures::prepareFolder().empty());
    Ads* ad = adAt("/page.png");
    // An HTML page with status 200 is stored like a picture, since download judges the reply and
    // not its content. Removing such a file is left to forget.
    http.setReply("/page.png", {200, {}, "<html>a page served in the picture's place</html>"});
    ASSERT_EQ(download(*ad), Result::STORED);
    OfferPictures::adopt(*ad, OfferPictures::pathOf(*ad));
    OfferPictures::forget(*ad);
    // forget has to undo both sides: the file written by download, and the flag and path set by
    // adopt.
    EXPECT_FALSE(OfferPictures::isStored(*ad));
    EXPECT_FALSE(ad->downloaded);
    EXPECT_EQ(ad->filePath, "");
    EXPECT_TRUE(entriesOf(folder()).empty());
    // A picture that was never stored is forgotten as quietly.
    OfferPictures::forget(*adAt("/never.png"));
}

} // namespace
