/*
 * Produces a particle system as a property list together with the glowing spark picture it names.
 * The theme's hue decides the start and finish colours, while the remaining numbers are the same
 * for every theme. The picture is drawn in memory, encoded and written beside the list, which
 * refers to it by bare file name.
 */
#include "ParticleArt.h"

#include "OutputFiles.h"
#include "Palette.h"

#include <cairo.h>

#include <cmath>
#include <sstream>
#include <utility>
#include <vector>

namespace art {

namespace {

constexpr int kSparkSize = 32;

// Draws a white glow whose alpha falls from 1 at the centre through 0.6 at 40% of the radius to 0
// at the rim, so no square edge shows. The caller must destroy the returned surface.
cairo_surface_t* drawSpark() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSparkSize, kSparkSize);
    cairo_t* cr = cairo_create(surface);
    const double c = kSparkSize / 2.0;
    cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(glow, 0.4, 1, 1, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    cairo_destroy(cr);
    return surface;
}

// Without a slash, find_last_of returns npos, and adding 1 wraps to 0, so the whole path comes
// back.
std::string fileName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

} // namespace

bool writeParticle(const std::string& plistPath, const Theme& theme, std::string& error) {
    // "fx/coins.plist" gives the stem "coins" and the texture "coins_spark.png", so systems with
    // different stems in one folder do not share a picture.
    const std::string stem = fileName(plistPath).substr(0, fileName(plistPath).rfind('.'));
    const std::string textureName = stem + "_spark.png";
    const Colour start = lighter(hueColour(theme.hue + 0.1, 0.6), 0.3);
    // The finish hue lies a further tenth round the wheel and is not lightened, so sparks shift
    // from pale to stronger colour while their alpha drops to 0.
    const Colour finish = hueColour(theme.hue + 0.2, 0.5);
    const std::vector<std::pair<const char*, double>> numbers = {
        {"maxParticles", 60},        {"duration", -1},          {"particleLifespan", 0.8},
        {"particleLifespanVariance", 0.3}, {"angle", 90},       {"angleVariance", 180},
        {"speed", 120},              {"speedVariance", 40},     {"gravityx", 0},
        {"gravityy", -60},           {"startParticleSize", 24}, {"startParticleSizeVariance", 8},
        {"finishParticleSize", 4},   {"emitterType", 0},        {"startColorRed", start.red},
        {"startColorGreen", start.green}, {"startColorBlue", start.blue}, {"startColorAlpha", 1},
        {"finishColorRed", finish.red}, {"finishColorGreen", finish.green}, {"finishColorBlue", finish.blue},
        {"finishColorAlpha", 0},     {"blendFuncSource", 770},  {"blendFuncDestination", 1},
    };
    std::ostringstream text;
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : numbers) {
        text << "<key>" << key << "</key><real>" << value << "</real>\n";
    }
    text << "<key>textureFileName</key><string>" << textureName << "</string>\n</dict>\n</plist>\n";
    cairo_surface_t* spark = drawSpark();
    const std::string folder = plistPath.substr(0, plistPath.find_last_of('/'));
    // The picture goes first, so the list is written only once the texture it names has been
    // written.
    const bool written = writeFile(joinPath(folder, textureName), pngBytes(spark)) && writeFile(plistPath, text.str());
    cairo_surface_destroy(spark);
    if (!written) {
        error = "cannot write the particle system " + plistPath;
    }
    return written;
}

} // namespace art
