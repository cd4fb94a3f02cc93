#pragma once

#include "engine/fonts/TextAlignment.h"
#include "engine/fonts/TextLayout.h"
#include "engine/math/Color4B.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class BitmapFont;
class TrueTypeMetrics;

// A node showing a text in a bitmap font or a TrueType (or system) font.
// Anchored at its centre. Its content size and the place of every letter
// come from the font's measurements in the font cache (`TextLayout`), laid
// out again on every change, so the backend draws the letters where the
// layout put them.
//
// The font is looked up by name at each layout, and a bitmap or TrueType
// font file not yet in the font cache is loaded then (see FontCache), so a
// label made before its font was added measures right from its next change. An unknown font
// (a missing file, a system font's name) is measured with the metrics of
// the fallback font file (FallbackFont.h), which the renderer then draws
// its letters in, at 30 points for a bitmap font; one log line says so.
// The label holds one reference to the font it measured with.
class Label : public Node {
public:
    enum class FontKind { BITMAP, TRUETYPE, SYSTEM };

    // Each returns an autoreleased label, or nullptr.
    // In a bitmap font ("ft_white.fnt"); a 0 `maxLineWidth` wraps only at line breaks.
    static Label* createWithBMFont(const std::string& fontName, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT, float maxLineWidth = 0);
    // A TrueType font file ("arial.ttf") at `fontSize` points; non-zero
    // dimensions fix the width (wrapping there) and/or the height.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    ~Label() override;

    // A size that is not positive (TrueType and system fonts) is logged and
    // replaced by 12 points.
    virtual bool initWithFont(FontKind kind, const std::string& fontName, float fontSize, const std::string& text);

    // UTF-8; malformed bytes show as U+FFFD.
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }

    FontKind getFontKind() const { return _fontKind; }
    const std::string& getFontName() const { return _fontName; }
    // TrueType and system fonts; 0 for bitmap fonts.
    float getFontSize() const { return _fontSize; }
    // The size the letters are measured and drawn at without a bitmap font
    // of their own: the font size, or 30 points for a bitmap label whose
    // font is missing.
    float measuredFontSize() const;
    // The font measured with: a bitmap font, or nullptr when the label uses
    // TrueType metrics (its own font's, or the fallback).
    BitmapFont* getBitmapFont() const { return _bitmapFont; }
    TrueTypeMetrics* getTrueTypeMetrics() const { return _metrics; }

    // The colour of the glyphs, multiplied by the node's displayed colour and opacity.
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }

    // A copy of the text drawn `offset` away (y up) under it.
    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2, -2), int blurRadius = 0);
    void disableShadow() { _shadowEnabled = false; }
    bool isShadowEnabled() const { return _shadowEnabled; }
    const Color4B& getShadowColor() const { return _shadowColor; }
    const Size& getShadowOffset() const { return _shadowOffset; }
    int getShadowBlurRadius() const { return _shadowBlurRadius; }

    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    TextHAlignment getHorizontalAlignment() const { return _options.hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _options.vAlignment; }
    // Non-zero sides fix the label's width (lines wrap there) and height.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _options.dimensions; }
    // Lines wrap when wider; 0 wraps only at line breaks.
    void setMaxLineWidth(float maxLineWidth);
    float getMaxLineWidth() const { return _options.maxLineWidth; }
    // Distance between two lines' tops; 0 goes back to the font's.
    void setLineHeight(float lineHeight);
    // The distance in use.
    float getLineHeight() const;
    // Extra space between every two letters.
    void setAdditionalKerning(float kerning);
    float getAdditionalKerning() const { return _options.additionalKerning; }

    // The laid-out text the backend draws: every letter's quad (and, for a
    // bitmap font, its glyph picture and page) in the label's space.
    const std::vector<TextLayout::Letter>& getLetterPositions() const { return _layout.letters; }
    int getLineCount() const { return _layout.lineCount; }

protected:
    Label() = default;

private:
    void updateLayout();
    void resolveFont();

    FontKind _fontKind = FontKind::SYSTEM;
    std::string _fontName;
    float _fontSize = 0;
    std::string _text;
    TextLayout::Options _options;
    TextLayout _layout;
    BitmapFont* _bitmapFont = nullptr;
    TrueTypeMetrics* _metrics = nullptr;
    bool _missingGlyphsLogged = false;

    Color4B _textColor = Color4B::WHITE;
    bool _shadowEnabled = false;
    Color4B _shadowColor = Color4B::BLACK;
    Size _shadowOffset;
    int _shadowBlurRadius = 0;
};

} // namespace engine
