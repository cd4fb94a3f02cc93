#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace art {

struct SheetFrame {
    std::string name;
    // Held by the frame list; `writeSheet` leaves it to the caller.
    cairo_surface_t* picture = nullptr;
};

// Packs the frames into one texture and writes the sheet: `plistPath` (the
// text-rect form, naming `textureName` in its metadata) and the texture at
// `texturePath`, a PNG or, for a name ending ".pvr.ccz", our plain texture
// archive. False, with `error`, when a file cannot be written.
bool writeSheet(const std::vector<SheetFrame>& frames, const std::string& plistPath, const std::string& textureName,
                const std::string& texturePath, std::string& error);

} // namespace art
