#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace art {

// Writes the bytes to `path`, making its folders. False when it cannot.
bool writeFile(const std::string& path, const std::string& bytes);
// The surface as PNG bytes; a picture named ".jpg" holds them too, since the
// engine tells pictures apart by their first bytes.
std::string pngBytes(cairo_surface_t* surface);

// "folder/sub" + "/" + "name", leaving out empty parts.
std::string joinPath(const std::string& folder, const std::string& name);

} // namespace art
