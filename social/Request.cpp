/*
 * Builds calls to the Graph service, hands them to a pluggable executor and turns replies into
 * typed objects. The canned requests choose path, parameters and method, and put the caller's
 * typed callback inside a converter. execute wraps that again through InFlight, so a reply passes
 * the once-only check, then the converter, then the caller. A refused id is not reported where it
 * is found: it leaves the path empty, which execute turns into ERROR_NOT_SENT.
 */
#include "social/Request.h"

#include "social/InFlight.h"
#include "social/Session.h"
#include "social/utils/GraphIds.h"
#include "social/utils/LaterFrame.h"
#include "social/utils/StringUtils.h"

#include "engine/base/Log.h"

#include <utility>

namespace vorn {
namespace facebook {

namespace {

const char* const kTag = "Request";

RequestImplFactory& platform() {
    static RequestImplFactory createImpl;
    return createImpl;
}

// The "data" list of a reply as typed objects; empty unless the error is 0.
template <class T>
Request::Callback listConverter(const std::function<void(int, const engine::Vector<T*>&)>& callback) {
    // An empty callback stays empty instead of becoming a converter that would call it; the reply
    // wrapper skips an empty one.
    if (!callback) {
        return nullptr;
    }
    return [callback](int error, GraphObject* result) {
        engine::Vector<T*> list;
        if (error == 0 && result) {
            // The list holds the only reference to its elements, so a callback must retain those
            // it wants to keep.
            list = result->getPropertyAsList<T>("data");
        }
        callback(error, list);
    };
}

Request::Callback doneConverter(const Request::DoneCallback& callback) {
    if (!callback) {
        return nullptr;
    }
    // Success is judged by the error code alone; the reply's content is not looked at.
    return [callback](int error, GraphObject*) { callback(error, error == 0); };
}

std::string scoresPath() {
    Session* session = Session::getActiveSession();
    if (!session) {
        engine::log(kTag, "no active session: the score table cannot be asked for");
        return std::string();
    }
    if (!utils::GraphIds::isUserId(session->getAppId())) {
        engine::log(kTag, "the application id is not decimal: the score table cannot be asked for");
        return std::string();
    }
    return session->getAppId() + "/scores";
}

} // namespace

// Must outlive the requests, because their reply wrappers capture this list by reference.
engine::Vector<Request*> Request::_requests;

void Request::setPlatform(RequestImplFactory createImpl) {
    platform() = std::move(createImpl);
}

Request::Request() {
    // The executor is fixed here, so a request made before setPlatform stays without one.
    if (platform()) {
        _impl = platform()();
    }
}

Request::Request(const std::string& graphPath) : Request() {
    _graphPath = graphPath;
}

Request::Request(const std::string& graphPath, const engine::ValueMap& params, Method method,
                 const Callback& callback)
    : Request() {
    _graphPath = graphPath;
    _params = params;
    _method = method;
    _callback = callback;
}

Request::~Request() = default;

Request* Request::create(const std::string& graphPath) {
    auto* request = new Request(graphPath);
    request->autorelease();
    return request;
}

Request* Request::create(const std::string& graphPath, const engine::ValueMap& params, Method method,
                         const Callback& callback) {
    auto* request = new Request(graphPath, params, method, callback);
    request->autorelease();
    return request;
}

Request* Request::requestForMe(const UserCallback& callback) {
    Callback converter;
    if (callback) {
        converter = [callback](int error, GraphObject* result) {
            GraphUser* user = nullptr;
            if (error == 0 && result) {
                // The user is autoreleased, so the callback must retain it to keep it past the
                // frame.
                user = GraphObject::castTo<GraphObject, GraphUser>(result);
            }
            callback(error, user);
        };
    }
    return create("me", {}, GET, converter);
}

Request* Request::requestForFriends(const UserListCallback& callback) {
    return create("me/friends", {{"fields", engine::Value("id,name,installed,first_name,last_name")}}, GET,
                  listConverter(callback));
}

Request* Request::requestForScores(const ScoreListCallback& callback) {
    // The path is worked out when the request is created, so a session opened between here and
    // execute does not help.
    return create(scoresPath(), {}, GET, listConverter(callback));
}

Request* Request::requestForMyScore(const ScoreListCallback& callback) {
    return create("me/scores", {}, GET, listConverter(callback));
}

Request* Request::requestForAppRequests(const RequestListCallback& callback) {
    return create("me/apprequests", {{"fields", engine::Value("action_type,application,from,to,message,data")}},
                  GET, listConverter(callback));
}

Request* Request::requestForPostScore(long score, const DoneCallback& callback) {
    return create("me/scores", {{"score", engine::Value(utils::StringUtils::toString(score))}}, POST,
                  doneConverter(callback));
}

Request* Request::requestForDelete(const std::string& id, const DoneCallback& callback) {
    const bool valid = utils::GraphIds::isRequestId(id);
    if (!valid) {
        engine::log(kTag, "refused to delete an object whose id is not of the service's shape");
    }
    return create(valid ? id : std::string(), {}, DELETE, doneConverter(callback));
}

void Request::execute() {
    // Done before the checks, so that an unsent request is also held until its reply and then
    // released. Set the callback before execute: a later setCallback would replace the wrapper
    // that takes the request off the list.
    _callback = InFlight::keepUntilReply(this, _requests, _callback);
    if (_graphPath.empty() || !_impl) {
        engine::log(kTag, _impl ? "a request without a graph path is not sent"
                                : "no platform executor: the request is not sent");
        // Passes a non-null object wrapping a null value, so a plain callback gets an object here
        // too; the converters drop it because the error is -1, not 0.
        utils::LaterFrame::run(
            [reply = _callback] { reply(ERROR_NOT_SENT, GraphObject::create(engine::Value())); });
        return;
    }
    _impl->execute(this);
}

const engine::Vector<Request*>& Request::getRequestsInFlight() {
    return _requests;
}

} // namespace facebook
} // namespace vorn
