#include "desktop/GameFolders.h"

#include "engine/storage/FileUtils.h"

namespace desktop {

void setUpGameFolders(const std::string& dataPath, const std::string& resourceRoot) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!dataPath.empty()) {
        files->setWritablePath(dataPath);
    }
    if (!resourceRoot.empty()) {
        files->setDefaultResourceRootPath(resourceRoot);
    }
    // Where the game's screens look for their art, sounds and fonts.
    files->setSearchPaths({"common", "common/fonts", "common/effect", "common/music", "common/image"});
}

} // namespace desktop
