/*
 * Supplies the metrics used for labels without a usable font, read from the fallback file on first
 * request and kept until the process ends. If the file cannot be read, fixed substitute metrics
 * take their place.
 */
#include "engine/fonts/FallbackFont.h"

#include "engine/base/Log.h"
#include "engine/fonts/TrueTypeMetrics.h"
#include "engine/fonts/TrueTypeReader.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

namespace {

TrueTypeMetrics* readFallbackMetrics() {
    std::ifstream file(fallbackFontFile(), std::ios::binary);
    // A file that failed to open yields no bytes, so it ends up in the same branch as an empty
    // one.
    const std::vector<unsigned char> data{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    TrueTypeMetrics* metrics = data.empty() ? nullptr : readTrueTypeMetrics(data, fallbackFontFile());
    if (!metrics) {
        log("fonts", "fallback font %s not readable; labels without a font measure 0.5 of their size a letter",
            fallbackFontFile().c_str());
        metrics = TrueTypeMetrics::create(1, 0.8f, 0.2f, 0, 0.5f);
    }
    // Takes the reference that the static in getFallback keeps for good.
    metrics->retain();
    return metrics;
}

} // namespace

const std::string& fallbackFontFile() {
    static const std::string file = KELVO_FALLBACK_FONT;
    return file;
}

TrueTypeMetrics* TrueTypeMetrics::getFallback() {
    // Never freed: labels may still point at it while the process exits.
    static TrueTypeMetrics* fallback = readFallbackMetrics();
    return fallback;
}

} // namespace engine
