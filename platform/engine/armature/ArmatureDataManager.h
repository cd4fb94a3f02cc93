#pragma once

#include "engine/armature/ArmatureExport.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

class EngineThreadQueue;

// The armature and animation data of the loaded ".ExportJson" files, by
// armature name, each remembering the file it came from so a whole file can
// be unloaded. A name loaded again from another file takes the newer data.
//
// The sheets an export names are recorded with its file (getTextureSheets);
// loading their textures and frames is the caller's, through the texture
// and sprite-frame caches.
//
// Engine thread only, except for the parsing of asynchronous loads, which
// runs on the manager's own worker thread; a completion that would arrive
// after the director is gone is dropped.
class ArmatureDataManager {
public:
    // Receives the share (0 to 1] of the asynchronous loads asked since the
    // queue was last empty that have completed; 1 when the last one has.
    using AsyncCallback = std::function<void(float percent)>;

    static ArmatureDataManager* getInstance();
    // Stops the worker (a load it has not completed is dropped, its
    // callback never called) and forgets every file.
    static void destroyInstance();

    ArmatureDataManager(const ArmatureDataManager&) = delete;
    ArmatureDataManager& operator=(const ArmatureDataManager&) = delete;

    // Reads and registers the file, found through the search paths. True
    // when its data is in, now or from an earlier load (a file is loaded
    // once until removed); false with a log line when the file is missing
    // or malformed, and then nothing of it is registered.
    bool addArmatureFileInfo(const std::string& exportJson);
    // The same with the reading and parsing on the worker thread; the data
    // is registered and `callback` called on the engine thread, in a later
    // frame, in the order asked. The callback comes for a failed file too
    // (after its log line), so counting loaders always finish.
    void addArmatureFileInfoAsync(const std::string& exportJson, AsyncCallback callback);
    // Forgets the data that still comes from this file. Armatures made from
    // it keep their own share and go on playing.
    void removeArmatureFileInfo(const std::string& exportJson);
    bool isFileLoaded(const std::string& exportJson) const;

    // Null when no loaded file holds an armature (animation) of that name.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    std::shared_ptr<const AnimationData> getAnimationData(const std::string& name) const;
    // The sheets a loaded file names; empty for unknown files.
    std::vector<TextureSheet> getTextureSheets(const std::string& exportJson) const;

private:
    struct Job {
        std::string file;
        AsyncCallback callback;
        std::shared_ptr<EngineThreadQueue> engineThread;
    };
    struct LoadedFile {
        std::vector<std::string> armatures;
        std::vector<std::string> animations;
        std::vector<TextureSheet> sheets;
    };
    template <typename Data>
    struct Owned {
        std::shared_ptr<const Data> data;
        std::string file;
    };

    ArmatureDataManager();
    ~ArmatureDataManager();

    static bool readFile(const std::string& file, ArmatureExport& out);
    // Adds the frames of each sheet (and their textures) to the caches.
    void loadSheets(const std::string& exportJson, const std::vector<TextureSheet>& sheets);
    void registerExport(const std::string& file, ArmatureExport&& data);
    void completeAsync(const std::string& file, bool parsed, ArmatureExport&& data, const AsyncCallback& callback);
    void runWorker();

    std::unordered_map<std::string, LoadedFile> _files;
    std::unordered_map<std::string, Owned<ArmatureData>> _armatures;
    std::unordered_map<std::string, Owned<AnimationData>> _animations;

    // Engine-thread counters of the asynchronous loads in flight.
    int _asyncAsked = 0;
    int _asyncDone = 0;

    // Completions posted to the engine thread check it is still alive.
    std::shared_ptr<ArmatureDataManager*> _self;

    std::mutex _jobsMutex;
    std::condition_variable _jobsChanged;
    std::deque<Job> _jobs;
    bool _stopping = false;
    std::thread _worker;
};

} // namespace engine
