/*
 * Exercises the picture loader end to end: a local HTTP server gives canned replies, and the tests
 * look at the stored file, the announcement event and the textures that come out. The fixture
 * points the loader's single instance at that server, then a test sets a reply, starts a download
 * and runs engine frames until the answer has been delivered. The writable folder is shared by all
 * the tests and keeps its files, so each test that stores or looks up a picture uses ids of its
 * own.
 */
#include "social/PhotoLoader.h"
#include "social/PhotoLoaderEvent.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/network/HttpClient.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/textures/Texture2D.h"

#include "support/LocalHttpServer.h"
#include "support/PictureFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>
#include <string>
#include <vector>

namespace {

using vorn::facebook::PhotoLoader;
using vorn::facebook::PhotoLoaderEvent;
using Reply = LocalHttpServer::Reply;
using namespace std::chrono_literals;

// The loader lives for the whole program, so its writable folder does too.
const TempFolder& writableFolder() {
    // Created on the first call and destroyed at program exit, so pictures stored by one test are
    // still on disk in the next.
    static const TempFolder folder;
    return folder;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string pngBytes(int width, int height) {
    const std::vector<unsigned char> png =
        picture_files::encodePng(width, height, picture_files::patternRgba(width, height));
    return std::string(png.begin(), png.end());
}

std::string picturePath(const std::string& id) {
    return "/" + id + "/picture?width=128&height=128";
}

class PhotoLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on against a
        // server that is not listening.
        ASSERT_TRUE(server.isListening());
        engine::FileUtils::getInstance()->setWritablePath(writableFolder().path());
        PhotoLoader::getInstance();
        PhotoLoader::setPictureBaseAddress(server.url("/"));
        engine::HttpClient::getInstance()->setTimeoutForRead(5);
        // The cast relies on the event sent under this name being a PhotoLoaderEvent. The lambda
        // captures the fixture, so no event may reach it once the test is over.
        listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            vorn::facebook::PhotoLoaderLoadedNotification,
            [this](engine::EventCustom* event) { announced.push_back(static_cast<PhotoLoaderEvent*>(event)->getUid()); });
    }
    void TearDown() override {
        engine::HttpClient::destroyInstance();
        engine::Director::destroyInstance();
    }

    // Must match the loader's own file layout, because tests both read pictures here and plant
    // files for the loader to find.
    static std::string storedPath(const std::string& id) {
        return writableFolder().path() + "/facebook-images/" + id + ".png";
    }

    size_t requestsFor(const std::string& id) const {
        size_t count = 0;
        for (const LocalHttpServer::Request& request : server.requests()) {
            // rfind from position 0 can match only at the start of the path. The slash after the
            // id keeps "10000" from also counting requests for "100002".
            count += request.path.rfind("/" + id + "/", 0) == 0 ? 1 : 0;
        }
        return count;
    }

    // Runs frames until the one download of `id` under way has been called
    // back: only then does a further download of the id go out.
    void runUntilDone(const std::string& id) {
        // Waits up to 2000 times 5 ms, about ten seconds, for the request to arrive. No frame runs
        // here, so the answer is not yet called back.
        for (int wait = 0; wait < 2000 && requestsFor(id) == 0; ++wait) {
            std::this_thread::sleep_for(5ms);
        }
        // An ASSERT in a helper ends only the helper; the calling test carries on with its own
        // checks.
        ASSERT_EQ(requestsFor(id), 1u) << "the download of " << id << " never reached the server";
        for (int frame = 0; frame < 2000 && requestsFor(id) == 1; ++frame) {
            engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
            // While the first download is under way this repeat is swallowed and the count stays
            // at 1. After the callback the repeat goes out, the count becomes 2 and the loop ends,
            // so that second download is still open on return.
            PhotoLoader::getInstance()->download(id, 128);
            std::this_thread::sleep_for(5ms);
        }
        ASSERT_EQ(requestsFor(id), 2u) << "the download of " << id << " was never called back";
    }

    LocalHttpServer server;
    std::vector<std::string> announced;
    engine::EventListenerCustom* listener = nullptr;
};

} // namespace

TEST_F(PhotoLoaderTest, a_picture_is_stored_as_received_announced_once_and_loads_as_a_new_texture_each_time) {
    // Width and height differ so that a swap of the two would show in the size checks below.
    const std::string png = pngBytes(4, 3);
    server.setReply(picturePath("100002"), Reply{200, {"Content-Type: image/png"}, png});

    PhotoLoader::getInstance()->download("100002", 128);
    PhotoLoader::getInstance()->download("100002", 128);
    // One request, then one more only after its answer.
    runUntilDone("100002");

    EXPECT_EQ(server.requests().front().path, "/100002/picture?width=128&height=128");
    // The second download sent by runUntilDone adds no entry, because the helper runs no more
    // frames once the server has seen that request.
    EXPECT_EQ(announced, std::vector<std::string>{"100002"});
    EXPECT_EQ(readFile(storedPath("100002")), png);
    EXPECT_TRUE(PhotoLoader::getInstance()->isPhotoExist("100002"));

    // Keeps whatever is autoreleased during loading alive to the end of the test. If the first
    // texture were freed early, the second could get the same address and the comparison would
    // mean nothing.
    engine::AutoreleasePool pool;
    engine::Texture2D* first = PhotoLoader::getInstance()->loadTexture("100002");
    engine::Texture2D* second = PhotoLoader::getInstance()->loadTexture("100002");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getPixelSize().width, 4);
    EXPECT_EQ(first->getPixelSize().height, 3);
}

TEST_F(PhotoLoaderTest, a_refused_or_oversized_download_keeps_the_stored_picture_and_announces_nothing) {
    struct Case {
        const char* id;
        Reply reply;
    };
    // Each reply fails for one reason: a 404 status, a 500 status despite a valid PNG body, and a
    // 200 whose body is one byte over the limit.
    const Case cases[] = {
        {"100003", Reply{404, {}, "no such person"}},
        {"100013", Reply{500, {}, pngBytes(2, 2)}},
        {"100023", Reply{200, {}, std::string(PhotoLoader::MAX_PICTURE_BYTES + 1, 'x')}},
    };
    const std::string earlier = pngBytes(2, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Without a picture already in place, a loader that deletes or truncates the old file on
        // failure would still pass.
        ASSERT_TRUE(picture_files::writeFile(storedPath(c.id), std::vector<unsigned char>(earlier.begin(), earlier.end())));
        server.setReply(picturePath(c.id), c.reply);
        PhotoLoader::getInstance()->download(c.id, 128);
        runUntilDone(c.id);
        // The list is not cleared between cases, so an announcement in one case fails the later
        // ones as well.
        EXPECT_TRUE(announced.empty());
        EXPECT_EQ(readFile(storedPath(c.id)), earlier);
    }
}

TEST_F(PhotoLoaderTest, a_write_that_fails_announces_nothing_and_leaves_no_partial_file) {
    // A folder where the picture would go makes the final rename fail.
    std::filesystem::create_directories(storedPath("100004"));
    server.setReply(picturePath("100004"), Reply{200, {}, pngBytes(2, 2)});

    PhotoLoader::getInstance()->download("100004", 128);
    runUntilDone("100004");

    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(std::filesystem::is_directory(storedPath("100004")));
    // This looks at the whole shared folder, including pictures from earlier tests. The blocking
    // folder is itself named "100004.png" and passes the extension check.
    for (const auto& entry : std::filesystem::directory_iterator(writableFolder().path() + "/facebook-images")) {
        EXPECT_EQ(entry.path().extension(), ".png") << "a temporary file was left: " << entry.path();
    }
}

TEST_F(PhotoLoaderTest, an_empty_picture_is_stored_and_announced_but_gives_no_texture) {
    // An empty body with status 200 counts as a picture, so isPhotoExist can be true while
    // loadTexture still returns null.
    server.setReply(picturePath("100006"), Reply{200, {}, ""});
    PhotoLoader::getInstance()->download("100006", 128);
    runUntilDone("100006");

    EXPECT_EQ(announced, std::vector<std::string>{"100006"});
    EXPECT_TRUE(PhotoLoader::getInstance()->isPhotoExist("100006"));
    engine::AutoreleasePool pool;
    EXPECT_EQ(PhotoLoader::getInstance()->loadTexture("100006"), nullptr);
}

TEST_F(PhotoLoaderTest, ids_that_are_not_decimal_digits_are_refused_before_any_path_or_address) {
    // The cases cover an empty id, a climb to a parent folder, a letter, a slash, a sign, a blank,
    // and valid digits followed by a suffix.
    for (const std::string id : {"", "../../x", "12a", "1/2", "-5", " 7", "100002.png"}) {
        SCOPED_TRACE("id \"" + id + "\"");
        PhotoLoader::getInstance()->download(id, 128);
        EXPECT_FALSE(PhotoLoader::getInstance()->isPhotoExist(id));
        EXPECT_EQ(PhotoLoader::getInstance()->loadTexture(id), nullptr);
    }
    // One wait of 200 ms after the loop covers all the ids together.
    EXPECT_FALSE(server.waitForRequests(1, 200ms));
}

TEST_F(PhotoLoaderTest, a_person_without_a_stored_picture_has_no_texture) {
    // No other test stores this id, which matters because the folder outlives the tests.
    EXPECT_FALSE(PhotoLoader::getInstance()->isPhotoExist("100099"));
    EXPECT_EQ(PhotoLoader::getInstance()->loadTexture("100099"), nullptr);
}
