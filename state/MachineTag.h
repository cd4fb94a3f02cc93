#pragma once

#include <string>

namespace slots_kelvo {

// Whether a machine tag from the server (catalogue, rooms, history) is a
// plain name: not empty, not "." or "..", without a path separator or a NUL.
// Only such a tag may become a file name, a folder or a search path; a tag
// that is not plain is an unknown machine.
bool isPlainMachineTag(const std::string& tag);

} // namespace slots_kelvo
