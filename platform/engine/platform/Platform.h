#pragma once

namespace engine {

// The device family the game runs on; its layouts and store texts differ.
enum class Platform {
    ANDROID,
    IPHONE,
    IPAD,
};

} // namespace engine
