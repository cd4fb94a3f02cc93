/*
 * Turns a font description into a BitmapFont in two passes. The first splits each row into a tag
 * and its values; the second fills the font from the page, char and kerning rows. The "common" row
 * is looked up in between, because its page count limits the page numbers the other rows may use,
 * wherever it stands in the text. Bad rows are counted and skipped, but a missing page picture
 * fails the whole font.
 */
#include "engine/fonts/BitmapFontReader.h"

#include "engine/base/Log.h"
#include "engine/fonts/BitmapFont.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <unordered_map>

namespace engine {

namespace {

// One line: its tag and its key=value pairs, quotes removed.
struct Line {
    std::string tag;
    std::unordered_map<std::string, std::string> values;

    // Succeeds only when the whole value is a finite number: for "12px" parsing stops at the "p",
    // so the end test fails. `out` may have been overwritten even when this returns false.
    bool number(const char* key, double& out) const {
        auto found = values.find(key);
        if (found == values.end() || found->second.empty()) {
            return false;
        }
        char* end = nullptr;
        out = std::strtod(found->second.c_str(), &end);
        return *end == '\0' && std::isfinite(out);
    }
};

// For `page id=0 file="my font.png"` the tag is "page", id is "0" and file is "my font.png":
// quotes let a value contain spaces. A key given twice keeps its last value.
Line parseLine(const std::string& text) {
    Line line;
    size_t i = 0;
    auto skipSpaces = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) {
            ++i;
        }
    };
    skipSpaces();
    while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
        line.tag += text[i++];
    }
    while (true) {
        skipSpaces();
        const size_t equals = text.find('=', i);
        // Ends the row when the text runs out or no "=" is left, so trailing words without a value
        // are dropped.
        if (i >= text.size() || equals == std::string::npos) {
            return line;
        }
        const std::string key = text.substr(i, equals - i);
        i = equals + 1;
        std::string value;
        if (i < text.size() && text[i] == '"') {
            const size_t close = text.find('"', i + 1);
            const size_t stop = close == std::string::npos ? text.size() : close;
            value = text.substr(i + 1, stop - i - 1);
            // Without a closing quote the value takes the rest of the row and `i` lands one past
            // the end, which the checks at the top of the loop treat as finished.
            i = stop + 1;
        } else {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
                value += text[i++];
            }
        }
        line.values[key] = value;
    }
}

// Code points past Unicode's range, or counts past this, are damage.
constexpr double kMaxCodePoint = 0x10FFFF;
constexpr double kMaxPages = 64;

// Writes `codePoint` and `glyph` only after every check has passed, so a rejected row leaves both
// as they were.
bool readGlyph(const Line& line, double pageCount, char32_t& codePoint, BitmapFont::Glyph& glyph) {
    double id, x, y, width, height, xOffset, yOffset, xAdvance, page = 0;
    if (!line.number("id", id) || !line.number("x", x) || !line.number("y", y) || !line.number("width", width) ||
        !line.number("height", height) || !line.number("xoffset", xOffset) || !line.number("yoffset", yOffset) ||
        !line.number("xadvance", xAdvance)) {
        return false;
    }
    // The page may be left out and is then 0, but one that is present and unreadable rejects the
    // glyph.
    if (line.values.count("page") && !line.number("page", page)) {
        return false;
    }
    // With a page count of 2, pages 0 and 1 pass and 2 is refused. Offsets and advance may be
    // negative.
    if (id < 0 || id > kMaxCodePoint || width < 0 || height < 0 || page < 0 || page >= pageCount) {
        return false;
    }
    // Converted after the range check, since casting a double that does not fit the integer type
    // is undefined.
    codePoint = static_cast<char32_t>(id);
    glyph.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                      static_cast<float>(height));
    glyph.xOffset = static_cast<float>(xOffset);
    glyph.yOffset = static_cast<float>(yOffset);
    glyph.xAdvance = static_cast<float>(xAdvance);
    glyph.page = static_cast<int>(page);
    return true;
}

} // namespace

BitmapFont* readBitmapFont(const std::string& text, const std::string& fntName) {
    std::vector<Line> lines;
    std::istringstream stream(text);
    for (std::string row; std::getline(stream, row);) {
        lines.push_back(parseLine(row));
    }
    // Points into `lines`, which must not grow from here on. The first "common" row wins.
    const Line* common = nullptr;
    for (const auto& line : lines) {
        if (line.tag == "common") {
            common = &line;
            break;
        }
    }
    // A description that gives no page count is taken to have one page.
    double lineHeight = 0, base = 0, pageCount = 1;
    if (!common || !common->number("lineHeight", lineHeight) || !common->number("base", base)) {
        log("fonts", "bitmap font '%s' has no \"common\" line with lineHeight and base", fntName.c_str());
        return nullptr;
    }
    if (common->values.count("pages") && (!common->number("pages", pageCount) || pageCount < 1 ||
                                          pageCount > kMaxPages)) {
        log("fonts", "bitmap font '%s' gives an unusable page count", fntName.c_str());
        return nullptr;
    }
    BitmapFont* font = BitmapFont::create(static_cast<float>(lineHeight), static_cast<float>(base));
    // No log here, as create has already reported the bad line height.
    if (!font) {
        return nullptr;
    }

    const size_t slash = fntName.find_last_of('/');
    // "fonts/title.fnt" gives "fonts/", and a name without a slash gives no prefix.
    const std::string folder = slash == std::string::npos ? "" : fntName.substr(0, slash + 1);
    // Ordered by id, so pages listed as 1 then 0 are still added as 0, 1. Each glyph's page is an
    // index into that order.
    std::map<int, std::string> pages;
    int badLines = 0;
    for (const auto& line : lines) {
        if (line.tag == "page") {
            double id = 0;
            auto file = line.values.find("file");
            if (!line.number("id", id) || id < 0 || id >= pageCount || file == line.values.end() ||
                file->second.empty()) {
                ++badLines;
            } else {
                pages[static_cast<int>(id)] = folder + file->second;
            }
        } else if (line.tag == "char") {
            char32_t codePoint = 0;
            BitmapFont::Glyph glyph;
            if (readGlyph(line, pageCount, codePoint, glyph)) {
                font->setGlyph(codePoint, glyph);
            } else {
                ++badLines;
            }
        } else if (line.tag == "kerning") {
            double first, second, amount;
            if (line.number("first", first) && line.number("second", second) && line.number("amount", amount) &&
                first >= 0 && first <= kMaxCodePoint && second >= 0 && second <= kMaxCodePoint) {
                font->setKerning(static_cast<char32_t>(first), static_cast<char32_t>(second),
                                 static_cast<float>(amount));
            } else {
                ++badLines;
            }
        }
    }
    // The ids are distinct and below the page count, so a matching size means none is missing. Two
    // rows that both claim id 0 of 2 pages leave a size of 1 and the font is refused. It is
    // already autoreleased, so returning needs no release.
    if (pages.size() != static_cast<size_t>(pageCount)) {
        log("fonts", "bitmap font '%s' names %zu of its %d page pictures", fntName.c_str(), pages.size(),
            static_cast<int>(pageCount));
        return nullptr;
    }
    for (const auto& page : pages) {
        font->addPage(page.second);
    }
    if (badLines > 0) {
        log("fonts", "bitmap font '%s': %d unreadable page, char or kerning lines left out", fntName.c_str(), badLines);
    }
    return font;
}

} // namespace engine
