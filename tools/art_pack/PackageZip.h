#pragma once

#include <string>

namespace art {

// Zips every file below `folder` into `zipPath` (replaced), each under its
// path relative to the folder, with folder entries, as a machine package.
// False, with `error`, when a file cannot be read or the archive written.
bool zipFolder(const std::string& folder, const std::string& zipPath, std::string& error);

} // namespace art
