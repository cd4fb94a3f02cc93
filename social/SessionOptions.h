#pragma once

#include <cstdint>

namespace vorn {
namespace facebook {

// How widely posts made through the session are shown, and how the login is
// carried out. The values belong to the platform layer, which gives them
// their meaning; the library passes them on unchanged.
enum DefaultAudience : int32_t {};
enum LoginBehavior : int32_t {};

} // namespace facebook
} // namespace vorn
