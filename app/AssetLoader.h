#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {
class Sprite;
}

namespace slots_kelvo {

// The index of the app's pictures, read from "file_list.json": which names
// are loose picture files, and which sprite sheet (plist and image) holds a
// picture that is a frame. One per process, made on first use; pictures
// downloaded at run time join it through `addImage`. Engine thread only.
class AssetLoader : public engine::Ref {
public:
    // The index, read from the file on the first call.
    static AssetLoader* getInstance();
    // Forgets the index (pictures added at run time too); the next
    // `getInstance` reads the file again.
    static void destroyInstance();

    // Fills the tables from "file_list.json". A file that is missing or
    // unreadable is logged and leaves the tables empty, so that every name
    // is taken as a frame name; readable parts of a damaged file are kept.
    // Always true.
    bool init();

    // Whether the name is a listed loose file.
    bool fileExists(const std::string& name) const;
    // The file names of the plist (image) of the sheet that holds the
    // picture; empty when the picture or its sheet file is not listed.
    std::string getTexturePlist(const std::string& name) const;
    std::string getTextureImage(const std::string& name) const;
    // An autoreleased sprite of a loose file, or of a sheet picture (its
    // sheet is added to the frame cache first); nullptr when the name is
    // neither, or its file or frame cannot be loaded.
    engine::Sprite* createSprite(const std::string& name) const;
    // Lists a file as loose with the next free index, replacing an entry of
    // that name.
    void addImage(const std::string& fileName);

private:
    struct ListedFile {
        std::string index;
        // When the entry was (last) written: the reverse lookup prefers older entries.
        uint64_t listedAt;
    };

    AssetLoader() = default;
    void listFile(const std::string& name, const std::string& index);
    // The first listed file whose index is the one the sheet table gives the picture.
    std::string fileOfSheet(const std::unordered_map<std::string, std::string>& sheetTable,
                            const std::string& pictureName) const;

    static AssetLoader* instance;

    int nextFileIndex = 0;
    std::unordered_map<std::string, ListedFile> files;
    uint64_t listings = 0;
    std::unordered_map<std::string, std::string> texturePlists;
    std::unordered_map<std::string, std::string> textureImages;
};

} // namespace slots_kelvo
