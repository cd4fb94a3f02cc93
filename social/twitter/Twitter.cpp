/*
 * Passes the text and callback straight to the Android bridge, adding no check or state.
 */
#include "social/twitter/Twitter.h"

#include "social/android/TwitterAndroid.h"

namespace vorn {
namespace twitter {

void Twitter::tweet(const std::string& text, const std::function<void(int result)>& callback) {
    jni::TwitterAndroid::tweet(text, callback);
}

} // namespace twitter
} // namespace vorn
