#pragma once

#include <string>

namespace slots_kelvo {

// Whether a zip entry name keeps the entry inside the folder it is unzipped
// into: not empty, relative, with no ".." segment and no NUL character.
bool isContainedEntryName(const std::string& name);

} // namespace slots_kelvo
