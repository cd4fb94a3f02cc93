/*
 * Fetches a machine's zip package on a worker thread, unpacks it into a side folder and installs
 * the files into the storage folder. update copies what the worker needs into an Attempt, takes a
 * reference on the machine and on itself, and starts downloadAndUncompress. The worker reaches the
 * observer and the machine's record only through steps posted to the engine thread. Each path of a
 * started attempt posts finish once, which reports the outcome and gives both references back. The
 * cancel token and lastPercent are shared by the two threads.
 */
#include "app/ThemePackageDownloader.h"

#include "app/PackageInstall.h"
#include "app/PackageTransfer.h"
#include "app/platform/UmengClient.h"
#include "engine/base/Log.h"
#include "engine/runtime/EngineThreadQueue.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/Workers.h"
#include "engine/storage/FileUtils.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"

#include <algorithm>

namespace slots_kelvo {

namespace {

const char* const kTag = "ThemePackageDownloader";
// A fixed name in the storage folder, so that a later attempt finds an archive that was kept.
const char* const kArchiveName = "download-temp-package.zip";
// Beside the archive; the unzip fills it before anything is installed.
const char* const kUnzipFolderName = "download-temp-package.unpack/";
const char* const kAnalyticsEvent = "download_theme";

// Lets create accept three functions where the downloader works with one observer; an empty
// function drops its event.
class ForwardingObserver : public ThemePackageObserver {
public:
    ForwardingObserver(std::function<void(int)> error, std::function<void(int)> progress,
                       std::function<void()> success)
        : error(std::move(error)), progress(std::move(progress)), success(std::move(success)) {}

    void onError(ThemePackageError code) override {
        if (error) {
            error(code);
        }
    }
    void onProgress(int percent) override {
        if (progress) {
            progress(percent);
        }
    }
    void onSuccess() override {
        if (success) {
            success();
        }
    }

private:
    std::function<void(int)> error;
    std::function<void(int)> progress;
    std::function<void()> success;
};

} // namespace

// What one `update` works on, copied on the engine thread so that the worker
// reads nothing that the engine thread may change meanwhile.
struct ThemePackageDownloader::Attempt {
    std::string url;
    std::string storagePath;
    std::string archivePath;
    // When false, the transfer is skipped and the archive already at archivePath is unzipped.
    bool fetchArchive = true;
    long connectTimeout = 0;
    PackageLimits limits;
    // Shared ownership keeps the queue alive for as long as the worker may post to it.
    std::shared_ptr<engine::EngineThreadQueue> engineThread;
    // Holds one reference for the attempt; used by the posted steps only.
    SlotTheme* theme = nullptr;
};

struct ThemePackageDownloader::Outcome {
    bool installed = false;
    // Read only when `installed` is false; a successful outcome carries a value here that nobody
    // looks at.
    ThemePackageError error = THEME_PACKAGE_ERROR_NETWORK;
    // The analytics label of a failure; none for some.
    const char* label = nullptr;
    // The archive on disk is unusable: the next attempt must fetch it again.
    bool forgetArchive = false;
};

ThemePackageDownloader::ThemePackageDownloader(SlotTheme* theTheme, const char* path)
    : cancelToken(std::make_shared<engine::WorkerToken>()), storagePath(path ? path : ""), theme(theTheme) {
    checkStoragePath();
}

ThemePackageDownloader::~ThemePackageDownloader() = default;

ThemePackageDownloader* ThemePackageDownloader::create(SlotTheme* theme, const char* storagePath,
                                                       std::function<void(int)> onError,
                                                       std::function<void(int)> onProgress,
                                                       std::function<void()> onSuccess) {
    auto* downloader = new ThemePackageDownloader(theme, storagePath);
    downloader->ownedObserver = std::make_unique<ForwardingObserver>(std::move(onError), std::move(onProgress),
                                                                     std::move(onSuccess));
    // `observer` is the pointer the steps use, while ownedObserver keeps the forwarding object
    // alive, even after setDelegate points elsewhere.
    downloader->observer = downloader->ownedObserver.get();
    downloader->autorelease();
    return downloader;
}

void ThemePackageDownloader::update() {
    // One attempt at a time for each downloader: a second worker would write the same archive,
    // unzip folder and lastPercent.
    if (downloading || !theme) {
        return;
    }
    Attempt attempt;
    attempt.url = getPackageUrl();
    // The text may stand anywhere, so "m1.zip?v=2" passes. A URL without it ends the call before
    // anything is retained or marked, and the observer hears nothing.
    if (attempt.url.find(".zip") == std::string::npos) {
        return;
    }
    downloading = true;
    attempt.storagePath = storagePath;
    attempt.archivePath = archivePath();
    attempt.fetchArchive = theme->needGetZipFile();
    attempt.connectTimeout = static_cast<long>(connectionTimeout);
    attempt.limits = packageLimits;
    attempt.engineThread = getScheduler()->getEngineThreadQueue();
    attempt.theme = theme;
    // Both references are given back in finish. They keep the machine and this downloader alive
    // while the worker and its posted steps use them, even if their owners let go.
    theme->retain();
    retain();
    UmengClient::event(kAnalyticsEvent, "start");
    // The attempt is captured by value, since the local one ends with this call. A worker that
    // cannot start takes the same postFinish route as other failures, which clears `downloading`
    // and releases both references.
    if (!engine::Workers::start("package download", cancelToken,
                                [this, attempt](engine::WorkerToken&) { downloadAndUncompress(attempt); })) {
        postFinish(attempt, Outcome{false, THEME_PACKAGE_ERROR_NETWORK, "download_failed", false});
    }
}

void ThemePackageDownloader::cancelDownloadIfAny() {
    // Only signals. The worker notices at a later look at the token, so `downloading` stays set
    // until finish has run.
    cancelToken->cancel();
}

void ThemePackageDownloader::setTheme(SlotTheme* next) {
    // A running attempt keeps the machine it was started with; the change counts from the next
    // update.
    theme = next;
}

void ThemePackageDownloader::setDelegate(ThemePackageObserver* next) {
    // Takes effect for a running attempt too, because the posted steps read `observer` when they
    // run. Null silences them.
    observer = next;
}

void ThemePackageDownloader::setStoragePath(const char* path) {
    storagePath = path ? path : "";
    checkStoragePath();
}

std::string ThemePackageDownloader::getPackageUrl() const {
    return theme ? theme->getPackageUrl() : std::string();
}

void ThemePackageDownloader::checkStoragePath() {
    // File names are joined by plain addition, so "res/m1" must become "res/m1/". An empty path
    // stays empty, since a lone slash would mean the root folder.
    if (!storagePath.empty() && storagePath.back() != '/') {
        storagePath += '/';
    }
}

void ThemePackageDownloader::createStoragePath() {
    createDirectory(storagePath.c_str());
}

void ThemePackageDownloader::destroyStoragePath() {
    // The version is cleared before the folder goes, so the record does not claim files that are
    // being removed.
    if (theme) {
        theme->clearCurrentResVersion();
    }
    if (!storagePath.empty()) {
        engine::FileUtils::getInstance()->removeDirectory(storagePath);
    }
}

bool ThemePackageDownloader::createDirectory(const char* path) {
    return path && engine::FileUtils::getInstance()->createDirectory(path);
}

std::string ThemePackageDownloader::archivePath() const {
    return storagePath + kArchiveName;
}

void ThemePackageDownloader::downloadAndUncompress(const Attempt& attempt) {
    if (attempt.fetchArchive) {
        if (!downLoad(attempt)) {
            return;
        }
        // The machine's pointer is captured instead of the attempt, which belongs to the worker
        // and may be gone when the step runs. Posting before the unzip records the archive even if
        // the unzip is then cancelled.
        SlotTheme* fetched = attempt.theme;
        post(attempt, [fetched] { fetched->saveZipFileVersion(); });
    }
    if (uncompress(attempt)) {
        postFinish(attempt, Outcome{true, THEME_PACKAGE_ERROR_NETWORK, nullptr, false});
    }
}

bool ThemePackageDownloader::downLoad(const Attempt& attempt) {
    // Lies outside 0 to 100, so the first percentage of this attempt differs from it and is
    // posted.
    lastPercent = -1;
    PackageFetchRequest request;
    request.url = attempt.url;
    request.archivePath = attempt.archivePath;
    request.connectTimeoutSeconds = attempt.connectTimeout;
    request.token = cancelToken.get();
    request.onProgress = [this, &attempt](int64_t expected, int64_t received) {
        return themePackageProgressFunc(attempt, expected, received);
    };
    PackageFetchResult result = fetchPackage(request);
    Outcome failure;
    switch (result.status) {
    case PackageFetchStatus::Fetched:
        // A body of unknown size had no percentage on the way.
        postProgress(attempt, 100);
        return true;
    case PackageFetchStatus::FileNotCreated:
    case PackageFetchStatus::FileNotWritten:
        failure = Outcome{false, THEME_PACKAGE_ERROR_CREATE_FILE, "create_file_failed", false};
        break;
    case PackageFetchStatus::TransferNotCreated:
    case PackageFetchStatus::Failed:
        failure = Outcome{false, THEME_PACKAGE_ERROR_NETWORK, "download_failed", false};
        break;
    case PackageFetchStatus::TooSmall:
        // Carries no label, so finish tells the observer but sends no analytics event.
        failure = Outcome{false, THEME_PACKAGE_ERROR_NETWORK, nullptr, false};
        break;
    }
    engine::log(kTag, "download failed: %s", result.error.c_str());
    postFinish(attempt, failure);
    return false;
}

bool ThemePackageDownloader::themePackageProgressFunc(const Attempt& attempt, int64_t expected, int64_t received) {
    // An unknown size gives no percentage. Multiplying first keeps the fraction: 512 of 2048 bytes
    // gives 51200 / 2048 = 25, where dividing first would give 0. The clamp covers a body longer
    // than announced.
    if (expected > 0) {
        postProgress(attempt, static_cast<int>(std::clamp<int64_t>(received * 100 / expected, 0, 100)));
    }
    return !cancelToken->isCancelled();
}

void ThemePackageDownloader::postProgress(const Attempt& attempt, int percent) {
    // exchange stores the new value and returns the old one, so many calls within the same percent
    // post a single step.
    if (lastPercent.exchange(percent) == percent) {
        return;
    }
    post(attempt, [this] {
        if (observer) {
            // Reads the newest value, not the one that caused the step: if 41 and 42 are both
            // posted before the queue runs, the observer gets 42 twice.
            observer->onProgress(lastPercent);
        }
    });
}

bool ThemePackageDownloader::uncompress(const Attempt& attempt) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string unzipFolder = attempt.storagePath + kUnzipFolderName;
    // What an attempt cut short by the end of the process left.
    files->removeDirectory(unzipFolder);
    UnzipResult result;
    if (!files->createDirectory(unzipFolder)) {
        result = UnzipResult{UnzipStatus::LocalFailure, "cannot create " + unzipFolder};
    } else {
        result = unzipPackage(attempt.archivePath, unzipFolder, attempt.limits, cancelToken.get());
    }
    // The install runs only after a complete unzip. Its failure becomes a LocalFailure, which
    // keeps the archive, as the package itself unpacked well.
    if (result.status == UnzipStatus::Unzipped &&
        !installUnzippedFiles(unzipFolder, attempt.storagePath, result.error)) {
        result.status = UnzipStatus::LocalFailure;
    }
    // Removed on success and failure alike, before the result is judged.
    files->removeDirectory(unzipFolder);
    if (result.status == UnzipStatus::Unzipped) {
        return true;
    }
    engine::log(kTag, "unzip of %s failed: %s", attempt.archivePath.c_str(), result.error.c_str());
    if (result.status == UnzipStatus::Cancelled) {
        // The archive stays for the next attempt, as after a cancelled transfer.
        postFinish(attempt, Outcome{false, THEME_PACKAGE_ERROR_NETWORK, "download_failed", false});
        return false;
    }
    // Only a bad archive is deleted and forgotten; after a local failure, such as a folder that
    // cannot be created, the next attempt can unzip the same file.
    const bool unusable = result.status == UnzipStatus::BadArchive;
    if (unusable) {
        files->removeFile(attempt.archivePath);
    }
    postFinish(attempt, Outcome{false, THEME_PACKAGE_ERROR_UNCOMPRESS, "uncompress_failed", unusable});
    return false;
}

void ThemePackageDownloader::post(const Attempt& attempt, std::function<void()> step) {
    attempt.engineThread->post(std::move(step));
}

void ThemePackageDownloader::postFinish(const Attempt& attempt, const Outcome& outcome) {
    // Attempt and outcome are copied, as the worker's own may be gone by then. `this` stays valid
    // through the reference taken in update.
    post(attempt, [this, attempt, outcome] { finish(attempt, outcome); });
}

void ThemePackageDownloader::finish(const Attempt& attempt, const Outcome& outcome) {
    // Cleared first, so that the observer may start the next attempt at once.
    downloading = false;
    if (outcome.installed) {
        installSucceeded(attempt);
    } else {
        if (outcome.forgetArchive) {
            attempt.theme->clearZipFileVersion();
        }
        if (observer) {
            observer->onError(outcome.error);
        }
        if (outcome.label) {
            UmengClient::event(kAnalyticsEvent, outcome.label);
        }
    }
    // If the observer has started another attempt by now, that one took its own references, so
    // these two releases end only this attempt's hold.
    attempt.theme->release();
    // May delete this downloader: nothing may follow.
    release();
}

void ThemePackageDownloader::installSucceeded(const Attempt& attempt) {
    // The catalogue's record is the one the game reads; the attempt's own
    // stands in when the catalogue no longer lists the machine.
    SlotTheme* installed = SlotsController::getInstance()->getThemeByTag(attempt.theme->tag);
    if (!installed) {
        installed = attempt.theme;
    }
    installed->updateCurrentResVersion();
    // The archive is deleted below, so its recorded version must go too.
    installed->clearZipFileVersion();
    setSearchPath();
    engine::FileUtils::getInstance()->removeFile(attempt.archivePath);
    // Told after the version, search paths and archive are settled, so an observer that enters the
    // machine or starts another update at once finds the finished state.
    if (observer) {
        observer->onSuccess();
    }
    UmengClient::event(kAnalyticsEvent, "success");
}

} // namespace slots_kelvo
