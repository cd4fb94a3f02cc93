/*
 * Reads a JSON object of string arrays into a map from member name to file names, and answers
 * look-ups by the joined key. Both readers return an object even on failure, with the reason in
 * _problem and no lists; fromFile hands the text to fromJson and puts the file name before its
 * message. A look-up under an unknown key gives an empty list.
 */
#include "app/PreloadResources.h"

#include "engine/storage/FileUtils.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

namespace slots_kelvo {

PreloadResources PreloadResources::fromJson(const std::string& json) {
    PreloadResources resources;
    rapidjson::Document document;
    document.Parse(json.c_str(), json.size());
    if (document.HasParseError()) {
        resources._problem = std::string("not JSON: ") + rapidjson::GetParseError_En(document.GetParseError());
        return resources;
    }
    if (!document.IsObject()) {
        resources._problem = "not a JSON object";
        return resources;
    }
    for (const auto& member : document.GetObject()) {
        if (!member.value.IsArray()) {
            continue;
        }
        // The key is made even for an empty array. A member name that occurs twice appends to the
        // same vector, so the second array does not replace the first.
        std::vector<std::string>& names = resources._members[member.name.GetString()];
        for (const rapidjson::Value& entry : member.value.GetArray()) {
            if (entry.IsString()) {
                names.emplace_back(entry.GetString(), entry.GetStringLength());
            }
        }
    }
    return resources;
}

PreloadResources PreloadResources::fromFile(const std::string& name) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(name)) {
        PreloadResources resources;
        resources._problem = name + " was not found in the search paths";
        return resources;
    }
    PreloadResources resources = fromJson(files->getStringFromFile(name));
    if (!resources._problem.empty()) {
        resources._problem = name + ": " + resources._problem;
    }
    return resources;
}

const std::vector<std::string>& PreloadResources::entries(const std::string& listName, const std::string& kind) const {
    // Static, so that the reference returned for an unknown key stays valid after the call. A
    // reference to a found list lasts only as long as this object's map entry.
    static const std::vector<std::string> none;
    auto found = _members.find(listName + "_" + kind);
    return found == _members.end() ? none : found->second;
}

} // namespace slots_kelvo
