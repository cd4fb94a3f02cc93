/*
 * Points the engine's file access at the chosen folders; an empty data path leaves the writable
 * folder alone, an empty root selects gameResourceFolder.
 */
#include "desktop/GameFolders.h"

#include "desktop/InstallPaths.h"
#include "engine/storage/FileUtils.h"

namespace desktop {

void setUpGameFolders(const std::string& dataPath, const std::string& resourceRoot) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!dataPath.empty()) {
        files->setWritablePath(dataPath);
    }
    files->setDefaultResourceRootPath(resourceRoot.empty() ? gameResourceFolder() : resourceRoot);
}

} // namespace desktop
