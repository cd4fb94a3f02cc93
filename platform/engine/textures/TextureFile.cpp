/*
 * Turns a picture file into decoded pixels in one pass: read the bytes, unpack them if the name
 * marks an archive, then decode. Name, path and key all arrive as arguments, so it uses no state
 * of the texture cache.
 */
#include "engine/textures/TextureFile.h"

#include "engine/base/Log.h"
#include "engine/images/Image.h"
#include "engine/storage/FileUtils.h"
#include "engine/textures/TextureArchive.h"

namespace engine {

std::shared_ptr<TexturePixels> loadTextureFile(const std::string& name, const std::string& fullPath,
                                               const std::optional<XxteaKey>& archiveKey) {
    if (fullPath.empty()) {
        log("textures", "texture '%s' not loaded: no such file in the search paths", name.c_str());
        return nullptr;
    }
    std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(fullPath);
    if (bytes.empty()) {
        log("textures", "texture '%s' not loaded: %s is missing, empty or unreadable", name.c_str(), fullPath.c_str());
        return nullptr;
    }
    // Decided by the name asked for, not by the resolved path or the content.
    if (texture_archive::isArchiveName(name)) {
        std::vector<unsigned char> picture;
        std::string error;
        if (!texture_archive::unpack(bytes.data(), bytes.size(), archiveKey, picture, error)) {
            log("textures", "texture archive '%s' not loaded: %s", name.c_str(), error.c_str());
            return nullptr;
        }
        // The unpacked picture replaces the archive's bytes, so both kinds of file share the
        // decoding below.
        bytes = std::move(picture);
    }
    Image image;
    if (!image.initWithImageData(bytes.data(), bytes.size(), name)) {
        return nullptr;
    }
    return image.getPixels();
}

} // namespace engine
