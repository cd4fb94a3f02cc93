// Any bytes, taken as a downloaded package, must unzip or fail without harm,
// and nothing may ever be written outside the folder unzipped into.
#include "app/PackageArchive.h"
#include "engine/storage/FileUtils.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// One folder for the whole run, in memory-backed storage where there is one:
// it holds the archive and the folder unzipped into, and nothing else.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                              "/kelvo-fuzz-unzip-XXXXXX";
        if (!::mkdtemp(&pattern[0])) {
            std::abort();
        }
        folder = pattern + "/";
    }
    ~ScratchFolder() { engine::FileUtils::getInstance()->removeDirectory(folder); }

    std::string folder;
};

const std::string& scratchFolder() {
    static const ScratchFolder scratch;
    return scratch.folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string& scratch = scratchFolder();
    const std::string archive = scratch + "package.zip";
    const std::string into = scratch + "into/";
    FILE* file = std::fopen(archive.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::abort();
    }
    if (!files->createDirectory(into)) {
        std::abort();
    }
    slots_kelvo::PackageLimits limits;
    limits.maxUnzippedBytes = 1 << 20;
    limits.maxEntries = 1000;
    slots_kelvo::unzipPackage(archive, into, limits);
    files->removeDirectory(into);
    files->removeFile(archive);
    if (!files->listFiles(scratch).empty()) {
        std::abort();
    }
    return 0;
}
