/*
 * Creates autoreleased requests and copies body bytes into them.
 */
#include "engine/network/HttpRequest.h"

namespace engine {

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    request->autorelease();
    return request;
}

void HttpRequest::setRequestData(const char* data, size_t size) {
    // Null empties the body, whatever `size` says.
    if (!data) {
        size = 0;
    }
    _requestData.assign(data, data + size);
}

} // namespace engine
