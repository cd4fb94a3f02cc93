/*
 * Wraps the engine's file service and one POSIX mkdir call; getDocumentPath gives createDirectory
 * its location, while isFileExist and both createFile forms take a finished path, so callers build
 * that first.
 */
#include "social/utils/FileUtils.h"

#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileUtils.h"

#include <sys/stat.h>

namespace vorn {
namespace utils {

std::string FileUtils::getResourcePath(const std::string& name) {
    return engine::FileUtils::getInstance()->fullPathForFilename(name);
}

std::string FileUtils::getDocumentPath(const std::string& name) {
    return engine::FileUtils::getInstance()->getWritablePath() + "/" + name;
}

bool FileUtils::createDirectory(const std::string& name) {
    return ::mkdir(getDocumentPath(name).c_str(), 0777) == 0;
}

bool FileUtils::isFileExist(const std::string& path) {
    return engine::FileUtils::getInstance()->isFileExist(path);
}

bool FileUtils::createFile(const void* bytes, size_t length, const std::string& path) {
    return engine::writeFileAtomically(path, bytes, length);
}

// Passes the text's own size, so bytes after an embedded NUL are written too and no terminator is
// added.
bool FileUtils::createFile(const std::string& text, const std::string& path) {
    return createFile(text.data(), text.size(), path);
}

} // namespace utils
} // namespace vorn
