/*
 * Answers where a picture's pixels come from: a loose file of its own, or a frame in a sprite
 * sheet. `init` copies the parsed asset list into three tables, one of loose files with their
 * index texts and two that map a picture to the index text of its sheet's plist or image. A sheet
 * lookup therefore takes two steps, from picture name to index text and from there back to the
 * file carrying that index. `addImage` extends the same file table at run time.
 */
#include "app/AssetLoader.h"

#include "app/AssetListReader.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace slots_kelvo {

namespace {

const char* const kLogTag = "assets";
const char* const kIndexFile = "file_list.json";

} // namespace

AssetLoader* AssetLoader::instance = nullptr;

AssetLoader* AssetLoader::getInstance() {
    if (!instance) {
        instance = new AssetLoader();
        instance->init();
    }
    return instance;
}

void AssetLoader::destroyInstance() {
    engine::safeRelease(instance);
}

bool AssetLoader::init() {
    AssetList list = readAssetList(engine::FileUtils::getInstance()->getStringFromFile(kIndexFile));
    for (const std::string& problem : list.problems) {
        engine::log(kLogTag, "\"%s\": %s", kIndexFile, problem.c_str());
    }
    if (list.files.empty() && list.texturePlists.empty() && list.textureImages.empty()) {
        engine::log(kLogTag, "\"%s\" lists no picture: every picture name is taken as a sprite-frame name",
                    kIndexFile);
    }
    // Listing in document order gives earlier entries lower `listedAt` numbers, which
    // `fileOfSheet` uses to break ties.
    for (const AssetList::Entry& file : list.files) {
        listFile(file.first, file.second);
    }
    nextFileIndex = list.fileNameCount;
    // Later duplicates replace earlier ones.
    for (const AssetList::Entry& picture : list.texturePlists) {
        texturePlists[picture.first] = picture.second;
    }
    for (const AssetList::Entry& picture : list.textureImages) {
        textureImages[picture.first] = picture.second;
    }
    return true;
}

bool AssetLoader::fileExists(const std::string& name) const { return files.count(name) > 0; }

std::string AssetLoader::getTexturePlist(const std::string& name) const { return fileOfSheet(texturePlists, name); }

std::string AssetLoader::getTextureImage(const std::string& name) const { return fileOfSheet(textureImages, name); }

engine::Sprite* AssetLoader::createSprite(const std::string& name) const {
    // A loose file wins over a sheet picture of the same name.
    if (fileExists(name)) {
        return engine::Sprite::createWithTexture(engine::Director::getInstance()->getTextureCache()->addImage(name));
    }
    const std::string plist = getTexturePlist(name);
    const std::string image = getTextureImage(name);
    if (plist.empty() || image.empty()) {
        return nullptr;
    }
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // The sheet has to be in the frame cache before the frame is asked for by name.
    frames->addSpriteFramesWithFile(plist, image);
    return engine::Sprite::createWithSpriteFrame(frames->getSpriteFrameByName(name));
}

void AssetLoader::addImage(const std::string& fileName) {
    // Indexes are compared as text, so the number is stored in plain decimal form.
    listFile(fileName, std::to_string(nextFileIndex));
    ++nextFileIndex;
}

void AssetLoader::listFile(const std::string& name, const std::string& index) {
    // Listing a name again also renews its number, so it then ranks behind the other files that
    // share its index.
    files[name] = ListedFile{index, listings++};
}

std::string AssetLoader::fileOfSheet(const std::unordered_map<std::string, std::string>& sheetTable,
                                     const std::string& pictureName) const {
    const auto sheet = sheetTable.find(pictureName);
    // An empty index text must stop here, or it would match a loose file that was listed without
    // an index.
    if (sheet == sheetTable.end() || sheet->second.empty()) {
        return "";
    }
    const std::string* found = nullptr;
    uint64_t foundAt = 0;
    // A scan of every file: meant for occasional lookups, not for every frame.
    for (const auto& file : files) {
        // The map's iteration order is unspecified, so the lowest `listedAt` decides: of two files
        // with index "7", listed as 2 and 5, the first is returned.
        if (file.second.index == sheet->second && (!found || file.second.listedAt < foundAt)) {
            found = &file.first;
            foundAt = file.second.listedAt;
        }
    }
    return found ? *found : "";
}

} // namespace slots_kelvo
