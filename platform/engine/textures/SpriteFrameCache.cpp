/*
 * Holds frames by name, with two maps recording which sheet owns a name and which names a sheet
 * owns. Frames enter through store(), which drops the old owner before it records a new one, so a
 * name belongs to at most one sheet and the two maps agree. The file-loading overloads meet in
 * addSheet(), which reads the list, settles the texture and passes the parsed frames to
 * addSpriteFrames(). A sheet counts as loaded while it has an entry in `_framesOfSheet`, even an
 * empty one.
 */
#include "engine/textures/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/textures/SpriteSheetReader.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {
SpriteFrameCache* s_spriteFrameCache = nullptr;
}

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!s_spriteFrameCache) {
        s_spriteFrameCache = new SpriteFrameCache();
    }
    return s_spriteFrameCache;
}

void SpriteFrameCache::destroyInstance() {
    delete s_spriteFrameCache;
    s_spriteFrameCache = nullptr;
}

// The empty sheet name tells store() to record no owner.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) { store(frame, name, ""); }

void SpriteFrameCache::addSpriteFrames(const std::string& sheetName, const NamedFrames& frames) {
    // Marked even when empty, so the loader does not read the sheet again.
    _framesOfSheet[sheetName];
    for (const auto& [name, frame] : frames) {
        store(frame, name, sheetName);
    }
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSheet(plist, nullptr, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName) {
    return addSheet(plist, &textureFileName, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    // Refused here because addSheet() takes a null texture to mean that it should load one itself.
    if (!texture) {
        log("textures", "sprite sheet '%s' given no texture; no frames added", plist.c_str());
        return false;
    }
    return addSheet(plist, nullptr, texture);
}

// Nothing is marked as loaded until both the list and the texture are in, so a failed call can be
// tried again. A sheet already loaded gives true whatever texture this call names.
bool SpriteFrameCache::addSheet(const std::string& plist, const std::string* textureFileName, Texture2D* texture) {
    if (isSpriteFramesFileLoaded(plist)) {
        return true;
    }
    const ValueMap sheet = FileUtils::getInstance()->getValueMapFromFile(plist);
    if (sheet.empty()) {
        // The plist reader has said why.
        return false;
    }
    if (!texture) {
        // A name given by the caller is used as it stands; only the sheet's own texture name is
        // placed in the sheet's folder.
        const std::string name = textureFileName ? *textureFileName : sprite_sheet::textureFileName(sheet, plist);
        texture = Director::getInstance()->getTextureCache()->addImage(name);
        if (!texture) {
            log("textures", "sprite sheet '%s': its texture '%s' did not load; no frames added", plist.c_str(),
                name.c_str());
            return false;
        }
    }
    addSpriteFrames(plist, sprite_sheet::readFrames(sheet, texture, plist));
    return true;
}

bool SpriteFrameCache::isSpriteFramesFileLoaded(const std::string& sheetName) const {
    return _framesOfSheet.count(sheetName) != 0;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    SpriteFrame* frame = _frames.find(name);
    if (!frame) {
        log("textures", "no sprite frame named '%s'; is its sheet loaded?", name.c_str());
    }
    return frame;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    // The sheet keeps its entry even when this was its last frame. It still counts as loaded, so
    // adding the file again does not bring the frame back until the sheet is removed.
    forgetSheetOf(name);
    _frames.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& sheetName) {
    auto sheet = _framesOfSheet.find(sheetName);
    if (sheet == _framesOfSheet.end()) {
        return;
    }
    // Taken out first, because erasing the entry destroys its set. The set lists only names the
    // sheet still owns: if sheets A and B both have "x.png" and B came later, store() has already
    // taken it off A's list.
    const std::unordered_set<std::string> names = std::move(sheet->second);
    _framesOfSheet.erase(sheet);
    for (const auto& name : names) {
        _sheetOfFrame.erase(name);
        _frames.erase(name);
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    _sheetOfFrame.clear();
    _framesOfSheet.clear();
    _frames.clear();
}

void SpriteFrameCache::store(SpriteFrame* frame, const std::string& name, const std::string& sheetName) {
    if (!frame) {
        log("textures", "no sprite frame given for '%s'; nothing added", name.c_str());
        return;
    }
    // Comes after the null check, so a refused frame leaves the existing one and its owner alone.
    // Without this step, unloading the former sheet would also remove the new frame.
    forgetSheetOf(name);
    if (!sheetName.empty()) {
        _sheetOfFrame[name] = sheetName;
        _framesOfSheet[sheetName].insert(name);
    }
    _frames.insert(name, frame);
}

void SpriteFrameCache::forgetSheetOf(const std::string& name) {
    auto owner = _sheetOfFrame.find(name);
    if (owner == _sheetOfFrame.end()) {
        return;
    }
    // This entry exists as long as the two maps agree, so operator[] does not create one and mark
    // a sheet as loaded by accident. The owner is erased last because its sheet name is used here.
    _framesOfSheet[owner->second].erase(name);
    _sheetOfFrame.erase(owner);
}

} // namespace engine
