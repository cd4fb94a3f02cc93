/*
 * Turns the text of the asset index into an `AssetList` without ever rejecting it outright: each
 * fault becomes a line in `problems` and the readable rest is kept. `readAssetList` first checks
 * that the text is a JSON object, then reads five parallel arrays through `readTextArray`.
 * Position is the only link between those arrays, so unreadable entries keep their slot until the
 * names have been joined to their values. Only after that are the gaps dropped.
 */
#include "app/AssetListReader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <optional>

namespace slots_kelvo {

namespace {

// One array of the document; an entry that is not a string reads as nothing.
using TextArray = std::vector<std::optional<std::string>>;

// A missing key gives an empty array with no message here; if the matching name array has entries,
// `reportShortArray` reports it as stopping after 0.
TextArray readTextArray(const rapidjson::Value& document, const char* key, std::vector<std::string>& problems) {
    TextArray array;
    const auto member = document.FindMember(key);
    if (member == document.MemberEnd()) {
        return array;
    }
    if (!member->value.IsArray()) {
        problems.push_back(std::string("\"") + key + "\" is not an array: taken as empty");
        return array;
    }
    int notText = 0;
    for (const rapidjson::Value& entry : member->value.GetArray()) {
        if (entry.IsString()) {
            // The explicit length keeps text that contains a NUL character whole.
            array.emplace_back(std::string(entry.GetString(), entry.GetStringLength()));
        } else {
            // The empty slot holds the position: ["a", 5, "c"] yields three slots, so "c" still
            // pairs with the third entry of the other array.
            array.emplace_back();
            ++notText;
        }
    }
    if (notText > 0) {
        problems.push_back(std::string("\"") + key + "\" has " + std::to_string(notText) +
                           " entries that are not strings: skipped");
    }
    return array;
}

// Only a values array that is too short is reported; surplus values have no name and are silently
// ignored by the pairing.
void reportShortArray(const TextArray& names, const char* namesKey, const TextArray& values, const char* valuesKey,
                      std::vector<std::string>& problems) {
    if (values.size() < names.size()) {
        problems.push_back(std::string("\"") + valuesKey + "\" stops after " + std::to_string(values.size()) +
                           " of the " + std::to_string(names.size()) + " entries of \"" + namesKey +
                           "\": the last names have none");
    }
}

// The pairs of name and value at the same position, leaving out positions where either is not a text.
std::vector<AssetList::Entry> pairUp(const TextArray& names, const TextArray& values) {
    std::vector<AssetList::Entry> pairs;
    for (size_t i = 0; i < names.size() && i < values.size(); ++i) {
        if (names[i] && values[i]) {
            pairs.emplace_back(*names[i], *values[i]);
        }
    }
    return pairs;
}

} // namespace

AssetList readAssetList(const std::string& json) {
    AssetList list;
    if (json.empty()) {
        list.problems.push_back("the asset index is missing or empty");
        return list;
    }
    rapidjson::Document document;
    document.Parse(json.c_str(), json.size());
    if (document.HasParseError()) {
        list.problems.push_back(std::string("the asset index is not JSON (") +
                                rapidjson::GetParseError_En(document.GetParseError()) + " at offset " +
                                std::to_string(document.GetErrorOffset()) + ")");
        return list;
    }
    // RapidJSON's `FindMember`, used for every array below, may only be called on an object.
    if (!document.IsObject()) {
        list.problems.push_back("the asset index is not a JSON object");
        return list;
    }
    const TextArray fileNames = readTextArray(document, "file_name", list.problems);
    const TextArray fileIndexes = readTextArray(document, "file_index", list.problems);
    const TextArray textureNames = readTextArray(document, "texture_name", list.problems);
    const TextArray texturePlists = readTextArray(document, "texture_plist", list.problems);
    const TextArray textureImages = readTextArray(document, "texture_image", list.problems);
    reportShortArray(fileNames, "file_name", fileIndexes, "file_index", list.problems);
    reportShortArray(textureNames, "texture_name", texturePlists, "texture_plist", list.problems);
    reportShortArray(textureNames, "texture_name", textureImages, "texture_image", list.problems);

    // Counts slots, not usable names: three entries with one number among them give 3, while
    // `files` receives two.
    list.fileNameCount = static_cast<int>(fileNames.size());
    for (size_t i = 0; i < fileNames.size(); ++i) {
        if (fileNames[i]) {
            // The bounds test must come first, since `fileIndexes` may be shorter than
            // `fileNames`.
            const bool hasIndex = i < fileIndexes.size() && fileIndexes[i];
            list.files.emplace_back(*fileNames[i], hasIndex ? *fileIndexes[i] : std::string());
        }
    }
    list.texturePlists = pairUp(textureNames, texturePlists);
    list.textureImages = pairUp(textureNames, textureImages);
    return list;
}

} // namespace slots_kelvo
