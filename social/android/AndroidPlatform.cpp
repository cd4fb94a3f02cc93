#include "social/android/AndroidPlatform.h"

#include "social/Request.h"
#include "social/Session.h"
#include "social/android/RequestAndroid.h"
#include "social/android/SessionAndroid.h"

#include <memory>

namespace vorn {
namespace jni {

void installAndroidPlatform() {
    facebook::Session::setPlatform(
        {&SessionAndroid::start, [] { return std::unique_ptr<facebook::SessionImpl>(new SessionAndroid()); }});
    facebook::Request::setPlatform([] { return std::unique_ptr<facebook::RequestImpl>(new RequestAndroid()); });
}

} // namespace jni
} // namespace vorn
