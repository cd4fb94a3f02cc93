#pragma once

namespace engine {

// How the design resolution maps onto the window's frame.
enum class ResolutionPolicy {
    // Both axes stretched independently; the design fills the frame.
    EXACT_FIT,
    // One scale, the larger: the frame is filled and the design is cropped.
    NO_BORDER,
    // One scale, the smaller: the whole design shows, with bars beside it.
    SHOW_ALL,
    // The design height fills the frame; the width follows the frame's aspect ratio.
    FIXED_HEIGHT,
    // The design width fills the frame; the height follows the frame's aspect ratio.
    FIXED_WIDTH,
};

} // namespace engine
