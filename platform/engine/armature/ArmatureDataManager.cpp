/*
 * Loads armature exports and keeps their contents in tables for the engine thread to look up by
 * name. A synchronous load reads, parses and registers in one call. An asynchronous one becomes a
 * job for a single worker thread, which reads and parses it and posts the result back to the
 * engine thread, where completeAsync registers it and reports progress. The job queue and the stop
 * flag are shared between the two threads and guarded by _jobsMutex.
 */
#include "engine/armature/ArmatureDataManager.h"

#include "engine/armature/ExportJsonReader.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "engine/storage/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"

namespace engine {

namespace {
ArmatureDataManager* s_instance = nullptr;
}

ArmatureDataManager* ArmatureDataManager::getInstance() {
    if (!s_instance) {
        s_instance = new ArmatureDataManager();
    }
    return s_instance;
}

void ArmatureDataManager::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

ArmatureDataManager::ArmatureDataManager() : _self(std::make_shared<ArmatureDataManager*>(this)) {}

ArmatureDataManager::~ArmatureDataManager() {
    {
        // The flag is set under the lock so the worker cannot test it, miss the change and then
        // sleep through the notification. The lock is released again before the join, because the
        // worker needs the mutex to wake up and return.
        std::lock_guard<std::mutex> lock(_jobsMutex);
        _stopping = true;
    }
    _jobsChanged.notify_all();
    if (_worker.joinable()) {
        _worker.join();
    }
}

// Touches no member of the manager, so both the engine thread and the worker can run it without
// the lock.
bool ArmatureDataManager::readFile(const std::string& file, ArmatureExport& out) {
    const std::string text = FileUtils::getInstance()->getStringFromFile(file);
    if (text.empty()) {
        log("armature", "%s: missing or empty; nothing loaded", file.c_str());
        return false;
    }
    return readExportJson(text, file, out);
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& exportJson) {
    if (isFileLoaded(exportJson)) {
        return true;
    }
    ArmatureExport data;
    if (!readFile(exportJson, data)) {
        return false;
    }
    registerExport(exportJson, std::move(data));
    return true;
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& exportJson, AsyncCallback callback) {
    ++_asyncAsked;
    {
        std::lock_guard<std::mutex> lock(_jobsMutex);
        // The queue is fetched here, on the engine thread, and travels with the job, so the worker
        // never has to ask the director for it.
        _jobs.push_back(
            {exportJson, std::move(callback), Director::getInstance()->getScheduler()->getEngineThreadQueue()});
        if (!_worker.joinable()) {
            _worker = std::thread(&ArmatureDataManager::runWorker, this);
        }
    }
    _jobsChanged.notify_one();
}

void ArmatureDataManager::runWorker() {
    std::unique_lock<std::mutex> lock(_jobsMutex);
    while (true) {
        _jobsChanged.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        // Tested before the queue, so jobs still waiting at shutdown are dropped rather than
        // worked off.
        if (_stopping) {
            return;
        }
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        // Reading and parsing run unlocked; otherwise a new request on the engine thread would
        // wait for the whole file.
        lock.unlock();

        auto data = std::make_shared<ArmatureExport>();
        const bool parsed = readFile(job.file, *data);
        // Held weakly: the manager's destructor releases the only lasting owner, so a completion
        // that runs later fails to lock it and does nothing.
        std::weak_ptr<ArmatureDataManager*> self = _self;
        job.engineThread->post(
            [self, file = job.file, parsed, data, callback = std::move(job.callback)]() {
                if (auto alive = self.lock()) {
                    (*alive)->completeAsync(file, parsed, std::move(*data), callback);
                }
            });
        lock.lock();
    }
}

void ArmatureDataManager::completeAsync(const std::string& file, bool parsed, ArmatureExport&& data,
                                        const AsyncCallback& callback) {
    // A synchronous load of the same file may have come first.
    if (parsed && !isFileLoaded(file)) {
        registerExport(file, std::move(data));
    }
    ++_asyncDone;
    const float percent = static_cast<float>(_asyncDone) / static_cast<float>(_asyncAsked);
    // Reset before the callback runs, so a load asked for inside the last callback starts a new
    // count. With two loads asked, the callbacks get 1/2 = 0.5 and 2/2 = 1.
    if (_asyncDone == _asyncAsked) {
        _asyncAsked = 0;
        _asyncDone = 0;
    }
    if (callback) {
        callback(percent);
    }
}

void ArmatureDataManager::registerExport(const std::string& file, ArmatureExport&& data) {
    LoadedFile& loaded = _files[file];
    for (auto& armature : data.armatures) {
        loaded.armatures.push_back(armature->name);
        // The key comes from the recorded name because the pointer itself is moved away in this
        // statement. Assignment replaces an entry of the same name from another file, along with
        // its owner.
        _armatures[loaded.armatures.back()] = {std::move(armature), file};
    }
    for (auto& animation : data.animations) {
        loaded.animations.push_back(animation->name);
        _animations[loaded.animations.back()] = {std::move(animation), file};
    }
    loaded.sheets = std::move(data.sheets);
    loadSheets(file, loaded.sheets);
}

void ArmatureDataManager::loadSheets(const std::string& exportJson, const std::vector<TextureSheet>& sheets) {
    // Sheet names are relative to the export's own folder.
    const std::string exportPath = FileUtils::getInstance()->fullPathForFilename(exportJson);
    const std::string::size_type slash = exportPath.rfind('/');
    // Keeps the slash: "res/hero/a.ExportJson" gives "res/hero/". A path without a slash gives an
    // empty folder, so the sheet names are used as they are.
    const std::string folder = slash == std::string::npos ? std::string() : exportPath.substr(0, slash + 1);
    for (const TextureSheet& sheet : sheets) {
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(folder + sheet.plist, folder + sheet.png);
    }
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& exportJson) {
    auto found = _files.find(exportJson);
    if (found == _files.end()) {
        return;
    }
    // Names another file has loaded since belong to that file now.
    auto forget = [&exportJson](auto& table, const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            auto entry = table.find(name);
            if (entry != table.end() && entry->second.file == exportJson) {
                table.erase(entry);
            }
        }
    };
    forget(_armatures, found->second.armatures);
    forget(_animations, found->second.animations);
    // Comes last, since the name lists passed to forget live inside this entry.
    _files.erase(found);
}

bool ArmatureDataManager::isFileLoaded(const std::string& exportJson) const {
    return _files.count(exportJson) > 0;
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto found = _armatures.find(name);
    return found == _armatures.end() ? nullptr : found->second.data;
}

std::shared_ptr<const AnimationData> ArmatureDataManager::getAnimationData(const std::string& name) const {
    auto found = _animations.find(name);
    return found == _animations.end() ? nullptr : found->second.data;
}

std::vector<TextureSheet> ArmatureDataManager::getTextureSheets(const std::string& exportJson) const {
    auto found = _files.find(exportJson);
    return found == _files.end() ? std::vector<TextureSheet>() : found->second.sheets;
}

} // namespace engine
