#pragma once

#include "social/GraphRequest.h"
#include "social/Request.h"

#include "engine/base/Vector.h"

#include <string>

// The key of an app request's data map that says what kind of request it
// is (a gift kind, an invitation); the game gives the kinds their meaning.
extern const char* const AppRequestsDataTypeKey;

namespace vorn {
namespace data {
class Data;
}

namespace facebook {

// Its user data carries the fetch's error code (FetchEvent::errorCode).
extern const char* const FacebookRequestsDidFetchNotification;

// The app requests the player has received, fetched from the service and
// kept in "apprequests.plist" in the writable folder until the game has
// acted on them. Each request's data text is kept parsed, as a map. Nothing
// here deletes a request on the service (see Request::requestForDelete).
// Engine thread only.
class AppRequests {
public:
    static AppRequests* getInstance();
    static void destroyInstance();

    AppRequests(const AppRequests&) = delete;
    AppRequests& operator=(const AppRequests&) = delete;
    virtual ~AppRequests();

    // Every call sends a request; the reply is stored, handed to the
    // callback and announced.
    void fetchAppRequests(const Request::RequestListCallback& callback);
    // Stores the requests, replacing those of the same id; the others stay.
    // Changes the fetched objects: their "data" becomes the parsed map, or
    // goes when it is not a JSON object.
    void didFetchAppRequests(const engine::Vector<GraphRequest*>& requests);

    // New objects built from the store.
    engine::Vector<GraphRequest*> getRequests() const;
    // Those whose data map holds `type` under AppRequestsDataTypeKey (a data
    // map without the key is of kind 0); a request without a data map is of
    // no kind.
    engine::Vector<GraphRequest*> getRequests(int type) const;
    // Autoreleased; nullptr when not stored.
    GraphRequest* getRequest(const std::string& id) const;

    // Each removes and saves.
    void clearRequest(const std::string& id);
    void clearRequest(GraphRequest* request);
    void purgeData();

private:
    AppRequests();
    void save();

    static AppRequests* _instance;

    data::Data* _store = nullptr;
};

} // namespace facebook
} // namespace vorn
