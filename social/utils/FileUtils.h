#pragma once

#include <cstddef>
#include <string>

namespace vorn {
namespace utils {

// Places the social library's files in the application's writable folder,
// through the engine's file service. Stateless.
class FileUtils {
public:
    // Where the engine's search-path lookup finds the resource; empty when
    // it finds none.
    static std::string getResourcePath(const std::string& name);
    // The writable folder as the engine reports it, "/", then `name`.
    static std::string getDocumentPath(const std::string& name);
    // Makes the one folder getDocumentPath(name) names, mode 0777 before the
    // umask; missing parents are not made. False when it was not created,
    // also when it already existed.
    static bool createDirectory(const std::string& name);
    // A file or folder at `path`, used as given.
    static bool isFileExist(const std::string& path);
    // Replaces the file at `path` with exactly `length` bytes, atomically, so
    // a failed write never leaves a partial file. True only when the whole
    // content is in place.
    static bool createFile(const void* bytes, size_t length, const std::string& path);
    static bool createFile(const std::string& text, const std::string& path);
};

} // namespace utils
} // namespace vorn
