#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class HttpClient;
class HttpResponse;

// One HTTP request, filled by the caller and handed to HttpClient::send,
// which holds a reference until the response callback has run. The client
// copies what it needs when `send` is called: later changes do not affect a
// request already sent. Engine thread only.
class HttpRequest : public Ref {
public:
    enum class Type { GET, POST };
    // Called on the engine thread with the client and the response, which
    // stays valid for the call only (retain it to keep it).
    typedef std::function<void(HttpClient*, HttpResponse*)> ResponseCallback;

    // An autoreleased GET request with no URL.
    static HttpRequest* create();

    void setUrl(const std::string& url) { _url = url; }
    const std::string& getUrl() const { return _url; }

    void setRequestType(Type type) { _type = type; }
    Type getRequestType() const { return _type; }

    // Extra header lines, each "Name: value".
    void setHeaders(const std::vector<std::string>& headers) { _headers = headers; }
    const std::vector<std::string>& getHeaders() const { return _headers; }

    // The body of a POST, copied; ignored for GET.
    void setRequestData(const char* data, size_t size);
    const std::vector<char>& getRequestData() const { return _requestData; }

    // A text of the caller's, handed back unchanged with the response.
    void setTag(const std::string& tag) { _tag = tag; }
    const std::string& getTag() const { return _tag; }

    void setResponseCallback(ResponseCallback callback) { _callback = std::move(callback); }
    const ResponseCallback& getResponseCallback() const { return _callback; }

    // Not owned; the caller keeps it alive until the callback.
    void setUserData(void* userData) { _userData = userData; }
    void* getUserData() const { return _userData; }

protected:
    HttpRequest() = default;

private:
    std::string _url;
    Type _type = Type::GET;
    std::vector<std::string> _headers;
    std::vector<char> _requestData;
    std::string _tag;
    ResponseCallback _callback;
    void* _userData = nullptr;
};

} // namespace engine
