/*
 * Unpacks a zip archive into a folder with minizip, one entry at a time in directory order.
 * unzipPackage opens the archive and checks the entry count, then has unzipCurrentEntry vet each
 * name and type before copyCurrentEntry streams the data out. One byte budget is passed by
 * reference through these calls, so the size limit covers the whole package and not each entry by
 * itself. The first result other than Unzipped ends the run and is returned as it is.
 */
#include "app/PackageArchive.h"

#include "app/PackageEntryName.h"
#include "engine/runtime/WorkerToken.h"
#include "engine/storage/FileUtils.h"

#include <minizip/unzip.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace slots_kelvo {

namespace {

constexpr size_t kCopyBufferBytes = 8192;
// The "made by" host of an entry whose external attributes are Unix modes.
constexpr unsigned kUnixHost = 3;

struct ZipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};
using Zip = std::unique_ptr<void, ZipCloser>;

UnzipResult failure(UnzipStatus status, std::string error) {
    return UnzipResult{status, std::move(error)};
}

UnzipResult badArchive(const std::string& error) {
    return failure(UnzipStatus::BadArchive, error);
}

// Reads errno, so it has to run right after the failing call, before any cleanup that may change
// errno.
UnzipResult localFailure(const std::string& what, const std::string& path) {
    return failure(UnzipStatus::LocalFailure, what + " " + path + ": " + std::strerror(errno));
}

bool isLink(const unz_file_info64& info) {
    // With a version of 0x0314 the high byte is 3, the Unix host; external attributes of
    // 0xA1FF0000 then give the mode 0xA1FF, whose type bits 0xA000 are S_IFLNK.
    return (info.version >> 8) == kUnixHost && ((info.external_fa >> 16) & S_IFMT) == S_IFLNK;
}

bool writeAll(int file, const char* data, size_t size) {
    while (size > 0) {
        // write may take only part of the data, so the loop goes on with what is left; an
        // interrupted call is repeated.
        ssize_t written = ::write(file, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Unzips the entry the archive stands on, already checked, to `path`.
// `budget` is what the package may still unzip to; it shrinks by what is written.
UnzipResult copyCurrentEntry(unzFile zip, const std::string& path, uint64_t& budget) {
    if (unzOpenCurrentFile(zip) != UNZ_OK) {
        return badArchive("cannot read the entry for " + path);
    }
    // O_TRUNC lets a later entry of the same name replace the earlier one, and O_NOFOLLOW makes
    // the open fail when the last part of the path is a link.
    int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file < 0) {
        UnzipResult result = localFailure("cannot create", path);
        unzCloseCurrentFile(zip);
        return result;
    }
    UnzipResult result;
    char buffer[kCopyBufferBytes];
    for (;;) {
        int read = unzReadCurrentFile(zip, buffer, sizeof(buffer));
        if (read < 0) {
            result = badArchive("damaged data for " + path);
            break;
        }
        if (read == 0) {
            break;
        }
        // Counts the bytes really unzipped, not the size given in the header, and does so before
        // the write. With 1000 bytes left, a block of 1500 fails here and none of that block is
        // written.
        if (static_cast<uint64_t>(read) > budget) {
            result = badArchive("the package unzips to more than the size limit");
            break;
        }
        budget -= static_cast<uint64_t>(read);
        if (!writeAll(file, buffer, static_cast<size_t>(read))) {
            result = localFailure("cannot write", path);
            break;
        }
    }
    // close can report a write error held back until now; an earlier failure keeps its own
    // message.
    if (::close(file) != 0 && result.status == UnzipStatus::Unzipped) {
        result = localFailure("cannot write", path);
    }
    // Only a fully read entry has its checksum verified here.
    if (unzCloseCurrentFile(zip) != UNZ_OK && result.status == UnzipStatus::Unzipped) {
        result = badArchive("checksum mismatch for " + path);
    }
    return result;
}

UnzipResult unzipCurrentEntry(unzFile zip, const std::string& folder, uint64_t& budget) {
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        return badArchive("cannot read an entry's header");
    }
    // The first call gave the name's length; the second fills exactly that many bytes, with no
    // closing NUL.
    std::string name(info.size_filename, '\0');
    if (unzGetCurrentFileInfo64(zip, &info, &name[0], name.size(), nullptr, 0, nullptr, 0) != UNZ_OK) {
        return badArchive("cannot read an entry's name");
    }
    if (!isContainedEntryName(name)) {
        return badArchive("entry name leads outside the folder: " + name);
    }
    if (isLink(info)) {
        return badArchive("entry is a symbolic link: " + name);
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = folder + name;
    if (name.back() == '/') {
        return files->createDirectory(path) ? UnzipResult() : localFailure("cannot create the folder", path);
    }
    // An archive need not list its folders: for a/b/c.png this makes a/b first.
    size_t lastSlash = name.rfind('/');
    if (lastSlash != std::string::npos && !files->createDirectory(folder + name.substr(0, lastSlash))) {
        return localFailure("cannot create the folder for", path);
    }
    return copyCurrentEntry(zip, path, budget);
}

} // namespace

UnzipResult unzipPackage(const std::string& archivePath, const std::string& folder, const PackageLimits& limits,
                         const engine::WorkerToken* token) {
    Zip zip(unzOpen64(archivePath.c_str()));
    if (!zip) {
        return badArchive("not a zip archive: " + archivePath);
    }
    unz_global_info64 global;
    if (unzGetGlobalInfo64(zip.get(), &global) != UNZ_OK) {
        return badArchive("cannot read the archive's directory");
    }
    if (global.number_entry > limits.maxEntries) {
        return badArchive("the archive holds more than " + std::to_string(limits.maxEntries) + " entries");
    }
    uint64_t budget = limits.maxUnzippedBytes;
    for (ZPOS64_T i = 0; i < global.number_entry; ++i) {
        if (token && token->isCancelled()) {
            return UnzipResult{UnzipStatus::Cancelled, "cancelled"};
        }
        UnzipResult entry = unzipCurrentEntry(zip.get(), folder, budget);
        if (entry.status != UnzipStatus::Unzipped) {
            return entry;
        }
        // Not called after the last entry, where minizip would report the end of the list as an
        // error.
        if (i + 1 < global.number_entry && unzGoToNextFile(zip.get()) != UNZ_OK) {
            return badArchive("the archive's directory ends early");
        }
    }
    return UnzipResult();
}

} // namespace slots_kelvo
