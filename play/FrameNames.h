#pragma once

#include <string>

namespace slots_kelvo {

// The name of frame `number` of a frame animation: `pattern` with its one
// decimal field ("%d", or zero-padded as in "coin_000%02d.png") filled in.
// Empty for a pattern with no such field or any other "%" in it, so a bad
// pattern names no frame.
std::string frameName(const std::string& pattern, int number);

} // namespace slots_kelvo
