#pragma once

#include <string>
#include <utility>
#include <vector>

namespace slots_kelvo {

// The content of "file_list.json", in document order: the loose files with
// their index texts, and per sheet picture the index texts of its sheet's
// plist and image. What could not be read is described in `problems`, one
// line each, for the log; whatever was readable is still listed.
struct AssetList {
    using Entry = std::pair<std::string, std::string>;

    // Loose-file name and index text. A name whose "file_index" entry is
    // missing or not a string comes with an empty index (it stays a loose
    // file, but no sheet can refer to it).
    std::vector<Entry> files;
    // Entries of "file_name", readable or not: the index the next added file gets.
    int fileNameCount = 0;
    // Sheet picture name and the index text of its plist (its image). A
    // picture whose entry is missing or not a string is left out of that list.
    std::vector<Entry> texturePlists;
    std::vector<Entry> textureImages;
    std::vector<std::string> problems;
};

// Reads the JSON text of the asset index. A document that is empty, not
// JSON or not an object gives an empty list with one problem; a missing
// array counts as empty; entries that are not strings are skipped.
AssetList readAssetList(const std::string& json);

} // namespace slots_kelvo
