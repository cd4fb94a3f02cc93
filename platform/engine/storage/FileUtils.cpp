/*
 * Resolves relative names to full paths and builds reading, listing and existence checks on that
 * lookup, while writing, removing and creating folders take paths as given. Property lists pass
 * through readPlist and writePlist, and writes end in writeFileAtomically. One mutex guards the
 * root, the search paths, the lookup cache and the writable path; it is not recursive, so methods
 * holding it call only helpers that do not lock. Changing the root or the search paths empties the
 * cache, because a cached answer may no longer be the first match.
 */
#include "engine/storage/FileUtils.h"

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PlistReader.h"
#include "engine/storage/PlistWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

const char* const kTag = "FileUtils";
FileUtils* instance = nullptr;

bool isAbsolute(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

std::string withTrailingSlash(std::string path) {
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path;
}

std::string currentDirectory() {
    char buffer[4096];
    if (::getcwd(buffer, sizeof(buffer))) {
        return withTrailingSlash(buffer);
    }
    return "./";
}

// stat follows symbolic links, so a link whose target is gone counts as missing.
bool exists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

bool isFolder(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// An empty variable is treated like an unset one and falls through to the next. With none of the
// three set, the folder goes below the current directory.
std::string defaultWritablePath() {
    const char* explicitPath = std::getenv("KELVO_WRITABLE_PATH");
    if (explicitPath && *explicitPath) {
        return withTrailingSlash(explicitPath);
    }
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome) {
        return withTrailingSlash(dataHome) + "kelvo-slots/";
    }
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return withTrailingSlash(home) + ".local/share/kelvo-slots/";
    }
    return currentDirectory() + "kelvo-slots/";
}

// lstat describes a link itself rather than its target, so a link to a folder takes the unlink
// branch below. Results of the nested calls are dropped on purpose of the final rmdir: an entry
// that could not be removed leaves the folder non-empty, and rmdir then fails.
bool removeTree(const std::string& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) {
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        DIR* folder = ::opendir(path.c_str());
        if (!folder) {
            return false;
        }
        while (dirent* entry = ::readdir(folder)) {
            // Without this test the recursion would enter the folder itself and its parent.
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
                removeTree(path + "/" + entry->d_name);
            }
        }
        ::closedir(folder);
        return ::rmdir(path.c_str()) == 0;
    }
    return ::unlink(path.c_str()) == 0;
}

// The root of the property list in `bytes` when it is of kind `type`, else NONE.
Value readPlistRoot(const char* bytes, size_t size, Value::Type type, const std::string& source) {
    Value root;
    std::string error;
    if (!readPlist(bytes, size, root, error)) {
        log(kTag, "cannot read the property list %s: %s", source.c_str(), error.c_str());
        return Value();
    }
    // readPlist accepts other kinds of value at the top, so the kind is checked here, before a
    // caller asks for a map or a vector.
    if (root.getType() != type) {
        log(kTag, "the property list %s has a root of the wrong kind (<dict> and <array> differ)", source.c_str());
        return Value();
    }
    return root;
}

} // namespace

FileUtils* FileUtils::getInstance() {
    if (!instance) {
        instance = new FileUtils();
    }
    return instance;
}

// Pointers handed out earlier become invalid. The next getInstance starts a new object with
// default paths and an empty cache.
void FileUtils::destroyInstance() {
    delete instance;
    instance = nullptr;
}

FileUtils::FileUtils() : _defaultResourceRootPath(currentDirectory()) {}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    _defaultResourceRootPath = withTrailingSlash(path);
    clearCache();
}

std::string FileUtils::getDefaultResourceRootPath() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _defaultResourceRootPath;
}

// Reads the root without locking, so the caller must hold the mutex. With the root "/game/", "res"
// becomes "/game/res/" and "/data" becomes "/data/". The added slash also makes "res" and "res/"
// compare equal in the duplicate checks.
std::string FileUtils::resolveSearchPath(const std::string& path) const {
    return withTrailingSlash(isAbsolute(path) ? path : _defaultResourceRootPath + path);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(_mutex);
    std::string resolved = resolveSearchPath(path);
    // A path already in the list keeps its position, even when `front` is true.
    if (std::find(_searchPaths.begin(), _searchPaths.end(), resolved) != _searchPaths.end()) {
        return;
    }
    _searchPaths.insert(front ? _searchPaths.begin() : _searchPaths.end(), resolved);
    clearCache();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(_mutex);
    _searchPaths.clear();
    for (const std::string& path : paths) {
        std::string resolved = resolveSearchPath(path);
        // Of several equal paths the first one counts, which keeps the lookup order of the given
        // list.
        if (std::find(_searchPaths.begin(), _searchPaths.end(), resolved) == _searchPaths.end()) {
            _searchPaths.push_back(resolved);
        }
    }
    clearCache();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _searchPaths;
}

void FileUtils::clearCache() {
    _fullPathCache.clear();
}

// Plain concatenation works because the root and the search paths are stored with a trailing
// slash. The caller must hold the mutex.
std::string FileUtils::findInSearchPaths(const std::string& name) const {
    for (const std::string& folder : _searchPaths) {
        if (exists(folder + name)) {
            return folder + name;
        }
    }
    if (exists(_defaultResourceRootPath + name)) {
        return _defaultResourceRootPath + name;
    }
    return std::string();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    // These names come back without a look at the disk, so a non-empty result does not prove that
    // the file exists.
    if (name.empty() || isAbsolute(name)) {
        return name;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    auto cached = _fullPathCache.find(name);
    if (cached != _fullPathCache.end()) {
        return cached->second;
    }
    std::string found = findInSearchPaths(name);
    // Misses are not kept: the file may be written or downloaded later.
    if (!found.empty()) {
        _fullPathCache.emplace(name, found);
    }
    return found;
}

// Const, yet it fills in the path and the flag on first use, which is why it locks and both are
// mutable. createDirectory can be called under the lock because it takes none itself.
std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_writablePath.empty()) {
        _writablePath = defaultWritablePath();
    }
    // One attempt per path: a folder that cannot be made is reported once.
    if (!_writablePathChecked) {
        _writablePathChecked = true;
        if (!createDirectory(_writablePath)) {
            log(kTag, "cannot create the writable folder %s: %s", _writablePath.c_str(), std::strerror(errno));
        }
    }
    return _writablePath;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    _writablePath = withTrailingSlash(path);
    // The disk is not touched here; the next getWritablePath tries to create the new folder.
    _writablePathChecked = false;
}

bool FileUtils::isFileExist(const std::string& name) const {
    std::string full = fullPathForFilename(name);
    // The second check is needed because absolute names are not tested by the lookup, and a cached
    // path may have been deleted since.
    return !full.empty() && exists(full);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::string full = fullPathForFilename(path);
    return !full.empty() && isFolder(full);
}

// Shared by the text and the byte reader. A file that cannot be opened gives a stream already at
// its end, so the result is empty, just as for a file of zero bytes.
template <typename Bytes>
Bytes FileUtils::readFile(const std::string& name) const {
    std::string full = fullPathForFilename(name);
    if (full.empty() || isFolder(full)) {
        return Bytes();
    }
    std::ifstream file(full, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    return readFile<std::string>(name);
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name) const {
    return readFile<std::vector<unsigned char>>(name);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const {
    return writeFileAtomically(fullPath, text.data(), text.size());
}

bool FileUtils::writeDataToFile(const std::vector<unsigned char>& data, const std::string& fullPath) const {
    return writeFileAtomically(fullPath, data.data(), data.size());
}

// A missing file arrives as empty text, which readPlist refuses as "no content", so it is logged
// like a malformed one.
ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
    std::string bytes = getStringFromFile(name);
    return std::move(readPlistRoot(bytes.data(), bytes.size(), Value::Type::MAP, name).asValueMap());
}

ValueMap FileUtils::getValueMapFromData(const char* data, size_t size) const {
    return std::move(readPlistRoot(data, size, Value::Type::MAP, "in memory").asValueMap());
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& name) const {
    std::string bytes = getStringFromFile(name);
    return std::move(readPlistRoot(bytes.data(), bytes.size(), Value::Type::VECTOR, name).asValueVector());
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const {
    std::string text;
    std::string error;
    // The whole list is built in memory first, so a value that cannot be written leaves the
    // existing file alone.
    if (!writePlist(map, text, error)) {
        log(kTag, "cannot write %s: %s", fullPath.c_str(), error.c_str());
        return false;
    }
    return writeStringToFile(text, fullPath);
}

// The search starts at index 1 so that a leading slash gives no empty prefix. For "/a/b" the
// prefixes are "/a" and then "/a/b"; with a trailing slash, one more round tries the full path and
// meets EEXIST.
bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) {
        return false;
    }
    // Create each missing ancestor in turn; one that appears meanwhile is fine.
    for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        std::string prefix = path.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    // EEXIST is also reported when a plain file holds the name, so the result is checked once
    // more.
    return isFolder(path);
}

// The order matters: if the cache were cleared before the unlink, a lookup in between could store
// the path again just before the file goes.
bool FileUtils::removeFile(const std::string& path) {
    bool removed = ::unlink(path.c_str()) == 0;
    std::lock_guard<std::mutex> lock(_mutex);
    clearCache();
    return removed;
}

// Part of the tree may be gone even when this returns false, so the cache is cleared in either
// case.
bool FileUtils::removeDirectory(const std::string& path) {
    bool removed = isFolder(path) && removeTree(path);
    std::lock_guard<std::mutex> lock(_mutex);
    clearCache();
    return removed;
}

std::vector<std::string> FileUtils::listFiles(const std::string& folder) const {
    std::vector<std::string> names;
    // A relative folder is resolved to its first match; folders of the same name in other search
    // paths are not merged in.
    std::string full = fullPathForFilename(folder);
    DIR* directory = full.empty() ? nullptr : ::opendir(full.c_str());
    if (!directory) {
        return names;
    }
    while (dirent* entry = ::readdir(directory)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            names.push_back(entry->d_name);
        }
    }
    ::closedir(directory);
    // readdir promises no order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace engine
