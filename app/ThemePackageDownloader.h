#pragma once

#include "app/PackageArchive.h"
#include "app/ThemePackageObserver.h"
#include "engine/scene/Node.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class WorkerToken;
} // namespace engine

namespace slots_kelvo {

class SlotTheme;

// Fetches one machine's resource package (a zip archive at the catalogue's
// package location) on a worker thread, unzips it into the machine's storage
// folder and keeps the machine's "downloaded-version-code" and
// "current-version-code" keys, reporting to its observer on the engine thread.
//
// The archive is fetched to "download-temp-package.zip" in the storage folder.
// Once fetched (and recorded as such), a later attempt for the same version
// unzips it again without a transfer, until an install succeeds. The unzip
// writes into a folder of its own; only when the whole archive has unzipped do
// its files replace the installed ones, and only then does the installed
// version change, so a failed or torn download never spoils a good package.
// An archive found unusable (not a zip, damaged, an entry leading out of the
// folder, too large) is deleted and forgotten, so the next attempt fetches it
// anew.
//
// Each `update` holds one reference to the downloader, and one to its theme,
// until every call its worker posted has run, so the owner may release it at
// any time. The worker touches no game object: progress, the recording of a
// fetched archive, and the one error or success that ends every attempt go
// through the engine's run-on-engine-thread queue in that order; once the
// engine is gone they are dropped. The worker is one of engine::Workers, so
// the end of the game cancels it like a cancelDownloadIfAny. Everything
// here but the worker belongs to the engine thread. Never added to a scene.
class ThemePackageDownloader : public engine::Node {
public:
    // Borrows `theme` (the caller keeps it alive while the downloader points
    // at it); the caller owns the reference the downloader starts with.
    ThemePackageDownloader(SlotTheme* theme, const char* storagePath);
    ~ThemePackageDownloader() override;

    // An autoreleased downloader whose own observer forwards each report to
    // the callback of its kind (the error as its int code); the observer is
    // deleted with the downloader.
    static ThemePackageDownloader* create(SlotTheme* theme, const char* storagePath,
                                          std::function<void(int)> onError, std::function<void(int)> onProgress,
                                          std::function<void()> onSuccess);

    // Starts an attempt and returns at once. Ignored while one runs, and
    // without any report when the package location is empty or names no
    // ".zip". Fetches the archive when the stored "downloaded-version-code"
    // is below the catalogue's version, then unzips and installs it.
    virtual void update();
    // The node's per-frame update stays visible beside the one above.
    using engine::Node::update;
    // Makes the running transfer or unzip, and every later attempt of this
    // downloader, end with THEME_PACKAGE_ERROR_NETWORK; a transfer ends at
    // once, an unzip before its next entry.
    void cancelDownloadIfAny();

    // The next attempt fetches this machine's package; the storage path stays.
    void setTheme(SlotTheme* theme);
    // Replaces the observer (may be null); ownership is unchanged: one set
    // here stays the caller's.
    void setDelegate(ThemePackageObserver* observer);
    // Seconds allowed to connect, applied to later transfers; 0 leaves
    // libcurl's own limit.
    void setConnectionTimeout(unsigned int seconds) { connectionTimeout = seconds; }
    unsigned int getConnectionTimeout() const { return connectionTimeout; }
    void setStoragePath(const char* path);
    const std::string& getStoragePath() const { return storagePath; }
    // Bounds what later attempts may unzip.
    void setPackageLimits(const PackageLimits& limits) { packageLimits = limits; }
    // The theme's package location for this device.
    std::string getPackageUrl() const;

    // Appends "/" to a storage path that is not empty and lacks it.
    void checkStoragePath();
    // Creates the storage folder when it is missing.
    void createStoragePath();
    // Forgets the installed package: stores "0" as the theme's installed
    // version and removes the storage folder with everything in it.
    void destroyStoragePath();
    // Creates the folder `path` and its missing parents; true when it is a folder afterwards.
    bool createDirectory(const char* path);
    // The machine's search paths are set when it is entered, not here.
    void setSearchPath() {}

private:
    struct Attempt;
    struct Outcome;

    void downloadAndUncompress(const Attempt& attempt);
    bool downLoad(const Attempt& attempt);
    bool uncompress(const Attempt& attempt);
    // Progress of the transfer, on the worker; false aborts it.
    bool themePackageProgressFunc(const Attempt& attempt, int64_t expected, int64_t received);
    void postProgress(const Attempt& attempt, int percent);
    void post(const Attempt& attempt, std::function<void()> step);
    // Ends the attempt on the engine thread; the worker posts nothing after it.
    void postFinish(const Attempt& attempt, const Outcome& outcome);
    void finish(const Attempt& attempt, const Outcome& outcome);
    void installSucceeded(const Attempt& attempt);
    std::string archivePath() const;

    // Cancelled by cancelDownloadIfAny (or the end of the game), never reset;
    // read by the worker.
    std::shared_ptr<engine::WorkerToken> cancelToken;
    std::string storagePath;
    SlotTheme* theme;
    unsigned int connectionTimeout = 0;
    ThemePackageObserver* observer = nullptr;
    // From `update` until its attempt has finished; engine thread only.
    bool downloading = false;
    PackageLimits packageLimits;
    // The percentage last posted by the running transfer; the posted calls
    // report its value at the time they run.
    std::atomic<int> lastPercent{-1};
    // The observer `create` made, if any.
    std::unique_ptr<ThemePackageObserver> ownedObserver;
};

} // namespace slots_kelvo
