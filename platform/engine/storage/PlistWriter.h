#pragma once

#include "engine/base/Value.h"

#include <string>

namespace engine {

// Writes `root` as an XML property list, rooted at a <dict>, into `text`.
// Maps (and int-key maps, keyed by the decimal text) become <dict> with sorted
// keys, so the same content always gives the same text; vectors <array>,
// INTEGER and BYTE <integer>, FLOAT and DOUBLE <real> with enough digits to
// read back equal, BOOLEAN <true/> or <false/>, STRING <string>. NONE entries
// are left out. Returns false, with `error` set, for a number the format cannot
// hold (infinite or NaN); `text` is then left as it was.
bool writePlist(const ValueMap& root, std::string& text, std::string& error);

} // namespace engine
