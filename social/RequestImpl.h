#pragma once

#include <functional>
#include <memory>

namespace vorn {
namespace facebook {

class Request;

// The platform's executor of Graph requests, one per request, owned by it.
//
// execute reads the request's graph path, params and method at the time of
// the call, performs the call, and later delivers exactly one reply, on the
// engine thread, by calling a copy of the request's callback taken during
// execute: the error (0 for success) and a GraphObject wrapping the parsed
// JSON result. The request may be freed once the reply is delivered.
class RequestImpl {
public:
    virtual ~RequestImpl() = default;
    virtual void execute(Request* request) = 0;
};

// Makes the executor of a request being constructed (Request::setPlatform).
using RequestImplFactory = std::function<std::unique_ptr<RequestImpl>()>;

} // namespace facebook
} // namespace vorn
