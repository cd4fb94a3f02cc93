/*
 * Pins down the conversions between UTF-8 and UTF-16. Well-formed text must survive both
 * directions unchanged, while malformed input is replaced by U+FFFD and the valid text around it
 * is kept.
 */
#include "engine/jni/Utf16Conversion.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

struct WellFormed {
    std::string utf8;
    std::u16string utf16;
};

TEST(JniUtf16Conversion, well_formed_text_converts_exactly_both_ways) {
    const WellFormed cases[] = {
        {"", u""},
        {"plain", u"plain"},
        {"h\xC3\xA9llo \xE2\x9C\x93", u"h\u00E9llo \u2713"},
        {"a\0b"s, u"a\0b"s},                                  // NUL stays one unit
        {"\xF0\x9F\x8E\xB0", u"\xD83C\xDFB0"},                // outside the basic plane: a pair
        {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},                // the last code point
        {"\xEF\xBF\xBF", u"\xFFFF"},
    };
    for (const WellFormed& c : cases) {
        EXPECT_EQ(engine::utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(engine::utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(JniUtf16Conversion, malformed_utf8_becomes_replacement_characters) {
    // The number of replacements matters too: there is one for each bad byte, not one for each
    // broken sequence, so E2 9C before "x" gives two. The literal "\xFF" "b" is split because the
    // hex escape would otherwise take in the b.
    const std::pair<std::string, std::u16string> cases[] = {
        {"\x80", u"\uFFFD"},                         // stray continuation byte
        {"a\xC3", u"a\uFFFD"},                       // truncated at the end
        {"\xE2\x9Cx", u"\uFFFD\uFFFDx"},             // truncated before a new character
        {"\xC0\xAF", u"\uFFFD\uFFFD"},               // overlong "/"
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},     // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
        {"\xFF" "b", u"\uFFFDb"},
    };
    for (const auto& [utf8, utf16] : cases) {
        // PrintToString keeps the malformed bytes readable in a failure message.
        EXPECT_EQ(engine::utf8ToUtf16(utf8), utf16) << testing::PrintToString(utf8);
    }
}

TEST(JniUtf16Conversion, lone_surrogates_become_replacement_characters) {
    // In D83C D83C DFB0 the first high surrogate has no partner and is replaced alone; the second
    // still pairs with DFB0 and gives the four bytes of U+1F3B0.
    const std::pair<std::u16string, std::string> cases[] = {
        {u"\xD83C"s, "\xEF\xBF\xBD"},
        {u"\xDFB0x"s, "\xEF\xBF\xBDx"},
        {u"\xD83C\xD83C\xDFB0"s, "\xEF\xBF\xBD\xF0\x9F\x8E\xB0"},
    };
    for (const auto& [utf16, utf8] : cases) {
        EXPECT_EQ(engine::utf16ToUtf8(utf16), utf8);
    }
}

} // namespace
