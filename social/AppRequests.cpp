/*
 * Keeps received app requests in a plist-backed store, one entry per request id. A fetch asks the
 * service, and a successful reply is stored before the callback and the event run, so both already
 * find the new requests through the getters. The getters build their objects from the store
 * without asking the service. An id becomes part of a store path, so it has to pass the id check
 * before a request is stored, looked up or removed by it.
 */
#include "social/AppRequests.h"

#include "social/FetchEvent.h"
#include "social/data/Data.h"
#include "social/utils/FileUtils.h"
#include "social/utils/GraphIds.h"
#include "social/utils/JsonUtils.h"

#include "engine/base/Log.h"

const char* const AppRequestsDataTypeKey = "_t";

namespace vorn {
namespace facebook {

const char* const FacebookRequestsDidFetchNotification = "FacebookRequestsDidFetchNotification";

namespace {

const char* const kTag = "AppRequests";
const char* const kRequestsKey = "__requests__";

std::string requestPath(const std::string& id) {
    return std::string(kRequestsKey) + "/" + id;
}

} // namespace

AppRequests* AppRequests::_instance = nullptr;

AppRequests* AppRequests::getInstance() {
    if (!_instance) {
        _instance = new AppRequests();
    }
    return _instance;
}

void AppRequests::destroyInstance() {
    AppRequests* store = _instance;
    // Cleared before the delete, so a fetch reply that arrives later finds no store and skips the
    // storing step.
    _instance = nullptr;
    delete store;
}

AppRequests::AppRequests()
    : _store(new data::Data(engine::ValueMap(), utils::FileUtils::getDocumentPath("apprequests.plist"))) {}

AppRequests::~AppRequests() {
    _store->release();
}

void AppRequests::fetchAppRequests(const Request::RequestListCallback& callback) {
    Request::requestForAppRequests([callback](int error, const engine::Vector<GraphRequest*>& requests) {
        // The store may have been destroyed while the request was out; the callback and the event
        // still follow, with the same error code.
        if (error == 0 && _instance) {
            _instance->didFetchAppRequests(requests);
        }
        if (callback) {
            callback(error, requests);
        }
        FetchEvent::dispatch(FacebookRequestsDidFetchNotification, error);
    })->execute();
}

void AppRequests::didFetchAppRequests(const engine::Vector<GraphRequest*>& requests) {
    for (GraphRequest* request : requests) {
        const std::string id = request->getId();
        if (!utils::GraphIds::isRequestId(id)) {
            engine::log(kTag, "a request whose id is not of the service's shape is not stored");
            continue;
        }
        const std::string text = request->getDataString();
        // An empty text skips the parsing and leaves "data" as it is.
        if (!text.empty()) {
            engine::Value data = utils::JsonUtils::parse(text);
            // A text such as {"_t":2} becomes a map; one such as [1,2] is valid JSON but no map,
            // so "data" is removed.
            if (data.getType() == engine::Value::Type::MAP) {
                request->set("data", data);
            } else {
                request->clear("data");
            }
        }
        _store->set(requestPath(id), request->getValue());
    }
    // One save covers the whole list, and an empty reply writes no file.
    if (!requests.empty()) {
        save();
    }
}

engine::Vector<GraphRequest*> AppRequests::getRequests() const {
    engine::Vector<GraphRequest*> requests;
    for (const auto& entry : _store->get(kRequestsKey).asValueMap()) {
        requests.pushBack(GraphRequest::create(entry.second));
    }
    return requests;
}

engine::Vector<GraphRequest*> AppRequests::getRequests(int type) const {
    engine::Vector<GraphRequest*> ofType;
    for (GraphRequest* request : getRequests()) {
        // Only a parsed map says a kind: a data text left unparsed says none.
        const engine::Value& data = request->get("data");
        if (data.getType() == engine::Value::Type::MAP &&
            request->getInt(std::string("data/") + AppRequestsDataTypeKey) == type) {
            ofType.pushBack(request);
        }
    }
    return ofType;
}

GraphRequest* AppRequests::getRequest(const std::string& id) const {
    if (!utils::GraphIds::isRequestId(id)) {
        return nullptr;
    }
    const engine::Value& stored = _store->get(requestPath(id));
    return stored.isNull() ? nullptr : GraphRequest::create(stored);
}

void AppRequests::clearRequest(const std::string& id) {
    // An id that fails the check removes nothing, but the store is still saved.
    if (utils::GraphIds::isRequestId(id)) {
        _store->clear(requestPath(id));
    }
    save();
}

void AppRequests::clearRequest(GraphRequest* request) {
    // Only the id counts: any object with the same id removes the stored entry. The pointer must
    // not be null.
    clearRequest(request->getId());
}

void AppRequests::purgeData() {
    _store->clear(kRequestsKey);
    save();
}

void AppRequests::save() {
    if (!_store->save()) {
        engine::log(kTag, "apprequests.plist could not be saved; the changes stay in memory");
    }
}

} // namespace facebook
} // namespace vorn
