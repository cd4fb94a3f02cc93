#pragma once

#include "engine/base/Map.h"
#include "engine/textures/SpriteFrame.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {

// The sprite frames in memory, by frame name ("s_wild.png"), each remembering
// the sheet file it came from so a whole sheet can be unloaded. The loader
// adds the frames of a sheet once its texture is in; tests add hand-made
// frames. The cache holds one reference to each frame; a sprite holds its
// own, so removing a frame never invalidates a sprite that shows it.
class SpriteFrameCache {
public:
    using NamedFrames = std::vector<std::pair<std::string, SpriteFrame*>>;

    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    // Stores a frame that belongs to no sheet. A frame of the same name is
    // replaced, whatever sheet it came from; a null frame is refused with a
    // log line.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Stores the frames of one sheet file under their names, with the same
    // replacement rule, and marks the sheet as loaded.
    void addSpriteFrames(const std::string& sheetName, const NamedFrames& frames);
    // Reads a sprite-sheet property list through FileUtils and adds its
    // frames under the sheet's name, on the texture the sheet names (loaded
    // through the Director's texture cache), on the texture file given, or on
    // the texture given. A sheet already loaded is not read again. False,
    // with a log line and no frame added, when the sheet or its texture
    // cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // True once `addSpriteFrames` ran for the sheet, until it is removed.
    bool isSpriteFramesFileLoaded(const std::string& sheetName) const;

    // The frame of that name, not retained for the caller; nullptr and one
    // log line when there is none.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Same without the log line, for callers that have another way to go.
    SpriteFrame* findSpriteFrame(const std::string& name) const { return _frames.find(name); }

    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames that still belong to the sheet: a frame replaced
    // from another sheet stays.
    void removeSpriteFramesFromFile(const std::string& sheetName);
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache() = default;
    // Without a texture, loads the one named (or, without a name, the sheet's own).
    bool addSheet(const std::string& plist, const std::string* textureFileName, Texture2D* texture);
    void store(SpriteFrame* frame, const std::string& name, const std::string& sheetName);
    void forgetSheetOf(const std::string& name);

    Map<std::string, SpriteFrame*> _frames;
    // Only frames that came from a sheet are listed.
    std::unordered_map<std::string, std::string> _sheetOfFrame;
    std::unordered_map<std::string, std::unordered_set<std::string>> _framesOfSheet;
};

} // namespace engine
