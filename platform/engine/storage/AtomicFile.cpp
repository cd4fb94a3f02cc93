/*
 * Writes a file through a temporary sibling: create it, set its permissions, write, sync, close,
 * rename, then sync the folder. The first step that fails skips the later ones except the close,
 * and its name decides both the cleanup and the log line.
 */
#include "engine/storage/AtomicFile.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

const char* const kTag = "FileUtils";

// Returns false so that a caller can log and leave in one statement. It reads errno, so nothing
// that changes errno may run before it.
bool fail(const std::string& fullPath, const char* step) {
    log(kTag, "cannot write %s: %s failed: %s", fullPath.c_str(), step, std::strerror(errno));
    return false;
}

// write may take fewer bytes than asked, so the loop advances by what was taken: of 10 bytes with
// 4 accepted, 6 remain from offset 4.
bool writeAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) {
                // A signal came before any byte was written, so the same range is tried again.
                continue;
            }
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// "a.txt" gives ".", "/a.txt" gives "/" and "/x/a.txt" gives "/x".
std::string folderOf(const std::string& fullPath) {
    size_t slash = fullPath.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : fullPath.substr(0, slash);
}

// The new file keeps the permissions of the one it replaces.
mode_t modeFor(const std::string& fullPath) {
    struct stat info;
    if (::stat(fullPath.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        return info.st_mode & 07777;
    }
    return 0644;
}

} // namespace

bool writeFileAtomically(const std::string& fullPath, const void* data, size_t size) {
    if (fullPath.empty() || fullPath.back() == '/') {
        log(kTag, "cannot write \"%s\": not a file path", fullPath.c_str());
        return false;
    }
    std::string folder = folderOf(fullPath);
    size_t slash = fullPath.rfind('/');
    std::string name = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
    // Hidden and in the same folder, so the rename cannot cross file systems.
    std::string temporary = folder + "/." + name + ".tmp-XXXXXX";

    int fd = ::mkostemp(&temporary[0], O_CLOEXEC);
    if (fd < 0) {
        return fail(fullPath, "creating a temporary file");
    }
    const char* step = nullptr;
    // mkostemp creates the file readable by its owner only, so the final mode is set before the
    // rename makes it visible.
    if (::fchmod(fd, modeFor(fullPath)) != 0) {
        step = "setting permissions";
    } else if (!writeAll(fd, static_cast<const char*>(data), size)) {
        step = "writing";
    } else if (::fsync(fd) != 0) {
        step = "syncing";
    }
    // Closing also runs after a failure, to release the descriptor, but the earlier step keeps its
    // place in the log.
    if (::close(fd) != 0 && !step) {
        step = "closing";
    }
    if (!step && ::rename(temporary.c_str(), fullPath.c_str()) != 0) {
        step = "renaming";
    }
    if (step) {
        // unlink may change errno, which fail reads afterwards.
        int cause = errno;
        ::unlink(temporary.c_str());
        errno = cause;
        return fail(fullPath, step);
    }

    // The content is in place; syncing the folder makes the rename itself durable.
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new content already stands under its name, so a failure here is only logged.
    if (folderFd < 0 || ::fsync(folderFd) != 0) {
        log(kTag, "wrote %s but could not sync its folder: %s", fullPath.c_str(), std::strerror(errno));
    }
    if (folderFd >= 0) {
        ::close(folderFd);
    }
    return true;
}

} // namespace engine
