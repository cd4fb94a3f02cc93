#pragma once

#include "engine/base/Value.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Finds, reads and writes the game's files.
//
// Relative names are looked up through the search paths, in order, then in the
// default resource root. Folder paths handed out always end with "/". Writes
// take full paths and replace files atomically. Safe to call from any thread.
class FileUtils {
public:
    static FileUtils* getInstance();
    static void destroyInstance();

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // The folder relative search paths are taken from; the current working
    // directory until set. Paths already added keep the root they were added with.
    void setDefaultResourceRootPath(const std::string& path);
    std::string getDefaultResourceRootPath() const;

    // Adds one search path at the end, or at the front when `front` is true;
    // a path already present is not added twice.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    std::vector<std::string> getSearchPaths() const;

    // The full path of the file or folder `name`: `name` itself when absolute,
    // else the first search path holding it, else the resource root holding
    // it; the empty text when none does.
    std::string fullPathForFilename(const std::string& name) const;

    // The folder the game may write to, created on first use. Until set, it
    // is $KELVO_WRITABLE_PATH, else $XDG_DATA_HOME/kelvo-slots/, else
    // ~/.local/share/kelvo-slots/.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // Both accept files and folders; relative names go through the search paths.
    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& path) const;

    // The whole file, found through the search paths; empty when it cannot be read.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<unsigned char> getDataFromFile(const std::string& name) const;

    // Replace the file at `fullPath` atomically; see writeFileAtomically.
    bool writeStringToFile(const std::string& text, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& fullPath) const;

    // An XML property list whose root is a <dict>, found through the search
    // paths or given as bytes (not kept); the empty map, with one log line,
    // when it is missing or malformed. See readPlist for how elements map to values.
    ValueMap getValueMapFromFile(const std::string& name) const;
    ValueMap getValueMapFromData(const char* data, size_t size) const;
    // The same for a property list whose root is an <array>.
    ValueVector getValueVectorFromFile(const std::string& name) const;
    // Replaces the file at `fullPath` atomically with `map` as a property
    // list; see writePlist. False, with a log line, when nothing was written.
    bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const;

    // Creates the folder and its missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path);
    // Removes the folder and everything below it; symbolic links are removed, not followed.
    bool removeDirectory(const std::string& path);
    // The names in the folder (without "." and ".."), sorted; empty when it cannot be read.
    std::vector<std::string> listFiles(const std::string& folder) const;

private:
    FileUtils();

    std::string resolveSearchPath(const std::string& path) const;
    std::string findInSearchPaths(const std::string& name) const;
    template <typename Bytes>
    Bytes readFile(const std::string& name) const;
    void clearCache();

    // Guards everything below: loaders may resolve names from worker threads.
    mutable std::mutex _mutex;
    std::string _defaultResourceRootPath;
    std::vector<std::string> _searchPaths;
    mutable std::unordered_map<std::string, std::string> _fullPathCache;
    mutable std::string _writablePath;
    mutable bool _writablePathChecked = false;
};

} // namespace engine
