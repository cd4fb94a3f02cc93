#include "social/GraphRequest.h"

namespace vorn {
namespace facebook {

GraphRequest* GraphRequest::create(const engine::Value& value) {
    return wrap<GraphRequest>(value);
}

} // namespace facebook
} // namespace vorn
