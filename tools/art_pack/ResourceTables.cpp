/*
 * Builds the two JSON tables as text from a ContentPlan and leaves the writing of files to the
 * caller. Both walk the folders in the order that folders() gives, common first and then the
 * machines as planned, so the same plan gives the same text. fileListJson numbers file names
 * through a FileIndex and ties sheet frames to those numbers; preloadJson sorts resources into
 * named lists by kind.
 */
#include "ResourceTables.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <map>
#include <vector>

namespace art {

namespace {

using JsonWriter = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

void writeStrings(JsonWriter& json, const char* key, const std::vector<std::string>& values) {
    json.Key(key);
    json.StartArray();
    for (const std::string& value : values) {
        json.String(value.c_str());
    }
    json.EndArray();
}

// The pointers lead into `plan`, so it must outlive the result and its machines must not be added
// to or moved meanwhile.
std::vector<const ContentFolder*> folders(const ContentPlan& plan) {
    std::vector<const ContentFolder*> all = {&plan.common};
    for (const ContentFolder& machine : plan.machines) {
        all.push_back(&machine);
    }
    return all;
}

// File names with their index, in the order first seen.
class FileIndex {
public:
    // The index is the name's position in _names, kept as decimal text because the table stores
    // strings. A name added again gets its first index back and no second entry.
    std::string add(const std::string& name) {
        auto found = _indexes.find(name);
        if (found != _indexes.end()) {
            return found->second;
        }
        const std::string index = std::to_string(_names.size());
        _names.push_back(name);
        _indexes[name] = index;
        return index;
    }
    // Follows _names rather than the map, whose order is alphabetical, so that entry i here
    // belongs to entry i of names().
    std::vector<std::string> indexes() const {
        std::vector<std::string> out;
        for (const std::string& name : _names) out.push_back(_indexes.at(name));
        return out;
    }
    const std::vector<std::string>& names() const { return _names; }

private:
    std::vector<std::string> _names;
    std::map<std::string, std::string> _indexes;
};

} // namespace

std::string fileListJson(const ContentPlan& plan) {
    // Loose pictures are added in a pass of their own so that they take the lowest indexes, before
    // those of any sheet. With two loose pictures at "0" and "1", the first sheet's plist gets "2"
    // and its texture "3", provided those names are new.
    FileIndex files;
    for (const ContentFolder* folder : folders(plan)) {
        for (const PlannedResource& planned : folder->resources) {
            if (planned.resource.kind == ResourceKind::PICTURE) {
                files.add(planned.resource.name);
            }
        }
    }
    // These three run in parallel: entry i of each describes the same frame, so they must be
    // pushed to together.
    std::vector<std::string> frames, framePlists, frameTextures;
    std::map<std::string, bool> frameSeen;
    for (const ContentFolder* folder : folders(plan)) {
        for (const PlannedResource& planned : folder->resources) {
            if (planned.resource.kind != ResourceKind::SHEET) continue;
            const std::string plist = files.add(planned.resource.name);
            const std::string texture = files.add(sheetTextureName(planned.resource));
            for (const Resource& frame : planned.resource.frames) {
                // A frame name is listed once, for the first sheet that has it in folder order.
                // The lookup creates a false entry for a new name. Later sheets still get their
                // plist and texture into the file list, even if all their frames are repeats.
                if (frameSeen[frame.name]) continue;
                frameSeen[frame.name] = true;
                frames.push_back(frame.name);
                framePlists.push_back(plist);
                frameTextures.push_back(texture);
            }
        }
    }
    rapidjson::StringBuffer buffer;
    JsonWriter json(buffer);
    json.StartObject();
    writeStrings(json, "file_name", files.names());
    writeStrings(json, "file_index", files.indexes());
    writeStrings(json, "texture_name", frames);
    writeStrings(json, "texture_plist", framePlists);
    writeStrings(json, "texture_image", frameTextures);
    json.EndObject();
    return std::string(buffer.GetString()) + "\n";
}

std::string preloadJson(const ContentPlan& plan) {
    struct Lists {
        std::vector<std::string> image, exportJson, plist, texture, music, effect;
    };
    // The map sorts its keys, so `order` keeps the sequence in which the lists are written.
    std::vector<std::string> order = {"common", "playcom"};
    std::map<std::string, Lists> lists = {{"common", {}}, {"playcom", {}}};
    for (const ContentFolder& machine : plan.machines) {
        order.push_back(machine.name);
        lists[machine.name];
    }
    for (const ContentFolder* folder : folders(plan)) {
        for (const PlannedResource& planned : folder->resources) {
            // An empty list name marks a resource that is not preloaded.
            if (planned.preloadList.empty()) continue;
            // The name has to be "common", "playcom" or a machine's name to reach the output,
            // because the writing loop goes through `order` and not the map.
            Lists& list = lists[planned.preloadList];
            const Resource& resource = planned.resource;
            switch (resource.kind) {
            case ResourceKind::PICTURE: list.image.push_back(resource.name); break;
            case ResourceKind::ARMATURE: list.exportJson.push_back(resource.name); break;
            case ResourceKind::SHEET:
                // Plist and texture are pushed as a pair, so the two arrays line up by position.
                list.plist.push_back(resource.name);
                list.texture.push_back(sheetTextureName(resource));
                break;
            case ResourceKind::MUSIC: list.music.push_back(resource.name); break;
            case ResourceKind::EFFECT: list.effect.push_back(resource.name); break;
            default: break;
            }
        }
    }
    rapidjson::StringBuffer buffer;
    JsonWriter json(buffer);
    json.StartObject();
    // All six keys are written for every list, with an empty array where nothing is preloaded.
    for (const std::string& name : order) {
        const Lists& list = lists[name];
        writeStrings(json, (name + "_image").c_str(), list.image);
        writeStrings(json, (name + "_ExportJson").c_str(), list.exportJson);
        writeStrings(json, (name + "_plist").c_str(), list.plist);
        writeStrings(json, (name + "_texture").c_str(), list.texture);
        writeStrings(json, (name + "_music").c_str(), list.music);
        writeStrings(json, (name + "_effect").c_str(), list.effect);
    }
    json.EndObject();
    return std::string(buffer.GetString()) + "\n";
}

} // namespace art
