#pragma once

#include "PictureLook.h"

#include <cairo.h>

#include <string>

namespace art {

// The colours a folder's pictures share: the common resources and each
// machine have a hue of their own, so a machine's screens look alike.
struct Theme {
    std::string name;
    double hue = 0;
};

Theme themeFor(const std::string& folderName);

// Draws the picture of that look on a new surface the caller destroys.
// `name` varies the details, so two pictures of one look differ.
cairo_surface_t* drawPicture(const PictureLook& look, const std::string& name, const Theme& theme);

// Draws a reel symbol: symbol `index` of a machine gets the shape and the
// hue of its place; the special symbols have looks of their own.
cairo_surface_t* drawSymbol(const std::string& symbol, int index, int width, int height, const Theme& theme);

} // namespace art
