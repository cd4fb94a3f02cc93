/*
 * Lists the files of a folder by extension and reads whole files, with failures described in
 * `error`.
 */
#include "FolderFiles.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace art {

bool filesWithExtension(const std::string& folder, const std::string& extension,
                        std::vector<std::filesystem::path>& files, std::string& error) {
    std::error_code failure;
    for (const auto& item : std::filesystem::directory_iterator(folder, failure)) {
        if (item.path().extension() == extension) {
            files.push_back(item.path());
        }
    }
    // A folder that cannot be opened gives an empty range, so the loop is skipped and the failure
    // is found here.
    if (failure) {
        error = "cannot list " + folder + ": " + failure.message();
        return false;
    }
    // Directory order is unspecified; sorting makes runs repeatable.
    std::sort(files.begin(), files.end());
    return true;
}

bool readText(const std::filesystem::path& path, std::string& text, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    // Tests the file, not the stream copied into: an empty file fails the copy but still reads as
    // empty text.
    if (!file) {
        error = "cannot read " + path.string();
        return false;
    }
    text = content.str();
    return true;
}

} // namespace art
