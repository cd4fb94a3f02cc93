/*
 * Converts text between UTF-8 bytes and code points. Decoding takes the sequence length from the
 * lead byte, gathers six bits from each continuation byte and then checks the result. Malformed
 * input yields U+FFFD with the position just past the lead byte, so decoding resumes at the next
 * byte and always advances.
 */
#include "engine/base/Utf8.h"

namespace engine {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

} // namespace

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

char32_t decodeUtf8(const std::string& text, size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) {
        return lead;
    }
    size_t length;
    char32_t c;
    // The smallest value that needs this length; anything below it is overlong. The bytes C0 80
    // give 0, below 0x80, and are refused.
    char32_t smallest;
    if ((lead & 0xE0) == 0xC0) {
        length = 1, c = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2, c = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3, c = lead & 0x07, smallest = 0x10000;
    } else {
        return kReplacementCharacter;
    }
    if (pos + length > text.size()) {
        return kReplacementCharacter;
    }
    for (size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!isContinuation(byte)) {
            return kReplacementCharacter;
        }
        // For E2 82 AC the lead gives 2, and the two steps make it 0x82 and then 0x20AC.
        c = (c << 6) | (byte & 0x3F);
    }
    if (c < smallest || c > 0x10FFFF || isSurrogate(c)) {
        return kReplacementCharacter;
    }
    pos += length;
    return c;
}

std::u32string utf8ToUtf32(const std::string& text) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is always enough room.
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        out += decodeUtf8(text, pos);
    }
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // 0x20AC splits into 2, 2 and 0x2C, giving the bytes E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace engine
