#pragma once

#include "social/Request.h"
#include "social/RequestImpl.h"
#include "social/android/PendingCallbacks.h"

#include <cstdint>
#include <string>

namespace vorn {
namespace jni {

// Graph requests through the Java class "com/vorn/facebook/Request": the
// request's callback waits under a request code until the Java side's
// nativeCallback brings that code back. Engine thread only.
class RequestAndroid : public facebook::RequestImpl {
public:
    void execute(facebook::Request* request) override;

    // The Java side's reply: the waiting callback, if any, gets the error and
    // the parsed result (a graph object wrapping the null value when the
    // text is not JSON), once.
    static void onRequestComplete(int64_t requestCode, int error, const std::string& unused,
                                  const std::string& result);

private:
    static PendingCallbacks<facebook::Request::Callback> _callbacks;
};

} // namespace jni
} // namespace vorn
