/*
 * Turns a parsed sprite-sheet dictionary into named frames and works out which texture file
 * belongs to it. readFrames() chooses a set of key names for each entry, and readGeometry() uses
 * it to read the rect, offset and size, which are texts holding numbers. An entry that cannot be
 * read is logged and left out while the others still load. Lookups go through member(), which
 * gives a none value for a missing key, so optional keys need no separate search.
 */
#include "engine/textures/SpriteSheetReader.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace sprite_sheet {

namespace {

// Reads exactly `count` numbers from a text such as "{{1,2},{3,4}}" or "{1, 2}".
bool readNumbers(const std::string& text, size_t count, float* numbers) {
    // Braces, commas and blanks all count as separators and nesting is not checked:
    // "{{1,2},{3,4}}" and "1 2 3 4" give the same four numbers.
    size_t found = 0;
    const char* p = text.c_str();
    while (*p) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t') {
            ++p;
            continue;
        }
        char* end = nullptr;
        const float number = std::strtof(p, &end);
        // The count is checked before the write below, so a fifth number cannot run past a
        // caller's array of four. strtof accepts "inf" and "nan" and turns "1e99" into infinity,
        // hence the test for finite values.
        if (end == p || found == count || !std::isfinite(number)) {
            return false;
        }
        numbers[found++] = number;
        p = end;
    }
    return found == count;
}

const Value& member(const ValueMap& map, const char* key) {
    // Static, so the returned reference stays valid after the call. A found value refers into
    // `map` and lives only as long as its entry does.
    static const Value kNone;
    auto found = map.find(key);
    return found == map.end() ? kNone : found->second;
}

struct Geometry {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// The keys of one form of frame entry.
struct FrameKeys {
    const char* rect;
    const char* offset;
    const char* rotated;
    const char* originalSize;
};
constexpr FrameKeys kTextRectKeys = {"frame", "offset", "rotated", "sourceSize"};
constexpr FrameKeys kKeyedRectKeys = {"textureRect", "spriteOffset", "textureRotated", "spriteSourceSize"};

bool readGeometry(const ValueMap& entry, const FrameKeys& keys, Geometry& geometry) {
    // Order is x, y, width, height: "{{2,4},{30,20}}" is a picture 30 wide and 20 high at (2, 4).
    // A negative width or height rejects the entry.
    float rect[4];
    if (!readNumbers(member(entry, keys.rect).asString(), 4, rect) || rect[2] < 0 || rect[3] < 0) {
        return false;
    }
    geometry.rect = Rect(rect[0], rect[1], rect[2], rect[3]);
    geometry.rotated = member(entry, keys.rotated).asBool();
    // The zeros serve as the offset when the key is missing; an offset that is present but
    // unreadable rejects the entry.
    float pair[2] = {0, 0};
    const Value& offset = member(entry, keys.offset);
    if (!offset.isNull() && !readNumbers(offset.asString(), 2, pair)) {
        return false;
    }
    geometry.offset = Vec2(pair[0], pair[1]);
    // An untrimmed frame may leave its original size out.
    const Value& originalSize = member(entry, keys.originalSize);
    if (originalSize.isNull()) {
        geometry.originalSize = geometry.rect.size;
        return true;
    }
    if (!readNumbers(originalSize.asString(), 2, pair) || pair[0] < 0 || pair[1] < 0) {
        return false;
    }
    geometry.originalSize = Size(pair[0], pair[1]);
    return true;
}

} // namespace

std::string textureFileName(const ValueMap& sheet, const std::string& sheetName) {
    const size_t slash = sheetName.find_last_of('/');
    // Keeps the trailing slash: for "ui/icons.plist" the folder is "ui/", and a metadata name
    // "a.png" becomes "ui/a.png".
    const std::string folder = slash == std::string::npos ? "" : sheetName.substr(0, slash + 1);
    const Value& metadata = member(sheet, "metadata");
    if (metadata.getType() == Value::Type::MAP) {
        // The first name that is not empty wins, so the order of these keys matters.
        for (const char* key : {"realTextureFileName", "textureFileName"}) {
            const std::string name = member(metadata.asValueMap(), key).asString();
            if (!name.empty()) {
                return folder + name;
            }
        }
    }
    const size_t dot = sheetName.find_last_of('.');
    // A dot in a folder name is no extension: "v1.2/icons" becomes "v1.2/icons.png", while
    // "ui/icons.plist" becomes "ui/icons.png". A missing slash needs its own test, because npos is
    // larger than any position.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? sheetName.substr(0, dot) : sheetName) + ".png";
}

SpriteFrameCache::NamedFrames readFrames(const ValueMap& sheet, Texture2D* texture, const std::string& sheetName) {
    SpriteFrameCache::NamedFrames frames;
    const Value& entries = member(sheet, "frames");
    if (entries.getType() != Value::Type::MAP) {
        log("textures", "sprite sheet '%s' has no \"frames\" dictionary", sheetName.c_str());
        return frames;
    }
    for (const auto& [name, entry] : entries.asValueMap()) {
        Geometry geometry;
        // The presence of "textureRect" decides which form the entry has. The type is tested
        // first, so asValueMap() is called only on a map.
        const bool keyed = entry.getType() == Value::Type::MAP && entry.asValueMap().count("textureRect") != 0;
        if (entry.getType() != Value::Type::MAP ||
            !readGeometry(entry.asValueMap(), keyed ? kKeyedRectKeys : kTextRectKeys, geometry)) {
            log("textures", "frame '%s' of sprite sheet '%s' has no readable rect, offset or size; left out",
                name.c_str(), sheetName.c_str());
            continue;
        }
        // The frames are autoreleased and the list holds plain pointers, so the caller must store
        // or retain them before the pool is drained.
        frames.emplace_back(name, SpriteFrame::create(texture, geometry.rect, geometry.rotated, geometry.offset,
                                                      geometry.originalSize));
    }
    // Sorting by name makes the result independent of the order in which the map is walked.
    std::sort(frames.begin(), frames.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return frames;
}

} // namespace sprite_sheet
} // namespace engine
