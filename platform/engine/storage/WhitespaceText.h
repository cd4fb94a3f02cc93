#pragma once

#include <cstddef>
#include <string>

namespace engine {

// The XML document with the content of every element that holds only
// whitespace (`<string> </string>`, `<key>\n</key>`) written as character
// references, so a parser that drops whitespace-only text keeps it. Line
// ends in that content become "\n", as XML reads them. Comments, CDATA
// sections, declarations and tags are copied as they stand; a document
// that breaks off is copied to its end, for the parser to refuse.
std::string protectWhitespaceOnlyText(const char* data, size_t size);

} // namespace engine
