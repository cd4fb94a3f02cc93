/*
 * Packs a folder tree into a deflated zip. The tree is listed and sorted first, each path is then
 * added as one entry, and the finished archive is renamed to its final name. The archive has to be
 * closed before the rename, since closing writes the zip's central directory.
 */
#include "PackageZip.h"

#include "FolderFiles.h"

#include <minizip/zip.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace art {

namespace {

// Fixed entry times keep a package the same bytes for the same art.
zip_fileinfo entryInfo() {
    zip_fileinfo info{};
    // The month is left at 0, which minizip reads as January.
    info.tmz_date.tm_year = 2020;
    info.tmz_date.tm_mday = 1;
    return info;
}

bool addEntry(zipFile archive, const std::string& name, const std::string& bytes) {
    const zip_fileinfo info = entryInfo();
    if (zipOpenNewFileInZip(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_BEST_SPEED) != ZIP_OK) {
        return false;
    }
    const bool written =
        bytes.empty() || zipWriteInFileInZip(archive, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
    // The close stands first so that it runs even after a failed write.
    return zipCloseFileInZip(archive) == ZIP_OK && written;
}

} // namespace

bool zipFolder(const std::string& folder, const std::string& zipPath, std::string& error) {
    std::vector<std::filesystem::path> entries;
    std::error_code failure;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, failure);
         !failure && it != std::filesystem::recursive_directory_iterator(); it.increment(failure)) {
        entries.push_back(it->path());
    }
    if (failure) {
        error = "cannot list " + folder + ": " + failure.message();
        return false;
    }
    // Directory iteration has no fixed order; sorting gives the same entry order each time and
    // puts a folder before its contents.
    std::sort(entries.begin(), entries.end());
    std::filesystem::create_directories(std::filesystem::path(zipPath).parent_path(), failure);
    // Building under a temporary name leaves an existing package untouched until the new one is
    // complete.
    const std::string partial = zipPath + ".part";
    zipFile archive = zipOpen(partial.c_str(), APPEND_STATUS_CREATE);
    if (!archive) {
        error = "cannot create " + partial;
        return false;
    }
    bool complete = true;
    for (const auto& path : entries) {
        std::string name = std::filesystem::relative(path, folder).generic_string();
        std::string bytes;
        if (std::filesystem::is_directory(path)) {
            name += "/";
        } else {
            std::string unused;
            complete = readText(path, bytes, unused) && complete;
        }
        // After the first failure no more entries are added, but the loop still runs on to the
        // close.
        complete = complete && addEntry(archive, name, bytes);
    }
    // Closing first releases the archive even when an entry failed.
    complete = zipClose(archive, nullptr) == ZIP_OK && complete;
    if (!complete) {
        error = "cannot write the package " + zipPath;
        return false;
    }
    std::filesystem::rename(partial, zipPath, failure);
    if (failure) {
        error = "cannot put the package in place: " + failure.message();
        return false;
    }
    return true;
}

} // namespace art
