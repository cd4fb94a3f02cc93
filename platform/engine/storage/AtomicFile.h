#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Replaces the file at `fullPath` with `size` bytes from `data`, so that after
// a crash at any moment the file holds either its old or its new content.
// The bytes go to a temporary file in the same folder, which is synced and then
// renamed over the target; the folder is synced last. Returns false, with a log
// line naming the cause, when the content could not be put in place; the old
// file is then untouched and the temporary file is removed.
bool writeFileAtomically(const std::string& fullPath, const void* data, size_t size);

} // namespace engine
