/*
 * Draws the pictures of an armature resource, packs them into one sprite sheet and writes the JSON
 * that animates them. writeArmature draws a body and a glow for each armature, passes the surfaces
 * to writeSheet, frees them, and then writes the text built by exportText. The two outputs are
 * tied together by names alone: the frames "<armature>_body.png" and "<armature>_glow.png" must be
 * spelled the same in writeArmature and writeBones, and both must use the same sheet stem.
 */
#include "ArmatureArt.h"

#include "OutputFiles.h"
#include "Palette.h"
#include "SheetArt.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>

namespace art {

namespace {

constexpr int kFrameRate = 24;
constexpr int kDefaultSize = 300;
constexpr int kGlowOpacityLow = 90;

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Paints a soft ring on a transparent ground. The remainder of the name's hash shifts the theme's
// hue in steps of 0.1, so an armature keeps its colour from run to run. The caller destroys the
// surface.
cairo_surface_t* drawGlow(int width, int height, const Theme& theme, const std::string& name) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    const Colour colour = lighter(hueColour(theme.hue + (nameHash(name) % 5) / 10.0, 0.55), 0.3);
    const double r = std::min(width, height) / 2.0;
    // The gradient runs from 0.3 r to r, so the stop at 0.7 lies at 0.3 + 0.7 * 0.7 = 0.79 of r.
    // On a 375 pixel square r is 187.5 and the ring is strongest about 148 pixels from the centre.
    // Both end stops have alpha 0, which leaves the middle and the corners clear.
    cairo_pattern_t* glow = cairo_pattern_create_radial(width / 2.0, height / 2.0, r * 0.3, width / 2.0,
                                                        height / 2.0, r);
    cairo_pattern_add_color_stop_rgba(glow, 0, colour.red, colour.green, colour.blue, 0.0);
    cairo_pattern_add_color_stop_rgba(glow, 0.7, colour.red, colour.green, colour.blue, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, colour.red, colour.green, colour.blue, 0.0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this one can go while the source is
    // still set.
    cairo_pattern_destroy(glow);
    cairo_destroy(cr);
    return surface;
}

// Each branch hands back a surface that writeArmature destroys after the sheet is written.
cairo_surface_t* drawBody(const std::string& armature, int width, int height, const Theme& theme, ArmatureBody body,
                          const std::string& symbol, int symbolIndex) {
    if (body == ArmatureBody::SYMBOL) {
        return drawSymbol(symbol, symbolIndex, width, height, theme);
    }
    if (body == ArmatureBody::NONE) {
        // A new ARGB32 surface starts fully transparent. The body bone thus still finds its frame
        // in the sheet but shows nothing.
        return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    }
    PictureLook look;
    look.kind = PictureLook::Kind::BADGE;
    look.label = armature;
    look.width = width;
    look.height = height;
    return drawPicture(look, armature, theme);
}

// A "scaleX" key also writes "scaleY" with the same value, so the bone grows without being
// stretched.
void writeKey(JsonWriter& json, int index, const char* key, double value) {
    json.StartObject();
    json.Key("index");
    json.Int(index);
    json.Key(key);
    json.Double(value);
    // Compared as a std::string, because == on two char pointers would compare addresses.
    if (std::string(key) == "scaleX") {
        json.Key("scaleY");
        json.Double(value);
    }
    json.EndObject();
}

// Three keys make one pulse: start, middle at half time, start again. With 24 frames they stand at
// 0, 12 and 24. The equal first and last values let a looping movement repeat without a jump.
void writeTrack(JsonWriter& json, const char* bone, const char* key, double start, double middle, int frames) {
    json.StartObject();
    json.Key("bone");
    json.String(bone);
    json.Key("frames");
    json.StartArray();
    writeKey(json, 0, key, start);
    writeKey(json, frames / 2, key, middle);
    writeKey(json, frames, key, start);
    json.EndArray();
    json.EndObject();
}

void writeBones(JsonWriter& json, const std::string& armature) {
    json.Key("bones");
    json.StartArray();
    for (const char* bone : {"glow", "body"}) {
        json.StartObject();
        json.Key("name");
        json.String(bone);
        json.Key("z");
        // The body has the higher z, which puts it over its glow.
        json.Int(std::string(bone) == "body" ? 1 : 0);
        json.Key("displays");
        json.StartArray();
        json.String((armature + "_" + bone + ".png").c_str());
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
}

// Each movement gets the same two tracks, stretched to its own frame count. An armature without
// movements still gets its entry, with an empty list.
void writeMovements(JsonWriter& json, const ArmatureEntry& armature) {
    json.StartObject();
    json.Key("armature");
    json.String(armature.name.c_str());
    json.Key("movements");
    json.StartArray();
    for (const Movement& movement : armature.movements) {
        json.StartObject();
        json.Key("name");
        json.String(movement.name.c_str());
        json.Key("duration");
        json.Int(movement.frames);
        json.Key("loop");
        json.Bool(movement.loop);
        json.Key("bones");
        json.StartArray();
        writeTrack(json, "body", "scaleX", 0.92, 1.1, movement.frames);
        writeTrack(json, "glow", "opacity", 255, kGlowOpacityLow, movement.frames);
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

// Lists the armatures twice in the same order, first with their bones and then with their
// movements, and ends with the one sheet that holds all their pictures.
std::string exportText(const Resource& resource, const std::string& sheetStem) {
    rapidjson::StringBuffer buffer;
    JsonWriter json(buffer);
    json.StartObject();
    json.Key("frameRate");
    json.Int(kFrameRate);
    json.Key("armatures");
    json.StartArray();
    for (const ArmatureEntry& armature : resource.armatures) {
        json.StartObject();
        json.Key("name");
        json.String(armature.name.c_str());
        writeBones(json, armature.name);
        json.EndObject();
    }
    json.EndArray();
    json.Key("animations");
    json.StartArray();
    for (const ArmatureEntry& armature : resource.armatures) {
        writeMovements(json, armature);
    }
    json.EndArray();
    json.Key("sheets");
    json.StartArray();
    json.StartObject();
    json.Key("plist");
    json.String((sheetStem + ".plist").c_str());
    json.Key("png");
    json.String((sheetStem + ".png").c_str());
    json.EndObject();
    json.EndArray();
    json.EndObject();
    return buffer.GetString();
}

} // namespace

bool writeArmature(const Resource& resource, const std::string& exportPath, const Theme& theme, ArmatureBody body,
                   const std::string& symbol, int symbolIndex, std::string& error) {
    const int width = resource.width > 0 ? resource.width : kDefaultSize;
    const int height = resource.height > 0 ? resource.height : kDefaultSize;
    std::vector<SheetFrame> frames;
    for (const ArmatureEntry& armature : resource.armatures) {
        frames.push_back({armature.name + "_body.png", drawBody(armature.name, width, height, theme, body, symbol, symbolIndex)});
        // The glow is a quarter larger than the body, 375 for a body of 300, so its outer part
        // reaches past the body's edge.
        frames.push_back({armature.name + "_glow.png", drawGlow(width * 5 / 4, height * 5 / 4, theme, armature.name)});
    }
    const std::string folder = exportPath.substr(0, exportPath.find_last_of('/'));
    // Cut at the first dot: "wild.ExportJson" gives "wild_sheet.plist" and "wild_sheet.png" in the
    // folder of the export.
    const std::string stem = resource.name.substr(0, resource.name.find('.')) + "_sheet";
    bool written = writeSheet(frames, joinPath(folder, stem + ".plist"), stem + ".png",
                              joinPath(folder, stem + ".png"), error);
    // Freed here whether or not the sheet was written, since the export text needs names only.
    for (SheetFrame& frame : frames) {
        cairo_surface_destroy(frame.picture);
    }
    // Skipped after a failed sheet, which keeps the message writeSheet left in `error`.
    if (written && !writeFile(exportPath, exportText(resource, stem))) {
        error = "cannot write the armature export " + exportPath;
        written = false;
    }
    return written;
}

} // namespace art
