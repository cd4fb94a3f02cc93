/*
 * Shares loaded bitmap fonts and TrueType metrics across the program, keyed by name or file. A
 * load tries the cache first, then the record of failed names, and reads the file last. Failures
 * are remembered until removeAllFonts, so a broken file is not read and reported again at each
 * request. Loading a bitmap font also brings its page pictures into the texture cache.
 */
#include "engine/fonts/FontCache.h"

#include "engine/base/Log.h"
#include "engine/fonts/BitmapFontReader.h"
#include "engine/fonts/TrueTypeReader.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/textures/TextureCache.h"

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

BitmapFont* FontCache::loadBitmapFont(const std::string& fntName) {
    if (BitmapFont* cached = getBitmapFont(fntName)) {
        return cached;
    }
    // Comes after the cache lookup, so a font added by hand under a name that failed earlier is
    // still found. Both loaders share this record.
    if (_failedLoads.count(fntName)) {
        return nullptr;
    }
    const std::string text = FileUtils::getInstance()->getStringFromFile(fntName);
    BitmapFont* font = nullptr;
    if (text.empty()) {
        log("fonts", "bitmap font file '%s' is missing or empty", fntName.c_str());
    } else {
        font = readBitmapFont(text, fntName);
    }
    if (!font) {
        _failedLoads.insert(fntName);
        return nullptr;
    }
    TextureCache* textures = Director::getInstance()->getTextureCache();
    for (const auto& page : font->getPages()) {
        // A missing picture does not fail the font, since its measurements can still be used for
        // layout.
        if (!textures->addImage(page)) {
            log("fonts", "bitmap font '%s': page picture '%s' did not load; its letters have no picture",
                fntName.c_str(), page.c_str());
        }
    }
    // Stored even if some pictures failed, so later calls get the cached font and do not try those
    // pictures again.
    addBitmapFont(fntName, font);
    return font;
}

TrueTypeMetrics* FontCache::loadTrueTypeMetrics(const std::string& fontFile) {
    if (TrueTypeMetrics* cached = getTrueTypeMetrics(fontFile)) {
        return cached;
    }
    if (_failedLoads.count(fontFile)) {
        return nullptr;
    }
    TrueTypeMetrics* metrics = readTrueTypeMetrics(FileUtils::getInstance()->getDataFromFile(fontFile), fontFile);
    if (!metrics) {
        _failedLoads.insert(fontFile);
        return nullptr;
    }
    addTrueTypeMetrics(fontFile, metrics);
    return metrics;
}

void FontCache::removeAllFonts() {
    _bitmapFonts.clear();
    _trueTypeMetrics.clear();
    // Forgetting the failures too lets a file that has since appeared or been replaced be tried
    // again.
    _failedLoads.clear();
}

} // namespace engine
