/*
 * Paints a label letter by letter, the shadow first and the text over it, both through the same
 * routine with a different transform and colour. Each letter is a quad cut from a bitmap font's
 * page when that page is at hand, and otherwise a glyph picture from the text rasteriser, placed
 * on the baseline. Glyphs are rasterised at the size they have on the output and then scaled back
 * to the label's own units.
 */
#include "engine/render/NodePainter.h"

#include "engine/fonts/BitmapFont.h"
#include "engine/fonts/TrueTypeMetrics.h"
#include "engine/nodes/Label.h"
#include "engine/render/Canvas.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextureUploads.h"
#include "engine/render/Tint.h"
#include "engine/runtime/Director.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {
// Multiplies the colour by the node's displayed colour channel by channel, and its alpha by the
// displayed opacity, so the shadow is tinted and fades together with the text.
SDL_Color labelColor(const Color4B& color, const Label& label) {
    const Color3B& node = label.getDisplayedColor();
    return {multiplyBytes(color.r, node.r), multiplyBytes(color.g, node.g), multiplyBytes(color.b, node.b),
            multiplyBytes(color.a, label.getDisplayedOpacity())};
}
} // namespace

void NodePainter::paintLabel(const Label& label, const AffineTransform& toWorld) {
    if (label.isShadowEnabled()) {
        const Size& offset = label.getShadowOffset();
        // The right-hand transform applies first, so the offset is in the label's own space and
        // turns and scales with it.
        const AffineTransform shadowToWorld = toWorld * AffineTransform::translation(offset.width, offset.height);
        paintLetters(label, shadowToWorld, labelColor(label.getShadowColor(), label));
    }
    paintLetters(label, toWorld, labelColor(label.getTextColor(), label));
}

void NodePainter::paintLetters(const Label& label, const AffineTransform& toWorld, SDL_Color color) {
    const BitmapFont* bitmapFont = label.getBitmapFont();
    const TrueTypeMetrics* metrics = label.getTrueTypeMetrics();
    // A bitmap page that is missing falls back on TrueType letters of the quad's height.
    const std::string fontFile = label.getFontKind() == Label::FontKind::BITMAP ? "" : label.getFontName();
    TextureCache* textureCache = Director::getInstance()->getTextureCache();
    Vec2 corners[4];
    for (const TextLayout::Letter& letter : label.getLetterPositions()) {
        // The page number is checked before it indexes the list; a letter outside the range goes
        // on to the rasteriser below.
        if (bitmapFont && letter.page >= 0 && letter.page < static_cast<int>(bitmapFont->getPages().size())) {
            Texture2D* page = textureCache->getTextureForKey(bitmapFont->getPages()[letter.page]);
            const TextureRegion* texture = _textures.find(page);
            // A page that is not loaded gets a zero size, which the test below rejects before
            // anything is divided by it.
            const Size& size = page ? page->getContentSize() : Size::ZERO;
            if (texture && size.width > 0 && size.height > 0) {
                const Rect& rect = letter.textureRect;
                const float u0 = rect.getMinX() / size.width, u1 = rect.getMaxX() / size.width;
                const float v0 = rect.getMinY() / size.height, v1 = rect.getMaxY() / size.height;
                // Corners run bottom left, bottom right, top right, top left. Texture rows run top
                // down, so the bottom corners take the larger v.
                const Vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
                Canvas::cornersOf(letter.box, corners);
                _canvas.drawQuad(texture, toWorld, corners, uvs, color);
                continue;
            }
        }
        const float fontSize = bitmapFont ? letter.box.size.height : label.measuredFontSize();
        // Rasterising at the output's resolution keeps letters sharp when the label is scaled; the
        // layout still uses fontSize.
        const int pixels = pixelSize(fontSize, toWorld);
        const TextRasterizer::Picture& glyph = _text.glyph(fontFile, pixels, letter.codePoint);
        // Nothing to draw for this code point, so the letter is left out and the others keep their
        // places.
        if (!glyph.region.texture) {
            continue;
        }
        // The glyph's picture hangs from the font's baseline, scaled from the
        // pixels it was drawn at back to points.
        const float scale = fontSize / static_cast<float>(glyph.pixelSize);
        // Without metrics the baseline is taken to lie a fifth of the box above its bottom: 6
        // units up in a box 30 high.
        const float descent = metrics ? metrics->getDescent(fontSize) : letter.box.size.height * 0.2f;
        const float baseline = letter.box.getMinY() + descent;
        // With a fontSize of 20 and a glyph drawn at 40 pixels, scale is 0.5: an ascent of 30 puts
        // the top 15 above the baseline, and a height of 38 makes the quad 19 high, reaching 4
        // below it.
        const float top = baseline + static_cast<float>(glyph.ascent) * scale;
        const float height = static_cast<float>(glyph.height) * scale;
        Canvas::cornersOf(Rect(letter.box.getMinX(), top - height, static_cast<float>(glyph.width) * scale, height), corners);
        _canvas.drawQuad(&glyph.region, toWorld, corners, Canvas::WHOLE_TEXTURE, color);
    }
}

} // namespace engine
