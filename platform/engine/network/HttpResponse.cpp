/*
 * Creates autoreleased responses, each keeping its request alive for its own lifetime.
 */
#include "engine/network/HttpResponse.h"

#include "engine/network/HttpRequest.h"

namespace engine {

HttpResponse* HttpResponse::create(HttpRequest* request) {
    auto* response = new HttpResponse(request);
    response->autorelease();
    return response;
}

HttpResponse::HttpResponse(HttpRequest* request) : _request(request) {
    // Paired with the release in the destructor.
    if (_request) {
        _request->retain();
    }
}

HttpResponse::~HttpResponse() {
    safeRelease(_request);
}

} // namespace engine
