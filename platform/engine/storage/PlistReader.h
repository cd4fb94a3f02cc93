#pragma once

#include "engine/base/Value.h"

#include <cstddef>
#include <string>

namespace engine {

// Reads an XML property list (root <plist> holding one <dict> or <array>)
// into `root`: dict → MAP, array → VECTOR, string → STRING, integer → INTEGER
// when it fits 32 bits else its decimal text as a STRING, real → DOUBLE,
// true/false → BOOLEAN, date → its text and data → its base64 text without
// whitespace, as a STRING. Strings and keys keep all their whitespace, also
// when they hold nothing else.
// Returns false, with `error` saying what is wrong, for bytes that are not such
// a list; `root` is then left as it was. Any bytes are safe to pass.
bool readPlist(const char* data, size_t size, Value& root, std::string& error);

} // namespace engine
