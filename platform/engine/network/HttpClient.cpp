/*
 * Carries requests from the engine thread to the worker and their results back. HttpClient copies
 * a request and the current settings into a job; Transfers keeps the request under the job's id
 * and starts the worker. The completion posts the result to the engine-thread queue, where
 * complete() finds the request by id, builds the response and runs the callback.
 */
#include "engine/network/HttpClient.h"

#include "engine/base/Log.h"
#include "engine/network/CurlTransferWorker.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"

#include <unordered_map>

namespace engine {

namespace {
HttpClient* s_client = nullptr;
}

// The engine-thread side of the transfers: the requests waiting for their
// callback, by transfer id, and the way back from the worker thread.
class HttpClient::Transfers {
public:
    // The completion can run on the worker thread, so it only posts. It shares ownership of the
    // queue but holds _alive weakly, so a late result does not depend on this object.
    Transfers(HttpClient* client, std::shared_ptr<EngineThreadQueue> engineThread)
        : _client(client),
          _alive(std::make_shared<Transfers*>(this)),
          _worker([engineThread, alive = std::weak_ptr<Transfers*>(_alive)](TransferResult result) {
              // A result that arrives after the client or the engine is gone is dropped unseen.
              engineThread->post([alive, result = std::move(result)]() mutable {
                  if (auto transfers = alive.lock()) {
                      (*transfers)->complete(std::move(result));
                  }
              });
          }) {}

    // The worker thread never touches the requests, so they can go before
    // _worker joins it.
    ~Transfers() {
        for (auto& waiting : _waiting) {
            waiting.second->release();
        }
    }

    void send(HttpRequest* request, TransferJob job) {
        // Ids start at 1. The request is entered in the map before the job starts, so complete()
        // can find it.
        job.id = ++_lastId;
        request->retain();
        _waiting.emplace(job.id, request);
        _worker.start(std::move(job));
    }

private:
    void complete(TransferResult result) {
        auto found = _waiting.find(result.id);
        if (found == _waiting.end()) {
            return;
        }
        HttpRequest* request = found->second;
        // Erased before the callback: if that destroys the client, ~Transfers must not release
        // this request a second time.
        _waiting.erase(found);
        if (!result.succeed) {
            log("HttpClient", "%s: %s", request->getUrl().c_str(), result.error.c_str());
        }
        // The response takes its own reference, so one that is retained keeps the request past the
        // release below.
        HttpResponse* response = HttpResponse::create(request);
        response->setSucceed(result.succeed);
        response->setResponseCode(result.responseCode);
        response->setResponseData(std::move(result.body));
        response->setErrorBuffer(result.error);
        // A copy: the callback may replace itself, or destroy the client.
        HttpRequest::ResponseCallback callback = request->getResponseCallback();
        if (callback) {
            callback(_client, response);
        }
        // Uses only the local pointer, since the callback may have deleted this object.
        request->release();
    }

    HttpClient* _client;
    // Shares ownership of a pointer to this object, not of the object; it expires when this object
    // is destroyed.
    std::shared_ptr<Transfers*> _alive;
    std::unordered_map<uint64_t, HttpRequest*> _waiting;
    uint64_t _lastId = 0;
    // Declared last, so it is built after the _alive that its completion captures and destroyed
    // first, joining the thread while the other members still exist.
    CurlTransferWorker _worker;
};

HttpClient* HttpClient::getInstance() {
    if (!s_client) {
        s_client = new HttpClient();
    }
    return s_client;
}

void HttpClient::destroyInstance() {
    delete s_client;
    s_client = nullptr;
}

HttpClient::HttpClient()
    : _transfers(std::make_unique<Transfers>(this, Director::getInstance()->getScheduler()->getEngineThreadQueue())) {}

HttpClient::~HttpClient() = default;

void HttpClient::send(HttpRequest* request) {
    if (!request) {
        log("HttpClient", "send: no request");
        return;
    }
    // The job holds copies, since the worker reads it while the engine thread may change the
    // request or the settings.
    TransferJob job;
    job.url = request->getUrl();
    job.post = request->getRequestType() == HttpRequest::Type::POST;
    job.headers = request->getHeaders();
    job.body = request->getRequestData();
    job.connectTimeout = _connectTimeout;
    job.readTimeout = _readTimeout;
    job.maxResponseSize = _maxResponseSize;
    _transfers->send(request, std::move(job));
}

void HttpClient::setTimeoutForConnect(double seconds) {
    // Written as a negation so that NaN is refused too; the old value stays.
    if (!(seconds > 0)) {
        log("HttpClient", "connect time-out must be positive, not %g", seconds);
        return;
    }
    _connectTimeout = seconds;
}

void HttpClient::setTimeoutForRead(double seconds) {
    if (!(seconds > 0)) {
        log("HttpClient", "read time-out must be positive, not %g", seconds);
        return;
    }
    _readTimeout = seconds;
}

void HttpClient::setMaxResponseSize(size_t bytes) {
    // With a cap of 0, onBodyBytes would abort at the first byte of a body.
    if (bytes == 0) {
        log("HttpClient", "the response size cap must be at least 1 byte");
        return;
    }
    _maxResponseSize = bytes;
}

} // namespace engine
