/*
 * Reads the machine designs of a folder from JSON, keeping just the tag, which is the file name
 * without its extension, and the symbols' names and levels. The first bad file ends the reading;
 * designs read before it stay in the list.
 */
#include "MachineDesign.h"

#include "FolderFiles.h"

#include <rapidjson/document.h>


namespace art {

namespace {

bool readDesign(const std::filesystem::path& path, MachineDesign& design, std::string& error) {
    std::string text;
    if (!readText(path, text, error)) {
        return false;
    }
    rapidjson::Document document;
    document.Parse(text.c_str());
    // The order matters: HasMember may be asked only of an object, and "symbols" may be looked up
    // only once it is known to exist.
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("symbols") ||
        !document["symbols"].IsArray()) {
        error = path.string() + " is no machine design with \"symbols\"";
        return false;
    }
    design.tag = path.stem().string();
    for (const auto& symbol : document["symbols"].GetArray()) {
        if (!symbol.IsObject() || !symbol.HasMember("name") || !symbol["name"].IsString()) {
            error = path.string() + ": a symbol has no \"name\"";
            return false;
        }
        // A level that is missing or no integer, such as "2" in quotes, becomes 0 and is no
        // mistake.
        const bool hasLevel = symbol.HasMember("level") && symbol["level"].IsInt();
        design.symbols.push_back({symbol["name"].GetString(), hasLevel ? symbol["level"].GetInt() : 0});
    }
    return true;
}

} // namespace

bool readMachineDesigns(const std::string& folder, std::vector<MachineDesign>& designs, std::string& error) {
    std::vector<std::filesystem::path> files;
    if (!filesWithExtension(folder, ".json", files, error)) {
        return false;
    }
    for (const auto& path : files) {
        MachineDesign design;
        if (!readDesign(path, design, error)) {
            return false;
        }
        designs.push_back(std::move(design));
    }
    return true;
}

} // namespace art
