#pragma once

#include <string>

namespace engine {

// The TrueType font file that stands in wherever a label's own font is
// missing, unreadable or only a system font's name: such labels are
// measured with its metrics (TrueTypeMetrics::getFallback) and the
// renderer draws their letters with it, so both agree on every advance.
const std::string& fallbackFontFile();

} // namespace engine
