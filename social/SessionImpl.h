#pragma once

#include "social/SessionOptions.h"

#include <string>
#include <vector>

namespace vorn {
namespace facebook {

// The platform's session layer behind one Session: carries its requests to
// the platform, whose answers come back later as state reports
// (Session::updateState). Owned by its session.
class SessionImpl {
public:
    virtual ~SessionImpl() = default;

    virtual void open(bool allowUI, const std::vector<std::string>& permissions, DefaultAudience defaultAudience,
                      LoginBehavior loginBehavior) = 0;
    virtual void close() = 0;
    virtual void requestReadPermissions(const std::vector<std::string>& permissions) = 0;
    virtual void requestPublishPermissions(const std::vector<std::string>& permissions) = 0;
};

} // namespace facebook
} // namespace vorn
