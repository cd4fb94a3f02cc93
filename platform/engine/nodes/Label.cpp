/*
 * Measures a text with a font and keeps the letter layout and content size in step with it. The
 * factories fill in _options, then initWithFont stores font and text and runs updateLayout;
 * setters that affect measurement store their value and run it again. updateLayout calls
 * resolveFont, which leaves the label holding a bitmap font or TrueType metrics, and passes that
 * to TextLayout. getLineHeight relies on the held font too, so without a set line height it needs
 * a first layout to have run.
 */
#include "engine/nodes/Label.h"

#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/fonts/FontCache.h"

#include <cmath>

namespace engine {

namespace {

// Bitmap labels have no font size of their own, so this one serves when they are measured with
// TrueType metrics.
constexpr float kFallbackBitmapFontSize = 30;
constexpr float kDefaultFontSize = 12;

// Holds one reference to `object` (which may be null) in place of `slot`'s.
template <class T>
void hold(T*& slot, T* object) {
    // Retaining before releasing keeps the object alive when it is the one already in the slot.
    if (object) {
        object->retain();
    }
    safeRelease(slot);
    slot = object;
}

} // namespace

Label* Label::createWithBMFont(const std::string& fontName, const std::string& text, TextHAlignment hAlignment,
                               float maxLineWidth) {
    auto* label = new Label();
    // The options go in before initWithFont because the layout it runs already reads them.
    label->_options.hAlignment = hAlignment;
    label->_options.maxLineWidth = maxLineWidth;
    return autoreleasedOrNull(label, label->initWithFont(FontKind::BITMAP, fontName, 0, text));
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new Label();
    label->_options.dimensions = dimensions;
    label->_options.hAlignment = hAlignment;
    label->_options.vAlignment = vAlignment;
    return autoreleasedOrNull(label, label->initWithFont(FontKind::TRUETYPE, fontFile, fontSize, text));
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new Label();
    label->_options.dimensions = dimensions;
    label->_options.hAlignment = hAlignment;
    label->_options.vAlignment = vAlignment;
    return autoreleasedOrNull(label, label->initWithFont(FontKind::SYSTEM, fontName, fontSize, text));
}

Label::~Label() {
    safeRelease(_bitmapFont);
    safeRelease(_metrics);
}

bool Label::initWithFont(FontKind kind, const std::string& fontName, float fontSize, const std::string& text) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _fontKind = kind;
    _fontName = fontName;
    // Bitmap labels keep 0 here, whatever size was passed.
    _fontSize = 0;
    if (kind != FontKind::BITMAP) {
        _fontSize = fontSize;
        // NaN compares false with everything, so `<= 0` alone would let it through; isfinite stops
        // it, and infinity as well.
        if (!std::isfinite(fontSize) || fontSize <= 0) {
            log("label", "font size %f of '%s' refused; using %.0f", fontSize, fontName.c_str(), kDefaultFontSize);
            _fontSize = kDefaultFontSize;
        }
    }
    _text = text;
    updateLayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == _text) {
        return;
    }
    _text = text;
    updateLayout();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    // No new layout is needed: the shadow changes neither the letters' places nor the content
    // size.
    _shadowEnabled = true;
    _shadowColor = color;
    _shadowOffset = offset;
    _shadowBlurRadius = blurRadius;
}

void Label::setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, _options.vAlignment); }

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    _options.hAlignment = hAlignment;
    _options.vAlignment = vAlignment;
    updateLayout();
}

void Label::setDimensions(float width, float height) {
    _options.dimensions = Size(width, height);
    updateLayout();
}

void Label::setMaxLineWidth(float maxLineWidth) {
    _options.maxLineWidth = maxLineWidth;
    updateLayout();
}

void Label::setLineHeight(float lineHeight) {
    _options.lineHeight = lineHeight;
    updateLayout();
}

float Label::getLineHeight() const {
    // A stored height of 40 is returned as it is; 0 or less falls through to the held font's own.
    if (_options.lineHeight > 0) {
        return _options.lineHeight;
    }
    return _bitmapFont ? _bitmapFont->getLineHeight() : _metrics->getLineHeight(measuredFontSize());
}

void Label::setAdditionalKerning(float kerning) {
    _options.additionalKerning = kerning;
    updateLayout();
}

void Label::updateLayout() {
    // Must come first: the choice below dereferences _metrics whenever _bitmapFont is null.
    resolveFont();
    const std::u32string text = utf8ToUtf32(_text);
    _layout = _bitmapFont ? TextLayout::ofBitmapFont(*_bitmapFont, text, _options)
                          : TextLayout::ofTrueType(*_metrics, measuredFontSize(), text, _options);
    // Logged once per label, even if a later text lacks other characters, since the flag is not
    // reset.
    if (_layout.missingGlyphs > 0 && !_missingGlyphsLogged) {
        _missingGlyphsLogged = true;
        log("label", "font '%s' lacks %d of the characters of \"%s\"; they are left out", _fontName.c_str(),
            _layout.missingGlyphs, _text.c_str());
    }
    setContentSize(_layout.size);
}

void Label::resolveFont() {
    FontCache* cache = FontCache::getInstance();
    if (_fontKind == FontKind::BITMAP) {
        if (BitmapFont* font = cache->loadBitmapFont(_fontName)) {
            hold(_bitmapFont, font);
            // Drops metrics held from an earlier layout, such as the fallback, so that only the
            // bitmap font remains.
            hold(_metrics, static_cast<TrueTypeMetrics*>(nullptr));
            return;
        }
    } else if (TrueTypeMetrics* metrics = _fontKind == FontKind::TRUETYPE ? cache->loadTrueTypeMetrics(_fontName)
                                                                          : cache->getTrueTypeMetrics(_fontName)) {
        hold(_metrics, metrics);
        return;
    }
    // Not in the cache: keep measuring with the font already held, if any.
    if (_bitmapFont || _metrics) {
        return;
    }
    log("label", "font '%s' is not loaded; the label is measured with the fallback metrics", _fontName.c_str());
    hold(_metrics, TrueTypeMetrics::getFallback());
}

// A bitmap label gives 30, a TrueType label made at 18 gives 18.
float Label::measuredFontSize() const { return _fontKind == FontKind::BITMAP ? kFallbackBitmapFontSize : _fontSize; }

} // namespace engine
