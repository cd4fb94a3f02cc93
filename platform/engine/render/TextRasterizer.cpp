/*
 * Turns letters and lines of text into white RGBA pictures placed in the atlas, and keeps the
 * results for later calls. `glyph` and `text` both clamp the size, look in their own cache, get an
 * open font from `font` and pass the SDL_ttf surface to `makePicture`, which converts and places
 * it. When SDL_ttf did not start or no font opens, both return one shared empty picture and cache
 * nothing.
 */
#include "engine/render/TextRasterizer.h"

#include "engine/base/Log.h"
#include "engine/fonts/FallbackFont.h"
#include "engine/render/TextureAtlas.h"
#include "engine/storage/FileUtils.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {

namespace {
// Returned by reference, so it has to outlive each call; a local picture would leave the caller
// with a dangling reference.
const TextRasterizer::Picture kNothing{};
// SDL_ttf opens sizes up to this; larger text is scaled up when drawn.
constexpr int kLargestPixelSize = 256;
} // namespace

TextRasterizer::TextRasterizer(TextureAtlas& atlas) : _atlas(atlas) {
    _ready = TTF_Init() == 0;
    if (!_ready) {
        log("render", "TrueType text disabled: %s", TTF_GetError());
    }
}

// The pictures go with the atlas.
TextRasterizer::~TextRasterizer() {
    // Fonts have to be closed before TTF_Quit shuts the library down; entries that failed to open
    // hold null and are skipped.
    for (auto& entry : _fonts) {
        if (entry.second) {
            TTF_CloseFont(entry.second);
        }
    }
    if (_ready) {
        TTF_Quit();
    }
}

// Opens a font once per file and size, and returns null only when the fallback font fails too. The
// cache keeps ownership, so callers must not close the result.
TTF_Font* TextRasterizer::font(const std::string& fontFile, int pixelSize) {
    auto key = std::make_pair(fontFile, pixelSize);
    auto found = _fonts.find(key);
    if (found == _fonts.end()) {
        TTF_Font* opened = nullptr;
        if (fontFile.empty()) {
            opened = TTF_OpenFont(fallbackFontFile().c_str(), pixelSize);
            if (!opened) {
                log("render", "fallback font %s not readable (%s); text is not drawn", fallbackFontFile().c_str(),
                    TTF_GetError());
            }
        } else {
            const std::string path = FileUtils::getInstance()->fullPathForFilename(fontFile);
            opened = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
            // The set is keyed by file alone, so a font that fails at sizes 12, 20 and 32 is
            // logged once, not three times.
            if (!opened && _unreadableFonts.insert(fontFile).second) {
                log("render", "font '%s' not readable; its letters use the fallback font", fontFile.c_str());
            }
        }
        // A failure is kept as null, so the file is tried once per size.
        found = _fonts.emplace(key, opened).first;
    }
    // The fallback is cached under the empty name, shared by all failing files of that size. The
    // inner call has an empty name, so it cannot recurse again.
    if (!found->second && !fontFile.empty()) {
        return font("", pixelSize);
    }
    return found->second;
}

// Takes over `surface` and frees it on each path; a null surface gives an empty picture, which the
// callers cache like any other.
TextRasterizer::Picture TextRasterizer::makePicture(TTF_Font* font, int pixelSize, SDL_Surface* surface) {
    Picture picture;
    if (!surface) {
        return picture;
    }
    // The atlas takes rows of RGBA bytes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        return picture;
    }
    if (rgba->w > 0 && rgba->h > 0) {
        std::vector<unsigned char> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
        for (int y = 0; y < rgba->h; ++y) {
            // Rows are copied one by one because a surface's pitch may be larger than its width
            // times 4, while the atlas expects rows without gaps.
            std::memcpy(&pixels[static_cast<size_t>(y) * rgba->w * 4],
                        static_cast<const unsigned char*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                        static_cast<size_t>(rgba->w) * 4);
        }
        picture.region = _atlas.place(rgba->w, rgba->h, pixels.data());
        picture.width = rgba->w;
        picture.height = rgba->h;
        picture.ascent = TTF_FontAscent(font);
        picture.pixelSize = pixelSize;
    }
    SDL_FreeSurface(rgba);
    return picture;
}

const TextRasterizer::Picture& TextRasterizer::glyph(const std::string& fontFile, int pixelSize,
                                                     char32_t codePoint) {
    // Clamping before the key is built lets all larger sizes share one picture: requests for 300
    // and 400 both find the one made at 256.
    pixelSize = std::clamp(pixelSize, 1, kLargestPixelSize);
    auto key = std::make_tuple(fontFile, pixelSize, codePoint);
    auto found = _glyphs.find(key);
    if (found != _glyphs.end()) {
        return found->second;
    }
    TTF_Font* opened = _ready ? font(fontFile, pixelSize) : nullptr;
    if (!opened) {
        return kNothing;
    }
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(opened, codePoint, SDL_Color{255, 255, 255, 255});
    // Map entries do not move when others are added, so the returned reference stays valid across
    // later calls.
    return _glyphs.emplace(key, makePicture(opened, pixelSize, surface)).first->second;
}

const TextRasterizer::Picture& TextRasterizer::text(const std::string& utf8, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kLargestPixelSize);
    auto key = std::make_pair(utf8, pixelSize);
    auto found = _texts.find(key);
    if (found != _texts.end()) {
        return found->second;
    }
    TTF_Font* opened = _ready && !utf8.empty() ? font("", pixelSize) : nullptr;
    if (!opened) {
        return kNothing;
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(opened, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    return _texts.emplace(key, makePicture(opened, pixelSize, surface)).first->second;
}

} // namespace engine
