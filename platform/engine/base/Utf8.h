#pragma once

#include <cstddef>
#include <string>

namespace engine {

// The replacement character that stands for malformed input.
constexpr char32_t kReplacementCharacter = 0xFFFD;

bool isSurrogate(char32_t c);

// Decodes the code point starting at `pos` and moves `pos` past it. Malformed
// UTF-8 (a stray continuation byte, a truncated or overlong sequence, an
// encoded surrogate, a value above U+10FFFF) gives U+FFFD and consumes only
// its lead byte. `pos` must be below `text.size()`.
char32_t decodeUtf8(const std::string& text, size_t& pos);

// Every code point of the text, malformed sequences as U+FFFD.
std::u32string utf8ToUtf32(const std::string& text);

// Appends the UTF-8 encoding of a valid code point.
void appendUtf8(std::string& out, char32_t c);

} // namespace engine
