#pragma once

#include <minizip/zip.h>

#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

// One entry of an archive made by a test.
struct ZipEntry {
    std::string name;
    std::string content;
    // Deflated; otherwise stored as is, so the content's bytes appear in the archive.
    bool deflate = false;
    // A Unix symbolic link whose target is `content`.
    bool link = false;
};

// A text of `size` bytes that no two offsets repeat soon, so it does not
// deflate to nothing.
inline std::string varied(size_t size) {
    std::string text(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        text[i] = static_cast<char>((i * 7919 + i / 251) & 0xff);
    }
    return text;
}

// Writes the archive of `entries`, in that order, to `path` and returns its
// bytes; empty when minizip refused.
inline std::string makeZip(const std::vector<ZipEntry>& entries, const std::string& path) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) {
        return std::string();
    }
    bool written = true;
    for (const ZipEntry& entry : entries) {
        zip_fileinfo info{};
        uLong madeBy = 0;
        if (entry.link) {
            info.external_fa = static_cast<uLong>(S_IFLNK | 0777) << 16;
            madeBy = (3 << 8) | 20;
        }
        const int method = entry.deflate ? Z_DEFLATED : 0;
        written = written &&
                  zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                          Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                          nullptr, 0, madeBy, 0, 0) == ZIP_OK &&
                  zipWriteInFileInZip(zip, entry.content.data(), static_cast<unsigned>(entry.content.size())) ==
                      ZIP_OK &&
                  zipCloseFileInZip(zip) == ZIP_OK;
    }
    written = zipClose(zip, nullptr) == ZIP_OK && written;
    if (!written) {
        return std::string();
    }
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
