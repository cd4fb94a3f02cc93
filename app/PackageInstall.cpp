/*
 * Moves an unzipped package tree into the storage folder by renames. installUnzippedFiles takes a
 * full listing from listTree, syncs the file system, walks the list making folders and renaming
 * files, and syncs again. A failure midway leaves the files already moved in their new place.
 */
#include "app/PackageInstall.h"

#include "engine/storage/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace slots_kelvo {

namespace {

namespace fs = std::filesystem;

bool syncFileSystemOf(const std::string& folder, std::string& error) {
    const std::string path = folder.empty() ? "." : folder;
    int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool synced = descriptor >= 0 && ::syncfs(descriptor) == 0;
    if (!synced) {
        // The message is built before the close below, which could change errno.
        error = "cannot sync " + path + ": " + std::strerror(errno);
    }
    if (descriptor >= 0) {
        ::close(descriptor);
    }
    return synced;
}

// The unzipped tree, listed before anything moves out of it: folders before
// what they hold.
bool listTree(const std::string& root, std::vector<fs::directory_entry>& entries, std::string& error) {
    std::error_code failed;
    // increment with an error code reports a failure instead of throwing; the loop then ends and
    // the caller drops the partial list.
    for (fs::recursive_directory_iterator it(root, failed), end; !failed && it != end; it.increment(failed)) {
        entries.push_back(*it);
    }
    if (failed) {
        error = "cannot list " + root + ": " + failed.message();
    }
    return !failed;
}

} // namespace

bool installUnzippedFiles(const std::string& unzipped, const std::string& storage, std::string& error) {
    std::vector<fs::directory_entry> entries;
    if (!listTree(unzipped, entries, error)) {
        return false;
    }
    if (!syncFileSystemOf(storage, error)) {
        return false;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const fs::directory_entry& entry : entries) {
        // Cutting off the root's length relies on its trailing slash: /d/new/ is 7 characters, so
        // /d/new/a/b.png becomes a/b.png below the storage folder.
        const std::string target = storage + entry.path().string().substr(unzipped.size());
        std::error_code failed;
        if (entry.is_directory(failed)) {
            if (!files->createDirectory(target)) {
                error = "cannot create the folder " + target;
                return false;
            }
        } else if (std::rename(entry.path().c_str(), target.c_str()) != 0) {
            error = "cannot move " + entry.path().string() + " to " + target + ": " + std::strerror(errno);
            return false;
        }
    }
    return syncFileSystemOf(storage, error);
}

} // namespace slots_kelvo
