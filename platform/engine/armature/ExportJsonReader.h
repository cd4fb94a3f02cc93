#pragma once

#include "engine/armature/ArmatureExport.h"

#include <string>

namespace engine {

// Parses the text of an armature export (the keys are listed in
// platform/engine/formats.md). On any fault, from broken JSON to a key frame
// of an unknown bone, it returns false, logs one line naming `fileName` and
// what is wrong, and leaves `out` as it was: a file is taken whole or not at
// all. Safe on any thread.
bool readExportJson(const std::string& text, const std::string& fileName, ArmatureExport& out);

} // namespace engine
