#pragma once

#include "social/SessionImpl.h"

#include <functional>
#include <memory>

namespace vorn {
namespace facebook {

// What a platform layer plugs into the session (Session::setPlatform). With
// nothing plugged in, starting does nothing, sessions have no implementation
// and no session ever opens.
struct SessionPlatform {
    // Asks the platform to start its session; the platform answers with its
    // start-up report, Session::initActiveSession. False when the platform
    // could not be asked, so that no report will come.
    std::function<bool()> start;
    // The implementation of a session being constructed; the session owns it.
    std::function<std::unique_ptr<SessionImpl>()> createImpl;
};

} // namespace facebook
} // namespace vorn
