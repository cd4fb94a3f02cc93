#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <vector>

namespace engine {

class HttpRequest;

// What came back for one request: made by HttpClient on the engine thread
// and handed to the request's callback. Holds one reference to its request.
class HttpResponse : public Ref {
public:
    // An autoreleased response of `request` (retained), not succeeded yet.
    static HttpResponse* create(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return _request; }

    // True when the transfer completed and the status is 2xx.
    bool isSucceed() const { return _succeed; }
    void setSucceed(bool succeed) { _succeed = succeed; }

    // The HTTP status of the last response received (after redirects), or 0
    // when none arrived (no connection, time-out before any answer).
    long getResponseCode() const { return _responseCode; }
    void setResponseCode(long code) { _responseCode = code; }

    // The body, byte for byte, whatever the status; empty when the transfer
    // did not complete.
    const std::vector<char>& getResponseData() const { return _responseData; }
    void setResponseData(std::vector<char> data) { _responseData = std::move(data); }

    // Why the request did not succeed, for a person to read; empty on success.
    const std::string& getErrorBuffer() const { return _errorBuffer; }
    void setErrorBuffer(const std::string& error) { _errorBuffer = error; }

protected:
    explicit HttpResponse(HttpRequest* request);

private:
    HttpRequest* _request;
    bool _succeed = false;
    long _responseCode = 0;
    std::vector<char> _responseData;
    std::string _errorBuffer;
};

} // namespace engine
