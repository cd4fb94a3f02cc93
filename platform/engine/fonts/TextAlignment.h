#pragma once

namespace engine {

// Where each line sits across the label's width.
enum class TextHAlignment { LEFT, CENTER, RIGHT };
// Where the block of lines sits in a label taller than its text.
enum class TextVAlignment { TOP, CENTER, BOTTOM };

} // namespace engine
