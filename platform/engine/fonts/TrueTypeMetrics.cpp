/*
 * Builds metrics records and looks up advances, which are stored at the reference size and scaled
 * on each request, so one record serves any font size.
 */
#include "engine/fonts/TrueTypeMetrics.h"

#include "engine/base/Log.h"

#include <cmath>

namespace engine {

TrueTypeMetrics* TrueTypeMetrics::create(float referenceSize, float ascent, float descent, float lineGap,
                                         float defaultAdvance) {
    // scale divides by this size. The finite check is needed as well because NaN would pass the
    // comparison with 0.
    if (!std::isfinite(referenceSize) || referenceSize <= 0) {
        log("fonts", "TrueType metrics need a positive reference size, not %f", referenceSize);
        return nullptr;
    }
    auto* metrics = new TrueTypeMetrics(referenceSize, ascent, descent, lineGap, defaultAdvance);
    metrics->autorelease();
    return metrics;
}

TrueTypeMetrics::TrueTypeMetrics(float referenceSize, float ascent, float descent, float lineGap,
                                 float defaultAdvance)
    : _referenceSize(referenceSize),
      _ascent(ascent),
      _descent(descent),
      _lineGap(lineGap),
      _defaultAdvance(defaultAdvance) {}

void TrueTypeMetrics::setAdvance(char32_t codePoint, float advance) { _advances[codePoint] = advance; }

float TrueTypeMetrics::getAdvance(char32_t codePoint, float size) const {
    auto found = _advances.find(codePoint);
    // An advance of 500 at reference size 1000 becomes 10 at size 20; the default advance scales
    // the same way.
    return (found == _advances.end() ? _defaultAdvance : found->second) * scale(size);
}

} // namespace engine
