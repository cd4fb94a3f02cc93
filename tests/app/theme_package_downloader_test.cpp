/*
 * Runs a ThemePackageDownloader through whole attempts against a local HTTP server and a fresh
 * folder, then compares the files, the stored versions, the observer's reports and the event
 * labels with what the reply should lead to. A test sets a reply and calls attempt(), which starts
 * an update and runs director frames until an error or a success is reported. Frames are needed
 * because the work is done by a worker while the reports arrive on the engine thread. Two stored
 * versions tell the states apart: one for an archive fetched but not yet unzipped, one for the
 * installed package.
 */
#include "app/ThemePackageDownloader.h"

#include "app/platform/UmengClient.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"

#include "ZipBuilder.h"
#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Director;
using engine::UserDefault;
using slots_kelvo::SlotTheme;
using slots_kelvo::SlotsController;
using slots_kelvo::ThemePackageDownloader;
using slots_kelvo::ThemePackageError;
using slots_kelvo::ThemePackageObserver;
using slots_kelvo::UmengClient;
using Reply = LocalHttpServer::Reply;
using namespace std::chrono_literals;

// Name of the fetched archive inside the storage folder. It stays there only while it still has to
// be unzipped, so its presence after an attempt shows whether the next one can skip the transfer.
const char* const kArchive = "download-temp-package.zip";

std::string readFile(const std::string& path) {
    // A file that cannot be opened reads as an empty text, so comparing with a non-empty text also
    // proves that the file exists.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// One report as the observer saw it.
struct Report {
    enum Kind { PROGRESS, ERROR, SUCCESS } kind;
    // The percentage for PROGRESS, the ThemePackageError for ERROR, and 0 for SUCCESS.
    int value;
    std::thread::id thread;
};

// Keeps every report with the thread it came on. The list has no lock: it relies on reports
// arriving on the test thread, which is also the one that reads it.
class RecordingObserver : public ThemePackageObserver {
public:
    void onError(ThemePackageError error) override { add(Report::ERROR, error); }
    void onProgress(int percent) override { add(Report::PROGRESS, percent); }
    void onSuccess() override { add(Report::SUCCESS, 0); }

    // Errors and successes: one per finished attempt.
    size_t endings() const {
        return std::count_if(reports.begin(), reports.end(), [](const Report& r) { return r.kind != Report::PROGRESS; });
    }
    // Needs at least one report; attempt() sees to that by waiting for an ending.
    const Report& last() const { return reports.back(); }

    std::vector<Report> reports;

private:
    void add(Report::Kind kind, int value) { reports.push_back({kind, value, std::this_thread::get_id()}); }
};

// A downloader that tells when it is deleted.
class TrackedDownloader : public ThemePackageDownloader {
public:
    TrackedDownloader(SlotTheme* theme, const char* path, bool* deleted)
        : ThemePackageDownloader(theme, path), deleted(deleted) {}
    // The flag is written through a pointer, so it must outlive the downloader, including the time
    // a worker keeps the downloader alive.
    ~TrackedDownloader() override { *deleted = true; }

private:
    bool* deleted;
};

// The machine "oz" at catalogue version 2, its package served at "/oz.zip",
// its storage folder in a fresh writable folder, and a downloader reporting
// to `observer`. The test thread is the engine thread.
class ThemePackageDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.isListening());
        // The settings object is dropped before the writable path moves, so versions kept by an
        // earlier test are not carried over in memory.
        UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(folder.path());
        fs::create_directories(storage);
        theme = SlotTheme::create("oz");
        theme->resVersion = 2.0f;
        theme->setPackageUrl(server.url("/oz.zip"), server.url("/oz-hd.zip"));
        // The catalogue takes over the reference of `create` too, as its reader does.
        SlotsController::getInstance()->getThemes().pushBack(theme);
        // The lambda holds the fixture's address, so TearDown has to remove it before the fixture
        // goes.
        UmengClient::setObserver([this](const std::string& id, const std::string& label) {
            EXPECT_EQ(id, "download_theme");
            labels.push_back(label);
        });
        downloader = new TrackedDownloader(theme, storage.c_str(), &downloaderDeleted);
        downloader->setDelegate(&observer);
    }

    void TearDown() override {
        if (downloader) {
            // Reports of an attempt still running no longer go to the fixture's observer.
            downloader->setDelegate(nullptr);
            downloader->release();
        }
        // A worker still running holds the downloader until its attempt ends.
        EXPECT_TRUE(runFramesUntil([this] { return downloaderDeleted; }));
        UmengClient::setObserver(nullptr);
        SlotsController::destroyInstance();
        UserDefault::destroyInstance();
        Director::destroyInstance();
    }

    // Runs frames until `done`; the limit guards against a hang, it times nothing.
    template <typename Condition>
    bool runFramesUntil(Condition done, std::chrono::milliseconds limit = 20s) {
        // The steady clock does not jump when the system time is set, so the limit cannot be cut
        // short or stretched.
        auto giveUp = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            Director::getInstance()->mainLoop(1.0f / 60);
            // Gives the worker time to get on between frames instead of spinning.
            std::this_thread::sleep_for(1ms);
        }
        // Asked once more, since the loop may have ended by the time limit; false then means that
        // the condition was never met.
        return done();
    }

    // Runs `update` and the frames until that attempt has ended.
    void attempt() {
        // Counted before the update, so endings of earlier attempts do not satisfy the wait. After
        // two attempts, for example, it waits for a third ending.
        size_t before = observer.endings();
        downloader->update();
        ASSERT_TRUE(runFramesUntil([&] { return observer.endings() > before; }));
    }

    void serve(const std::vector<ZipEntry>& entries) {
        std::string zip = makeZip(entries, folder.path() + "made.zip");
        // A body under 1000 bytes is refused as no package, which would turn an unzip case into a
        // network error. The padding entry keeps small packages above that size.
        ASSERT_GE(zip.size(), 1000u);
        Reply reply;
        reply.body = zip;
        server.setReply("/oz.zip", reply);
    }

    // Big enough to pass for a package.
    static ZipEntry padding() { return {"pad.bin", varied(1500)}; }

    // Installs version `version` of a package whose "a.txt" says `text`.
    void install(float version, const std::string& text) {
        // The catalogue's version is what a successful attempt records as installed, so it is set
        // before the attempt.
        theme->resVersion = version;
        serve({{"a.txt", text}, padding()});
        attempt();
        ASSERT_EQ(observer.last().kind, Report::SUCCESS);
    }

    std::string stored(const char* name) const {
        // A version never stored reads as "0", the same as one that was reset.
        return UserDefault::getInstance()->getStringForKey(SlotTheme::keyWithHash(name, "oz"), "0");
    }
    float installedVersion() const { return std::atof(stored("current-version-code").c_str()); }
    // Above 0 while a fetched archive waits to be unzipped, and back to 0 once it is installed or
    // thrown away.
    float fetchedVersion() const { return std::atof(stored("downloaded-version-code").c_str()); }

    LocalHttpServer server;
    TempFolder folder;
    // Built from `folder`, so it must be declared after it: members are initialized in the order
    // of their declaration.
    const std::string storage = folder.path() + "oz/";
    // Belongs to the catalogue, and is valid until TearDown destroys the controller.
    SlotTheme* theme = nullptr;
    RecordingObserver observer;
    std::vector<std::string> labels;
    ThemePackageDownloader* downloader = nullptr;
    bool downloaderDeleted = false;
};

TEST_F(ThemePackageDownloaderTest, a_good_package_is_unpacked_versioned_and_reported_in_order) {
    // Covers a file in nested folders that have no entries of their own, a file at the top, and an
    // entry that is only a folder.
    serve({{"image/bg/a.png", "A"}, {"config.json", "{}", true}, {"music/", ""}, padding()});

    attempt();

    EXPECT_EQ(readFile(storage + "image/bg/a.png"), "A");
    EXPECT_EQ(readFile(storage + "config.json"), "{}");
    EXPECT_TRUE(fs::is_directory(storage + "music"));
    EXPECT_FALSE(fs::exists(storage + kArchive));
    EXPECT_EQ(installedVersion(), 2.0f);
    // Reset after the install, because the archive it spoke of has been deleted; otherwise the
    // next update would look for a file that is gone.
    EXPECT_EQ(stored("downloaded-version-code"), "0");
    EXPECT_EQ(theme->installedVersion, 2.0f);

    ASSERT_GE(observer.reports.size(), 2u);
    // Below the lowest percentage, so a first report of 0 passes.
    int previous = -1;
    // Stops one short of the end, as the last report is the success. Percentages may repeat but
    // must not fall.
    for (size_t i = 0; i + 1 < observer.reports.size(); ++i) {
        const Report& report = observer.reports[i];
        EXPECT_EQ(report.kind, Report::PROGRESS);
        EXPECT_GE(report.value, previous);
        previous = report.value;
    }
    EXPECT_EQ(previous, 100);
    EXPECT_EQ(observer.last().kind, Report::SUCCESS);
    for (const Report& report : observer.reports) {
        EXPECT_EQ(report.thread, std::this_thread::get_id());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"start", "success"}));
}

TEST_F(ThemePackageDownloaderTest, a_redirect_is_followed) {
    serve({{"a.txt", "moved"}, padding()});
    Reply redirect;
    redirect.status = 302;
    // The location has no host, so it has to be resolved against the address of the first request.
    redirect.headers = {"Location: /oz.zip"};
    server.setReply("/old.zip", redirect);
    theme->setPackageUrl(server.url("/old.zip"), "");

    attempt();

    EXPECT_EQ(observer.last().kind, Report::SUCCESS);
    EXPECT_EQ(readFile(storage + "a.txt"), "moved");
}

TEST_F(ThemePackageDownloaderTest, an_upgrade_replaces_the_files_it_ships_and_keeps_the_others) {
    serve({{"a.txt", "old"}, {"only-in-1.txt", "kept"}, padding()});
    theme->resVersion = 1.0f;
    attempt();
    ASSERT_EQ(observer.last().kind, Report::SUCCESS);

    theme->resVersion = 2.0f;
    serve({{"a.txt", "new"}, padding()});
    attempt();

    EXPECT_EQ(observer.last().kind, Report::SUCCESS);
    EXPECT_EQ(readFile(storage + "a.txt"), "new");
    // An install merges into the storage folder and does not replace it as a whole, so a file
    // missing from the newer package stays.
    EXPECT_EQ(readFile(storage + "only-in-1.txt"), "kept");
    EXPECT_EQ(installedVersion(), 2.0f);
}

TEST_F(ThemePackageDownloaderTest, every_failed_update_keeps_the_installed_package_and_its_version) {
    install(1.0f, "old");
    theme->resVersion = 2.0f;
    const std::string good = makeZip({{"a.txt", "new"}, padding()}, folder.path() + "good.zip");
    Reply cut;
    cut.body = good.substr(0, good.size() / 2);
    // The server is kept from announcing the true length, and the header below promises the whole
    // archive. The client thus sees the connection end with only half the bytes received.
    cut.announceLength = false;
    cut.headers = {"Content-Length: " + std::to_string(good.size())};
    Reply notFound;
    notFound.status = 404;
    // Large enough to pass the size check, so it is the status that makes this a failure.
    notFound.body = std::string(5000, '<');
    Reply garbage;
    garbage.body = varied(5000);
    Reply tornZip;
    // A zip file ends with the record that leads to its list of entries. That record takes at
    // least 22 bytes, so losing the last 10 breaks it.
    tornZip.body = good.substr(0, good.size() - 10);
    Reply escaping;
    // Seen from the unpack folder inside the storage folder, two steps up lead to folder.path(),
    // which is where evil.txt is looked for below. The valid a.txt beside it must not be installed
    // either.
    escaping.body = makeZip({{"a.txt", "new"}, {"../../evil.txt", "gotcha"}, padding()}, folder.path() + "evil.zip");
    struct Case {
        const char* what;
        Reply reply;
        ThemePackageError error;
        const char* label;
    };
    const Case cases[] = {
        {"connection cut mid-body", cut, slots_kelvo::THEME_PACKAGE_ERROR_NETWORK, "download_failed"},
        {"404 with a page", notFound, slots_kelvo::THEME_PACKAGE_ERROR_NETWORK, "download_failed"},
        {"not a zip", garbage, slots_kelvo::THEME_PACKAGE_ERROR_UNCOMPRESS, "uncompress_failed"},
        {"zip torn at its end", tornZip, slots_kelvo::THEME_PACKAGE_ERROR_UNCOMPRESS, "uncompress_failed"},
        {"entry leading out", escaping, slots_kelvo::THEME_PACKAGE_ERROR_UNCOMPRESS, "uncompress_failed"},
    };
    // The cases share one installed package. Each must leave version 1 and its file untouched, or
    // the next would start from a different state.
    for (const Case& c : cases) {
        server.setReply("/oz.zip", c.reply);
        labels.clear();

        attempt();

        EXPECT_EQ(observer.last().kind, Report::ERROR) << c.what;
        EXPECT_EQ(observer.last().value, c.error) << c.what;
        EXPECT_EQ(labels, (std::vector<std::string>{"start", c.label})) << c.what;
        EXPECT_EQ(readFile(storage + "a.txt"), "old") << c.what;
        EXPECT_EQ(installedVersion(), 1.0f) << c.what;
        EXPECT_EQ(theme->installedVersion, 1.0f) << c.what;
        EXPECT_FALSE(fs::exists(folder.path() + "evil.txt")) << c.what;
        // The folder used for unpacking must not be left behind by a failure.
        EXPECT_FALSE(fs::exists(storage + "download-temp-package.unpack")) << c.what;
    }
}

TEST_F(ThemePackageDownloaderTest, a_server_that_is_down_is_a_network_error) {
    std::string downUrl;
    {
        // This server exists only inside the block. Its address is copied out, and nothing listens
        // there once the block ends.
        LocalHttpServer gone;
        downUrl = gone.url("/oz.zip");
    }
    theme->setPackageUrl(downUrl, "");

    attempt();

    EXPECT_EQ(observer.last().kind, Report::ERROR);
    EXPECT_EQ(observer.last().value, slots_kelvo::THEME_PACKAGE_ERROR_NETWORK);
    EXPECT_EQ(labels, (std::vector<std::string>{"start", "download_failed"}));
    EXPECT_EQ(fetchedVersion(), 0.0f);
}

TEST_F(ThemePackageDownloaderTest, a_body_under_1000_bytes_is_no_package) {
    struct Case {
        size_t size;
        ThemePackageError error;
        std::vector<std::string> labels;
    };
    // The limit lies between these two sizes. 999 bytes end as a network error without a failure
    // label, only "start"; 1000 bytes go on to the unzip step, which fails because the text is no
    // zip.
    const Case cases[] = {
        {999, slots_kelvo::THEME_PACKAGE_ERROR_NETWORK, {"start"}},
        {1000, slots_kelvo::THEME_PACKAGE_ERROR_UNCOMPRESS, {"start", "uncompress_failed"}},
    };
    for (const Case& c : cases) {
        Reply reply;
        reply.body = std::string(c.size, 'x');
        server.setReply("/oz.zip", reply);
        labels.clear();

        attempt();

        EXPECT_EQ(observer.last().kind, Report::ERROR) << c.size;
        EXPECT_EQ(observer.last().value, c.error) << c.size;
        EXPECT_EQ(labels, c.labels) << c.size;
    }
}

TEST_F(ThemePackageDownloaderTest, a_body_of_unknown_length_still_ends_at_100_percent) {
    Reply reply;
    reply.body = makeZip({{"a.txt", "a"}, padding()}, folder.path() + "made.zip");
    reply.announceLength = false;
    server.setReply("/oz.zip", reply);

    attempt();

    // With no length announced there is nothing to work out a percentage from, so the only
    // progress is the final 100, followed by the success.
    ASSERT_EQ(observer.reports.size(), 2u);
    EXPECT_EQ(observer.reports[0].kind, Report::PROGRESS);
    EXPECT_EQ(observer.reports[0].value, 100);
    EXPECT_EQ(observer.last().kind, Report::SUCCESS);
}

TEST_F(ThemePackageDownloaderTest, an_unusable_archive_is_deleted_and_fetched_anew_next_time) {
    Reply garbage;
    garbage.body = varied(5000);
    server.setReply("/oz.zip", garbage);
    attempt();
    ASSERT_EQ(observer.last().value, slots_kelvo::THEME_PACKAGE_ERROR_UNCOMPRESS);
    EXPECT_FALSE(fs::exists(storage + kArchive));
    // With the archive deleted, its version is reset too; this makes the next update fetch again,
    // hence the two requests below.
    EXPECT_EQ(fetchedVersion(), 0.0f);

    serve({{"a.txt", "fixed"}, padding()});
    attempt();

    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(observer.last().kind, Report::SUCCESS);
    EXPECT_EQ(readFile(storage + "a.txt"), "fixed");
}

TEST_F(ThemePackageDownloaderTest, after_a_local_unzip_failure_the_fetched_archive_is_unzipped_without_a_transfer) {
    serve({{"config.json", "{}"}, padding()});
    // A folder where the package has a file: the install cannot put it there.
    fs::create_directories(storage + "config.json");
    attempt();
    ASSERT_EQ(observer.last().value, slots_kelvo::THEME_PACKAGE_ERROR_UNCOMPRESS);
    // The archive itself is good and only the target was blocked, so it is kept with its version 2
    // while the installed version stays 0.
    EXPECT_TRUE(fs::exists(storage + kArchive));
    EXPECT_EQ(fetchedVersion(), 2.0f);
    EXPECT_EQ(installedVersion(), 0.0f);

    // Removes a folder only if it is empty, so this also relies on the failed install having put
    // nothing into it.
    fs::remove(storage + "config.json");
    attempt();

    // Still the one request of the first attempt: the second went straight to unzipping the kept
    // archive.
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(observer.last().kind, Report::SUCCESS);
    EXPECT_EQ(readFile(storage + "config.json"), "{}");
    EXPECT_EQ(installedVersion(), 2.0f);
    EXPECT_EQ(fetchedVersion(), 0.0f);
}

TEST_F(ThemePackageDownloaderTest, an_archive_that_unzips_past_the_limit_installs_nothing) {
    slots_kelvo::PackageLimits limits;
    // The zeros alone unzip to 8192 bytes, twice this limit.
    limits.maxUnzippedBytes = 4096;
    downloader->setPackageLimits(limits);
    serve({{"a.txt", "a"}, {"zeros.bin", std::string(8192, '\0'), true}, padding()});

    attempt();

    EXPECT_EQ(observer.last().value, slots_kelvo::THEME_PACKAGE_ERROR_UNCOMPRESS);
    // This entry comes first and fits the limit by itself, yet it is not installed: nothing
    // reaches the storage folder unless the whole archive unzips.
    EXPECT_FALSE(fs::exists(storage + "a.txt"));
    EXPECT_EQ(installedVersion(), 0.0f);
}

TEST_F(ThemePackageDownloaderTest, an_unusable_location_starts_nothing_and_a_later_update_can_start) {
    for (const char* url : {"", "http://127.0.0.1:1/oz.tar"}) {
        theme->setPackageUrl(url, "");
        // Called directly, because attempt() would wait for an ending that never comes here. The
        // frame after it would deliver a report if one were queued.
        downloader->update();
        Director::getInstance()->mainLoop(1.0f / 60);
        EXPECT_TRUE(observer.reports.empty()) << url;
        EXPECT_TRUE(labels.empty()) << url;
    }

    theme->setPackageUrl(server.url("/oz.zip"), "");
    serve({{"a.txt", "a"}, padding()});
    // Succeeds only if the refused updates did not leave the downloader marked as busy.
    attempt();

    EXPECT_EQ(observer.last().kind, Report::SUCCESS);
}

TEST_F(ThemePackageDownloaderTest, a_cancel_ends_the_running_transfer_and_every_later_one) {
    Reply slow;
    // Longer than the 20 seconds runFramesUntil allows, so an ending within that time can only
    // come from the cancel.
    slow.delay = 60s;
    slow.body = varied(2000);
    server.setReply("/oz.zip", slow);
    downloader->update();
    // The request has to reach the server first, so that the cancel meets a running transfer and
    // not one yet to start.
    ASSERT_TRUE(server.waitForRequests(1, 10s));
    // Ignored: an attempt runs.
    downloader->update();

    downloader->cancelDownloadIfAny();
    ASSERT_TRUE(runFramesUntil([&] { return observer.endings() == 1; }));
    EXPECT_EQ(observer.last().value, slots_kelvo::THEME_PACKAGE_ERROR_NETWORK);
    EXPECT_EQ(server.requests().size(), 1u);

    serve({{"a.txt", "a"}, padding()});
    attempt();

    // The cancel stays in force: the server now offers a good package, but the new attempt still
    // ends as a network error.
    EXPECT_EQ(observer.last().kind, Report::ERROR);
    EXPECT_EQ(observer.last().value, slots_kelvo::THEME_PACKAGE_ERROR_NETWORK);
    EXPECT_EQ(labels, (std::vector<std::string>{"start", "download_failed", "start", "download_failed"}));
    EXPECT_FALSE(fs::exists(storage + "a.txt"));
}

TEST_F(ThemePackageDownloaderTest, a_downloader_released_while_its_worker_runs_lives_until_the_attempt_ends) {
    serve({{"a.txt", "a"}, padding()});
    bool deleted = false;
    auto* tracked = new TrackedDownloader(theme, storage.c_str(), &deleted);
    tracked->setDelegate(&observer);
    tracked->update();
    // One reference is the test's, the other belongs to the running attempt.
    EXPECT_EQ(tracked->getReferenceCount(), 2u);

    tracked->release();
    EXPECT_FALSE(deleted);
    ASSERT_TRUE(runFramesUntil([&] { return observer.endings() == 1; }));

    EXPECT_EQ(observer.last().kind, Report::SUCCESS);
    // No further frame is run before this check, so the attempt must let go of the downloader
    // together with its last report.
    EXPECT_TRUE(deleted);
    EXPECT_EQ(readFile(storage + "a.txt"), "a");
}

TEST_F(ThemePackageDownloaderTest, a_created_downloader_forwards_to_its_callbacks_and_deletes_them_with_itself) {
    serve({{"a.txt", "a"}, padding()});
    std::vector<std::string> calls;
    // Each callback holds a copy of this token, so the weak pointer expires only when all three
    // callbacks are deleted.
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> callbacksAlive = token;
    ThemePackageDownloader* created = ThemePackageDownloader::create(
        theme, storage.c_str(), [&calls, token](int code) { calls.push_back("error " + std::to_string(code)); },
        [&calls, token](int percent) { calls.push_back("progress " + std::to_string(percent)); },
        [&calls, token] { calls.push_back("success"); });
    token.reset();

    // Started before the first frame: the attempt takes its own reference, which keeps the
    // downloader alive when the pool drops the one from `create`.
    created->update();

    // Expiry means that the downloader has deleted itself, so `created` must not be used from here
    // on.
    ASSERT_TRUE(runFramesUntil([&] { return callbacksAlive.expired(); }));
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "progress 100");
    EXPECT_EQ(calls.back(), "success");
}

TEST_F(ThemePackageDownloaderTest, a_created_downloader_given_another_observer_deletes_only_its_own) {
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> forwardingAlive = token;
    ThemePackageDownloader* created =
        ThemePackageDownloader::create(theme, storage.c_str(), [token](int) {}, nullptr, nullptr);
    token.reset();
    RecordingObserver kept;
    created->setDelegate(&kept);

    // Drains the pool, which held the only reference.
    Director::getInstance()->mainLoop(1.0f / 60);

    // The forwarding observer is deleted although it was no longer the delegate, so the downloader
    // must remember it apart from the current one.
    EXPECT_TRUE(forwardingAlive.expired());
    // `kept` lives on the stack: deleting it would have been caught by the address sanitizer.
}

TEST_F(ThemePackageDownloaderTest, the_storage_path_ends_with_a_slash_unless_empty) {
    struct Case {
        const char* given;
        const char* kept;
    };
    // An empty path stays empty, because a slash added to it would name the root folder.
    const Case cases[] = {{"", ""}, {"a", "a/"}, {"a/", "a/"}};
    for (const Case& c : cases) {
        downloader->setStoragePath(c.given);
        EXPECT_EQ(downloader->getStoragePath(), c.kept) << c.given;
    }
}

TEST_F(ThemePackageDownloaderTest, destroying_the_storage_path_forgets_the_installed_package) {
    install(2.0f, "a");

    downloader->destroyStoragePath();

    EXPECT_FALSE(fs::exists(storage));
    // The version is forgotten along with the files; if it stayed at 2, the theme would count as
    // installed with nothing on disk.
    EXPECT_EQ(installedVersion(), 0.0f);
    downloader->createStoragePath();
    EXPECT_TRUE(fs::is_directory(storage));
}

} // namespace
