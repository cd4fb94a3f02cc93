#pragma once

#include <cstdint>
#include <string>

namespace engine {
class WorkerToken;
} // namespace engine

namespace slots_kelvo {

// How much one package may unzip to, so that an archive cannot fill the disk
// or its inodes.
struct PackageLimits {
    uint64_t maxUnzippedBytes = uint64_t(1) << 30;
    uint64_t maxEntries = 100000;
};

enum class UnzipStatus {
    Unzipped,
    // The archive is unusable as it is: not a zip, damaged, an entry name
    // leading out of the folder, a link entry, or past the limits.
    BadArchive,
    // A folder or file could not be created or written on this device.
    LocalFailure,
    // Stopped between two entries by a cancel; the archive is whole.
    Cancelled,
};

struct UnzipResult {
    UnzipStatus status = UnzipStatus::Unzipped;
    // What went wrong, for the log; empty when unzipped.
    std::string error;
};

// Unzips every entry of the zip archive at `archivePath` below `folder`
// (which exists and ends with "/"), creating the folders that entry names
// imply. An entry name that would lead outside `folder` (absolute, or with a
// ".." segment) and an entry stored as a symbolic link fail the unzip before
// anything is written for them; no link is ever created, and no file is
// opened through one. A failed unzip leaves what it wrote so far:
// unzip into a folder of your own and remove it on failure. A cancel of
// `token` stops it before the next entry. Any thread.
UnzipResult unzipPackage(const std::string& archivePath, const std::string& folder, const PackageLimits& limits,
                         const engine::WorkerToken* token = nullptr);

} // namespace slots_kelvo
