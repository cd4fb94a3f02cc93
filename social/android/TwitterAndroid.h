#pragma once

#include <functional>
#include <string>

namespace vorn {
namespace jni {

// Tweets through the Java class "com/vorn/twitter/Twitter". One tweet waits
// at a time: a second one takes over the pending callback, and the first
// caller is never called. Engine thread only.
class TwitterAndroid {
public:
    using Callback = std::function<void(int result)>;

    TwitterAndroid() = delete;

    static void tweet(const std::string& text, const Callback& callback);
    // The Java side's answer: calls the waiting callback, if any, once.
    static void onComplete(int result);

private:
    static Callback _currentCallback;
};

} // namespace jni
} // namespace vorn
