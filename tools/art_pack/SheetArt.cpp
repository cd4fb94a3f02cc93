/*
 * Lays a set of cairo pictures out on one texture and writes it with a plist that says where each
 * frame lies. pack chooses the positions, writeSheet paints the pictures there, and plistText
 * writes the same positions as text. The three share one rule: placement i belongs to frame i,
 * whatever order the packing took. The frames' surfaces are only read and stay with the caller.
 */
#include "SheetArt.h"

#include "OutputFiles.h"

#include "engine/textures/TextureArchive.h"

#include <algorithm>
#include <sstream>

namespace art {

namespace {

constexpr int kSheetWidth = 2048;
// Empty pixels between neighbours, so that texture filtering at a frame's edge does not pick up
// the next frame.
constexpr int kPadding = 2;

struct Placement {
    int x = 0;
    int y = 0;
};

// Shelves, tallest frames first: simple and tight enough for generated art.
std::vector<Placement> pack(const std::vector<SheetFrame>& frames, int& width, int& height) {
    // Indexes are sorted instead of frames, so the placements can be stored in the caller's order.
    // The stable sort keeps frames of equal height in their given order, which makes the layout
    // repeatable.
    std::vector<size_t> order(frames.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return cairo_image_surface_get_height(frames[a].picture) > cairo_image_surface_get_height(frames[b].picture);
    });
    width = 1;
    for (const SheetFrame& frame : frames) {
        width = std::max(width, cairo_image_surface_get_width(frame.picture) + kPadding);
    }
    // Four times the widest padded frame, but no more than kSheetWidth unless one frame needs it.
    // A widest frame of 300 gives 302 and a width of 1208; one of 1000 gives 2048; one of 3000
    // keeps 3002.
    width = std::max(width, std::min(kSheetWidth, width * 4));
    std::vector<Placement> placements(frames.size());
    int x = 0, y = 0, shelf = 0;
    for (size_t index : order) {
        const int w = cairo_image_surface_get_width(frames[index].picture);
        const int h = cairo_image_surface_get_height(frames[index].picture);
        // The padding after the last frame need not fit: at width 1208, frames 300 wide start at
        // 0, 302, 604 and 906, and the fifth opens a new shelf. `width` holds the widest frame, so
        // a frame at x = 0 fits and no shelf is left empty.
        if (x + w > width) {
            x = 0;
            y += shelf + kPadding;
            shelf = 0;
        }
        placements[index] = {x, y};
        x += w + kPadding;
        shelf = std::max(shelf, h);
    }
    // The lower bound keeps the surface at least one pixel high for an empty frame list, as
    // `width` starting at 1 does for the other side.
    height = std::max(1, y + shelf);
    return placements;
}

std::string plistText(const std::vector<SheetFrame>& frames, const std::vector<Placement>& placements,
                      const std::string& textureName) {
    std::ostringstream text;
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
            "<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    for (size_t i = 0; i < frames.size(); ++i) {
        const int w = cairo_image_surface_get_width(frames[i].picture);
        const int h = cairo_image_surface_get_height(frames[i].picture);
        // Frames are placed whole, neither trimmed nor turned, so the offset is zero and the
        // source size equals the size in the rect.
        text << "<key>" << frames[i].name << "</key>\n<dict>\n"
             << "<key>frame</key><string>{{" << placements[i].x << "," << placements[i].y << "},{" << w << "," << h
             << "}}</string>\n<key>offset</key><string>{0,0}</string>\n<key>rotated</key><false/>\n"
             << "<key>sourceSize</key><string>{" << w << "," << h << "}</string>\n</dict>\n";
    }
    text << "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key><integer>2</integer>\n"
         << "<key>textureFileName</key><string>" << textureName << "</string>\n</dict>\n</dict>\n</plist>\n";
    return text.str();
}

} // namespace

bool writeSheet(const std::vector<SheetFrame>& frames, const std::string& plistPath, const std::string& textureName,
                const std::string& texturePath, std::string& error) {
    int width = 0, height = 0;
    const std::vector<Placement> placements = pack(frames, width, height);
    // A new ARGB32 surface starts fully transparent, so the gaps and unused shelf ends need no
    // clearing.
    cairo_surface_t* texture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(texture);
    for (size_t i = 0; i < frames.size(); ++i) {
        cairo_set_source_surface(cr, frames[i].picture, placements[i].x, placements[i].y);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    std::string picture = pngBytes(texture);
    cairo_surface_destroy(texture);
    // The texture's name decides the form: an archive name gets the PNG bytes packed, any other
    // name the PNG itself. If packing fails, neither file is written and `error` is left as pack
    // set it.
    if (engine::texture_archive::isArchiveName(textureName)) {
        std::vector<unsigned char> archive;
        const std::vector<unsigned char> plain(picture.begin(), picture.end());
        if (!engine::texture_archive::pack(plain, std::nullopt, archive, error)) {
            return false;
        }
        picture.assign(archive.begin(), archive.end());
    }
    // The texture goes first, and if that fails the plist is not written, so no new plist names a
    // texture that failed to be written.
    if (!writeFile(texturePath, picture) || !writeFile(plistPath, plistText(frames, placements, textureName))) {
        error = "cannot write the sheet " + plistPath;
        return false;
    }
    return true;
}

} // namespace art
