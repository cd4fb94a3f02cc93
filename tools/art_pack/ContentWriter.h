#pragma once

#include "ContentPlan.h"

#include <string>

namespace art {

struct WriterFolders {
    // Where data entries are copied from.
    std::string data;
    // Where the system's TrueType fonts are; truetype entries link to them.
    std::string systemFonts;
};

// Makes one resource of `folder` below `out` (in its subfolder image,
// fonts, effect or music). False, with `error`, when it cannot. Resources
// may be made from several threads at once.
bool writeContentResource(const ContentFolder& folder, const PlannedResource& planned, const std::string& out,
                          const WriterFolders& from, std::string& error);

} // namespace art
