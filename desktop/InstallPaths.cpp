/*
 * Builds each install path by appending a build-time relative path to the folder of the running
 * executable, which is looked up again on every call.
 */
#include "desktop/InstallPaths.h"

#include <climits>
#include <unistd.h>

namespace desktop {

namespace {

std::string besideExecutable(const char* relativePath) {
    return executableFolder() + relativePath;
}

} // namespace

std::string executableFolder() {
    char path[PATH_MAX];
    // readlink writes no terminator, so the string below is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return std::string();
    }
    const std::string full(path, static_cast<size_t>(length));
    return full.substr(0, full.rfind('/') + 1);
}

std::string gameJarPath() {
    return besideExecutable(KELVO_JAR_FROM_EXECUTABLE);
}

std::string gameLibraryPath() {
    return besideExecutable(KELVO_LIBRARY_FROM_EXECUTABLE);
}

std::string gameResourceFolder() {
    return besideExecutable(KELVO_RESOURCES_FROM_EXECUTABLE "/");
}

} // namespace desktop
