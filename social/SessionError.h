#pragma once

#include <string>

namespace vorn {
namespace facebook {

// What went wrong in the platform's session, when a platform layer reports
// it along with a state; the library only passes it on to the status
// callback.
struct SessionError {
    int code = 0;
    std::string message;
};

} // namespace facebook
} // namespace vorn
