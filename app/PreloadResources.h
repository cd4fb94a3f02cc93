#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace slots_kelvo {

// The resource lists of "preloadres.json": one JSON object whose members,
// named list + "_" + kind ("common_image", "oz_plist", ...), are arrays of
// file names. A missing member is an empty list.
class PreloadResources {
public:
    // Reads the JSON text. A text that is not a JSON object gives no lists
    // and a problem line for the log; entries that are not strings are skipped.
    static PreloadResources fromJson(const std::string& json);
    // Reads the file through the search paths.
    static PreloadResources fromFile(const std::string& name);

    // The entries of member `listName` + "_" + `kind`.
    const std::vector<std::string>& entries(const std::string& listName, const std::string& kind) const;

    // Empty when the text was read.
    const std::string& problem() const { return _problem; }

private:
    std::unordered_map<std::string, std::vector<std::string>> _members;
    std::string _problem;
};

} // namespace slots_kelvo
