#include "engine/fonts/FontCache.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
FontCache* s_fontCache = nullptr;
}

FontCache* FontCache::getInstance() {
    if (!s_fontCache) {
        s_fontCache = new FontCache();
    }
    return s_fontCache;
}

void FontCache::destroyInstance() {
    delete s_fontCache;
    s_fontCache = nullptr;
}

void FontCache::addBitmapFont(const std::string& name, BitmapFont* font) {
    if (!font) {
        log("fonts", "no bitmap font given for '%s'; nothing added", name.c_str());
        return;
    }
    _bitmapFonts.insert(name, font);
}

void FontCache::addTrueTypeMetrics(const std::string& name, TrueTypeMetrics* metrics) {
    if (!metrics) {
        log("fonts", "no TrueType metrics given for '%s'; nothing added", name.c_str());
        return;
    }
    _trueTypeMetrics.insert(name, metrics);
}

void FontCache::removeAllFonts() {
    _bitmapFonts.clear();
    _trueTypeMetrics.clear();
}

} // namespace engine
