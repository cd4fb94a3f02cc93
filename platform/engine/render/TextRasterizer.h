#pragma once

#include "engine/render/TextureRegion.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class TextureAtlas;

// White pictures of TrueType glyphs and short texts, made with SDL_ttf and
// kept in the atlas (tinted when drawn), so the letters of a text draw from
// one texture. Fonts are found by file name
// through FileUtils; a font that is missing or unreadable is replaced by
// the fallback font, with one log line.
class TextRasterizer {
public:
    struct Picture {
        // Its texture is owned by the atlas; null when nothing could be drawn.
        TextureRegion region;
        int width = 0;
        int height = 0;
        // Pixels from the picture's top to the font's baseline.
        int ascent = 0;
        // The font size it was drawn at: the one asked for, or the largest
        // there is, for larger text to be scaled up from.
        int pixelSize = 0;
    };

    // Places pictures in `atlas`, which must outlive the rasterizer.
    explicit TextRasterizer(TextureAtlas& atlas);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // One glyph of `fontFile` (empty: the fallback font) at `pixelSize`, or
    // at the largest size there is: the font's full line height tall, its
    // advance wide.
    const Picture& glyph(const std::string& fontFile, int pixelSize, char32_t codePoint);
    // One line of UTF-8 text in the fallback font.
    const Picture& text(const std::string& utf8, int pixelSize);

private:
    TTF_Font* font(const std::string& fontFile, int pixelSize);
    Picture makePicture(TTF_Font* font, int pixelSize, SDL_Surface* surface);

    TextureAtlas& _atlas;
    bool _ready = false;
    // Owned fonts by file and size; null where the file did not open.
    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
    std::set<std::string> _unreadableFonts;
    std::map<std::tuple<std::string, int, char32_t>, Picture> _glyphs;
    std::map<std::pair<std::string, int>, Picture> _texts;
};

} // namespace engine
