#pragma once

namespace vorn {
namespace facebook {
class Session;
} // namespace facebook
} // namespace vorn

namespace slots_kelvo {

// The active social session when it is open, else null.
vorn::facebook::Session* openSocialSession();

} // namespace slots_kelvo
