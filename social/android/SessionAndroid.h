#pragma once

#include "social/SessionImpl.h"

#include <string>
#include <vector>

namespace vorn {
namespace jni {

// The session's platform layer: each request goes to a static method of the
// Java class "com/vorn/facebook/Session", whose answers come back as the
// natives nativeInit and nativeUpdateState. Engine thread only.
class SessionAndroid : public facebook::SessionImpl {
public:
    void open(bool allowUI, const std::vector<std::string>& permissions, facebook::DefaultAudience defaultAudience,
              facebook::LoginBehavior loginBehavior) override;
    void close() override;
    void requestReadPermissions(const std::vector<std::string>& permissions) override;
    void requestPublishPermissions(const std::vector<std::string>& permissions) override;

    // Asks the Java session to start; it answers with nativeInit. False when
    // the call could not be made (no Java VM, no such class), so no answer
    // will come. The methods are looked up at every call, since this runs
    // before the bridge's cache exists.
    static bool start();
};

} // namespace jni
} // namespace vorn
