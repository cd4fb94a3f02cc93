#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <unordered_map>

namespace engine {

// The measurements of one TrueType (or system) font, given at a reference
// size and scaled linearly to any other size. The loader fills it from the
// font file; tests build it by hand. Descent is a positive distance below
// the baseline.
class TrueTypeMetrics : public Ref {
public:
    // Returns an autoreleased record with no advances yet; nullptr (and a log
    // line) when `referenceSize` is not positive.
    static TrueTypeMetrics* create(float referenceSize, float ascent, float descent, float lineGap,
                                   float defaultAdvance);
    // The record labels fall back on when their font is unknown: the
    // metrics of the fallback font file (see FallbackFont.h), read once; when
    // that file cannot be read, built-in ones (ascent 0.8, descent 0.2 and
    // every advance 0.5 of the size) with one log line. Owned by the engine;
    // never released by callers.
    static TrueTypeMetrics* getFallback();

    // Sets the advance of one code point at the reference size.
    void setAdvance(char32_t codePoint, float advance);

    float getReferenceSize() const { return _referenceSize; }
    // Each measurement scaled to a font of `size`.
    float getAscent(float size) const { return _ascent * scale(size); }
    float getDescent(float size) const { return _descent * scale(size); }
    float getLineGap(float size) const { return _lineGap * scale(size); }
    // Ascent + descent + line gap: the distance between two baselines.
    float getLineHeight(float size) const { return (_ascent + _descent + _lineGap) * scale(size); }
    // The code point's advance, or the default advance when it has none.
    float getAdvance(char32_t codePoint, float size) const;

private:
    TrueTypeMetrics(float referenceSize, float ascent, float descent, float lineGap, float defaultAdvance);
    float scale(float size) const { return size / _referenceSize; }

    float _referenceSize;
    float _ascent;
    float _descent;
    float _lineGap;
    float _defaultAdvance;
    std::unordered_map<char32_t, float> _advances;
};

} // namespace engine
