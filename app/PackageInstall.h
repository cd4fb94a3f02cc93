#pragma once

#include <string>

namespace slots_kelvo {

// Moves every file below `unzipped` to the same relative place below
// `storage` (both end with "/" and lie on one file system), creating folders
// as needed. Each file replaces the installed one of its name in a single
// rename, so no reader ever sees a file half written; files of the installed
// package that the new one lacks stay. The disk is synced before the first
// rename, so a renamed file is never empty after a power cut, and after the
// last, so that the caller may then record the new version. Returns false, with
// the cause in `error`, at the first file that cannot be moved. Any thread.
bool installUnzippedFiles(const std::string& unzipped, const std::string& storage, std::string& error);

} // namespace slots_kelvo
