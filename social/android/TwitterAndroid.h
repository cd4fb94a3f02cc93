#pragma once

#include <functional>
#include <string>

namespace vorn {
namespace jni {

// Tweets through the Java class "com/vorn/twitter/Twitter". One tweet waits
// at a time: a second one takes over the pending callback, and the first
// caller is never called. A tweet that cannot reach the Java side answers on
// its own, on a later frame, and takes over nothing. Engine thread only.
class TwitterAndroid {
public:
    using Callback = std::function<void(int result)>;

    // The result of a tweet that never reached the Java side; it arrives on
    // a later frame.
    static constexpr int ERROR_NOT_SENT = -1;

    TwitterAndroid() = delete;

    static void tweet(const std::string& text, const Callback& callback);
    // The Java side's answer: calls the waiting callback, if any, once.
    static void onComplete(int result);

private:
    static Callback _currentCallback;
};

} // namespace jni
} // namespace vorn
