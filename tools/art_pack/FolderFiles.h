#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace art {

// The files of `folder` whose extension is `extension` (".txt"), in name
// order. False, with `error`, when the folder cannot be listed.
bool filesWithExtension(const std::string& folder, const std::string& extension,
                        std::vector<std::filesystem::path>& files, std::string& error);

// The whole file as text. False, with `error`, when it cannot be read.
bool readText(const std::filesystem::path& path, std::string& text, std::string& error);

} // namespace art
