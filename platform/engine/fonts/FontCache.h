#pragma once

#include "engine/base/Map.h"
#include "engine/fonts/BitmapFont.h"
#include "engine/fonts/TrueTypeMetrics.h"

#include <string>
#include <unordered_set>

namespace engine {

// The fonts labels are measured with, by file name: bitmap fonts ("ft_white.fnt")
// and TrueType metrics ("arial.ttf", or a system font's name). The loader
// adds them as it reads font files; tests add hand-made records. The cache
// holds one reference to each record; a label holds its own, so removing a
// font never invalidates a label showing it.
class FontCache {
public:
    static FontCache* getInstance();
    static void destroyInstance();

    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Stores the font under the name, replacing any font of that name;
    // a null font is refused with a log line.
    void addBitmapFont(const std::string& name, BitmapFont* font);
    // nullptr when no font has that name.
    BitmapFont* getBitmapFont(const std::string& name) const { return _bitmapFonts.find(name); }
    void removeBitmapFont(const std::string& name) { _bitmapFonts.erase(name); }

    // The font of that ".fnt" file: the cached one, or read now through
    // FileUtils, cached, and its page pictures loaded into the Director's
    // texture cache (a missing page is logged; the font still measures).
    // Not retained for the caller; nullptr when the file is missing or
    // unusable, logged on the first try only: a failed name is not read
    // again until removeAllFonts.
    BitmapFont* loadBitmapFont(const std::string& fntName);
    // The same for the metrics of a TrueType or OpenType font file.
    TrueTypeMetrics* loadTrueTypeMetrics(const std::string& fontFile);

    // Same contract as the bitmap fonts.
    void addTrueTypeMetrics(const std::string& name, TrueTypeMetrics* metrics);
    TrueTypeMetrics* getTrueTypeMetrics(const std::string& name) const { return _trueTypeMetrics.find(name); }
    void removeTrueTypeMetrics(const std::string& name) { _trueTypeMetrics.erase(name); }

    void removeAllFonts();

private:
    FontCache() = default;
    ~FontCache() = default;

    Map<std::string, BitmapFont*> _bitmapFonts;
    Map<std::string, TrueTypeMetrics*> _trueTypeMetrics;
    // Font files that did not load.
    std::unordered_set<std::string> _failedLoads;
};

} // namespace engine
