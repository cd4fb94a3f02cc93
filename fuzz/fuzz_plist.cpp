// Any bytes must parse without harm; whatever parses must survive a write and
// a read unchanged.
#include "engine/storage/FileUtils.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// One file for the whole run, in memory-backed storage where there is one:
// every write syncs.
class ScratchFile {
public:
    ScratchFile() {
        std::string pattern = std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                              "/kelvo-fuzz-plist-XXXXXX";
        if (!::mkdtemp(&pattern[0])) {
            std::abort();
        }
        _folder = pattern;
        _path = _folder + "/round.plist";
    }
    ~ScratchFile() {
        ::unlink(_path.c_str());
        ::rmdir(_folder.c_str());
    }
    const std::string& path() const { return _path; }

private:
    std::string _folder;
    std::string _path;
};

const std::string& scratchPath() {
    static const ScratchFile file;
    return file.path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    engine::ValueMap map = files->getValueMapFromData(reinterpret_cast<const char*>(data), size);
    if (map.empty()) {
        return 0;
    }
    if (!files->writeValueMapToFile(map, scratchPath())) {
        std::abort();
    }
    if (engine::Value(files->getValueMapFromFile(scratchPath())) != engine::Value(map)) {
        std::abort();
    }
    return 0;
}
