/*
 * Turns the JSON text of an export into armatures, animations and sheets, checking it on the way.
 * readExportJson parses the text and walks the document with a Reader, whose small typed getters
 * record a fault instead of throwing, while its larger methods build bones, movements and key
 * frames from them. Armatures are read first, because each animation is checked against the bones
 * and pictures of its armature. The caller's output is filled only when the whole document passed;
 * otherwise the first fault is logged.
 */
#include "engine/armature/ExportJsonReader.h"

#include "engine/base/Log.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <unordered_set>

namespace engine {

namespace {

using Json = rapidjson::Value;

// Used when the document names no rate: a movement of 48 frames then lasts 2 seconds.
constexpr float DEFAULT_FRAME_RATE = 24;

// Reads one document, keeping the first fault found; every read after a
// fault is a no-op, so the walk needs no early returns.
class Reader {
public:
    // An empty message means no fault so far; fail puts a colon into each message it builds, so a
    // recorded one is never empty.
    bool failed() const { return !_error.empty(); }
    const std::string& error() const { return _error; }

    void fail(const std::string& where, const std::string& what) {
        // Later faults are often mere consequences of the first, such as a fallback value failing
        // a range check, so they must not replace its message.
        if (!failed()) {
            _error = where + ": " + what;
        }
    }

    // The array under `key`; null (and a fault when `required`) when absent.
    const Json* array(const Json& object, const char* key, const std::string& where, bool required) {
        // FindMember needs a JSON object, so callers pass each value through isObject before
        // reading keys from it; the other getters rely on this too.
        auto member = object.FindMember(key);
        if (member == object.MemberEnd()) {
            if (required) {
                fail(where, std::string("no \"") + key + "\" list");
            }
            return nullptr;
        }
        // A key of the wrong type is a fault even when the list is optional; only its absence is
        // forgiven.
        if (!member->value.IsArray()) {
            fail(where, std::string("\"") + key + "\" is not a list");
            return nullptr;
        }
        return &member->value;
    }

    std::string text(const Json& object, const char* key, const std::string& where, bool required) {
        auto member = object.FindMember(key);
        if (member == object.MemberEnd()) {
            // Required means that the key is there; an empty text is accepted.
            if (required) {
                fail(where, std::string("no \"") + key + "\"");
            }
            return {};
        }
        if (!member->value.IsString()) {
            fail(where, std::string("\"") + key + "\" is not a text");
            return {};
        }
        return member->value.GetString();
    }

    float number(const Json& object, const char* key, float fallback, const std::string& where) {
        auto member = object.FindMember(key);
        if (member == object.MemberEnd()) {
            return fallback;
        }
        if (!member->value.IsNumber()) {
            fail(where, std::string("\"") + key + "\" is not a number");
            return fallback;
        }
        return static_cast<float>(member->value.GetDouble());
    }

    int integer(const Json& object, const char* key, int fallback, const std::string& where, bool required) {
        auto member = object.FindMember(key);
        if (member == object.MemberEnd()) {
            if (required) {
                fail(where, std::string("no \"") + key + "\"");
            }
            return fallback;
        }
        // A value written as 5.0 is refused here, because RapidJSON holds it as a double, and so
        // is a number too large for an int.
        if (!member->value.IsInt()) {
            fail(where, std::string("\"") + key + "\" is not a whole number");
            return fallback;
        }
        return member->value.GetInt();
    }

    bool flag(const Json& object, const char* key, bool fallback, const std::string& where) {
        auto member = object.FindMember(key);
        if (member == object.MemberEnd()) {
            return fallback;
        }
        if (!member->value.IsBool()) {
            fail(where, std::string("\"") + key + "\" is not true or false");
            return fallback;
        }
        return member->value.GetBool();
    }

    // Only objects may sit in the lists this format uses.
    bool isObject(const Json& item, const std::string& where) {
        if (!item.IsObject()) {
            fail(where, "not an object");
        }
        // Returns false after an earlier fault too, even when this item is an object. The loops
        // over lists depend on it to stop at the next item once anything has failed.
        return !failed();
    }

    BonePose pose(const Json& object, const BonePose& fallback, const std::string& where) {
        // Each missing key takes its value from the fallback. The callers pass a default pose,
        // with scales of 1, opacity 255 and the rest 0, so a key frame that names no keys leaves
        // its bone in the setup pose at full opacity.
        BonePose pose;
        pose.x = number(object, "x", fallback.x, where);
        pose.y = number(object, "y", fallback.y, where);
        pose.scaleX = number(object, "scaleX", fallback.scaleX, where);
        pose.scaleY = number(object, "scaleY", fallback.scaleY, where);
        pose.rotation = number(object, "rotation", fallback.rotation, where);
        pose.skewX = number(object, "skewX", fallback.skewX, where);
        pose.skewY = number(object, "skewY", fallback.skewY, where);
        pose.opacity = number(object, "opacity", fallback.opacity, where);
        if (pose.opacity < 0 || pose.opacity > 255) {
            fail(where, "\"opacity\" is outside 0..255");
        }
        return pose;
    }

    std::shared_ptr<const ArmatureData> armature(const Json& object, size_t index) {
        auto data = std::make_shared<ArmatureData>();
        // The place in the list identifies the armature until its name has been read; after that,
        // messages use the name.
        std::string where = "armature " + std::to_string(index);
        data->name = text(object, "name", where, true);
        where = "armature '" + data->name + "'";
        if (const Json* bones = array(object, "bones", where, true)) {
            for (const Json& item : bones->GetArray()) {
                if (!isObject(item, where + " bone")) {
                    break;
                }
                data->bones.push_back(bone(item, where));
            }
        }
        checkHierarchy(*data, where);
        // Null exactly when a fault is recorded, now or earlier. The callers stop on a fault, so
        // no null pointer reaches the animations or the finished export.
        return failed() ? nullptr : data;
    }

    BoneData bone(const Json& object, const std::string& armatureWhere) {
        BoneData bone;
        bone.name = text(object, "name", armatureWhere + " bone", true);
        const std::string where = armatureWhere + " bone '" + bone.name + "'";
        // Stays empty for a root bone. Parents may come later in the list, so the name is only
        // checked by checkHierarchy once the bones are in.
        bone.parent = text(object, "parent", where, false);
        bone.z = integer(object, "z", 0, where, false);
        bone.setup = pose(object, BonePose(), where);
        if (const Json* displays = array(object, "displays", where, false)) {
            for (const Json& item : displays->GetArray()) {
                if (!item.IsString()) {
                    fail(where, "a display is not a picture name");
                    break;
                }
                bone.displays.push_back(item.GetString());
            }
        }
        return bone;
    }

    void checkHierarchy(const ArmatureData& data, const std::string& where) {
        // Names are checked first because bones are found by name: with a duplicate, findBone
        // would return the first and hide the second.
        std::unordered_set<std::string> names;
        for (const BoneData& bone : data.bones) {
            if (!names.insert(bone.name).second) {
                fail(where, "two bones are named '" + bone.name + "'");
            }
        }
        for (const BoneData& bone : data.bones) {
            // A chain longer than the bone count has gone round a cycle.
            const BoneData* step = &bone;
            // Walks from each bone up to its root. Take two bones, A under B and B under A: from A
            // the walk reaches B at depth 0, A at depth 1, and at depth 2, equal to the bone
            // count, the fault is raised and ends the loop. A sound chain of two bones takes a
            // single step.
            for (size_t depth = 0; step && !step->parent.empty() && !failed(); ++depth) {
                const BoneData* parent = data.findBone(step->parent);
                if (!parent) {
                    fail(where, "bone '" + step->name + "' has an unknown parent '" + step->parent + "'");
                } else if (depth >= data.bones.size()) {
                    fail(where, "bone '" + bone.name + "' is its own ancestor");
                }
                // Null after an unknown parent, which ends the walk.
                step = parent;
            }
        }
    }

    std::shared_ptr<const AnimationData> animation(const Json& object, float frameRate,
                                                   const std::vector<std::shared_ptr<const ArmatureData>>& armatures) {
        auto data = std::make_shared<AnimationData>();
        // The rate belongs to the document; each animation carries its own copy.
        data->frameRate = frameRate;
        data->name = text(object, "armature", "animation", true);
        const std::string where = "animation of '" + data->name + "'";
        const ArmatureData* owner = nullptr;
        for (const auto& armature : armatures) {
            // When two armatures share the name, the last one is taken, which is also the one that
            // stays registered in the data manager.
            if (armature->name == data->name) {
                owner = armature.get();
            }
        }
        if (!owner) {
            fail(where, "no armature of that name in this file");
            // Returns at once, since the movements below cannot be read without an owner to check
            // them against.
            return nullptr;
        }
        if (const Json* movements = array(object, "movements", where, true)) {
            for (const Json& item : movements->GetArray()) {
                if (!isObject(item, where + " movement")) {
                    break;
                }
                MovementData movementData = movement(item, *owner, where);
                // Looked up before the movement is added, or it would find itself.
                if (data->findMovement(movementData.name) && !failed()) {
                    fail(where, "two movements are named '" + movementData.name + "'");
                }
                data->movements.push_back(std::move(movementData));
            }
        }
        return failed() ? nullptr : data;
    }

    MovementData movement(const Json& object, const ArmatureData& owner, const std::string& animationWhere) {
        MovementData movement;
        movement.name = text(object, "name", animationWhere + " movement", true);
        const std::string where = animationWhere + " movement '" + movement.name + "'";
        // Read before the tracks, whose key frames are checked against it. A duration of 0 is
        // allowed and leaves room for frame 0 only.
        movement.duration = integer(object, "duration", 0, where, true);
        movement.loop = flag(object, "loop", false, where);
        movement.blendFrames = integer(object, "blend", 0, where, false);
        if (movement.duration < 0 || movement.blendFrames < 0) {
            fail(where, "a negative frame count");
        }
        if (const Json* bones = array(object, "bones", where, false)) {
            for (const Json& item : bones->GetArray()) {
                if (!isObject(item, where + " bone")) {
                    break;
                }
                movement.bones.push_back(movementBone(item, owner, movement.duration, where));
            }
        }
        return movement;
    }

    MovementBoneData movementBone(const Json& object, const ArmatureData& owner, int duration,
                                  const std::string& movementWhere) {
        MovementBoneData track;
        track.bone = text(object, "bone", movementWhere + " track", true);
        const std::string where = movementWhere + " bone '" + track.bone + "'";
        const BoneData* bone = owner.findBone(track.bone);
        if (!bone) {
            fail(where, "the armature has no such bone");
            // The incomplete track does no harm, because the recorded fault discards the whole
            // result.
            return track;
        }
        if (const Json* frames = array(object, "frames", where, true)) {
            for (const Json& item : frames->GetArray()) {
                if (!isObject(item, where + " key frame")) {
                    break;
                }
                KeyFrame frame = keyFrame(item, *bone, where);
                // Both ends are included: a movement of 10 frames may have key frames 0 to 10,
                // which makes up to 11 of them.
                if (frame.index < 0 || frame.index > duration) {
                    fail(where, "key frame " + std::to_string(frame.index) + " lies outside 0.." +
                                    std::to_string(duration));
                } else if (!track.frames.empty() && frame.index <= track.frames.back().index) {
                    // Equal indices are refused as well: 0, 5, 5 fails at the second 5. Each pair
                    // of neighbouring key frames is thus at least one frame apart.
                    fail(where, "key frames are not in rising order");
                }
                track.frames.push_back(std::move(frame));
            }
        }
        return track;
    }

    KeyFrame keyFrame(const Json& object, const BoneData& bone, const std::string& where) {
        KeyFrame frame;
        frame.index = integer(object, "index", 0, where, true);
        frame.offset = pose(object, BonePose(), where);
        // A key frame without this key shows the bone's first picture, not the one shown before
        // it.
        frame.displayIndex = integer(object, "display", 0, where, false);
        frame.tween = flag(object, "tween", true, where);
        frame.event = text(object, "event", where, false);
        // -1 hides the bone; 0 is allowed on a bone without pictures too.
        const bool known = frame.displayIndex == -1 || frame.displayIndex == 0 ||
                           (frame.displayIndex > 0 && frame.displayIndex < static_cast<int>(bone.displays.size()));
        if (!known) {
            // With two pictures the values -1, 0 and 1 pass and 2 is a fault; without pictures
            // only -1 and 0 pass.
            fail(where, "display index " + std::to_string(frame.displayIndex) + " is not one of the bone's");
        }
        return frame;
    }

private:
    std::string _error;
};

} // namespace

bool readExportJson(const std::string& text, const std::string& fileName, ArmatureExport& out) {
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError()) {
        log("armature", "%s: not valid JSON at byte %zu (%s); nothing loaded", fileName.c_str(),
            document.GetErrorOffset(), rapidjson::GetParseError_En(document.GetParseError()));
        return false;
    }
    Reader reader;
    // Built aside and moved out at the end, so a failed read leaves the caller's export as it was.
    ArmatureExport result;
    if (reader.isObject(document, "the document")) {
        const float frameRate = reader.number(document, "frameRate", DEFAULT_FRAME_RATE, "the document");
        // Durations in seconds are frame counts divided by this rate, so 0 must not get through.
        // The check is made on the float: 1e-50 has already become 0 and is refused. The negated
        // form would refuse a NaN too.
        if (!(frameRate > 0)) {
            reader.fail("the document", "\"frameRate\" is not above 0");
        }
        if (const Json* armatures = reader.array(document, "armatures", "the document", true)) {
            for (rapidjson::SizeType i = 0; i < armatures->Size() && !reader.failed(); ++i) {
                if (reader.isObject((*armatures)[i], "armature " + std::to_string(i))) {
                    result.armatures.push_back(reader.armature((*armatures)[i], i));
                }
            }
        }
        if (const Json* animations = reader.array(document, "animations", "the document", false)) {
            for (const Json& item : animations->GetArray()) {
                // The failed test comes first so that nothing is read after a fault in the
                // armatures, whose list may then end in a null pointer.
                if (reader.failed() || !reader.isObject(item, "animation")) {
                    break;
                }
                result.animations.push_back(reader.animation(item, frameRate, result.armatures));
            }
        }
        if (const Json* sheets = reader.array(document, "sheets", "the document", false)) {
            for (const Json& item : sheets->GetArray()) {
                if (reader.failed() || !reader.isObject(item, "sheet")) {
                    break;
                }
                // The braces are evaluated from left to right, so a sheet lacking both names is
                // reported for its plist.
                result.sheets.push_back({reader.text(item, "plist", "sheet", true), reader.text(item, "png", "sheet", true)});
            }
        }
    }
    if (reader.failed()) {
        log("armature", "%s: %s; nothing loaded", fileName.c_str(), reader.error().c_str());
        return false;
    }
    out = std::move(result);
    return true;
}

} // namespace engine
