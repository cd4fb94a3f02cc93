#pragma once

#include <string>

namespace engine {

// Java strings are UTF-16; the engine's are UTF-8. These conversions are
// exact for every code point (the JVM's "modified UTF-8" is not: it splits
// characters outside the basic plane and rewrites NUL), so text such as
// player names survives a round trip through Java unchanged.

// Malformed UTF-8 (a stray continuation byte, a truncated or overlong
// sequence, an encoded surrogate, a value above U+10FFFF) becomes U+FFFD.
std::u16string utf8ToUtf16(const std::string& text);

// A lone surrogate becomes U+FFFD.
std::string utf16ToUtf8(const std::u16string& text);

} // namespace engine
