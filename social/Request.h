#pragma once

#include "social/GraphObject.h"
#include "social/GraphRequest.h"
#include "social/GraphScore.h"
#include "social/GraphUser.h"
#include "social/RequestImpl.h"

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/base/Vector.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vorn {
namespace facebook {

// One call of the social network's Graph service, carried out by the
// platform's executor (RequestImpl). An executed request keeps itself alive
// until its reply has been delivered, so callers create, execute and forget
// it. Engine thread only.
class Request : public engine::Ref {
public:
    enum Method : int32_t { GET = 0, POST = 1, DELETE = 2 };

    // The error of a request that never reached the platform: no executor is
    // plugged in, or its graph path was refused (see the canned requests).
    static constexpr int ERROR_NOT_SENT = -1;

    using Callback = std::function<void(int error, GraphObject* result)>;
    using UserCallback = std::function<void(int error, GraphUser* user)>;
    using UserListCallback = std::function<void(int error, const engine::Vector<GraphUser*>& users)>;
    using ScoreListCallback = std::function<void(int error, const engine::Vector<GraphScore*>& scores)>;
    using RequestListCallback = std::function<void(int error, const engine::Vector<GraphRequest*>& requests)>;
    using DoneCallback = std::function<void(int error, bool succeeded)>;

    // Plugs in the platform's executor for requests constructed from now on.
    static void setPlatform(RequestImplFactory createImpl);

    Request();
    explicit Request(const std::string& graphPath);
    Request(const std::string& graphPath, const engine::ValueMap& params, Method method, const Callback& callback);
    ~Request() override;

    // Autoreleased.
    static Request* create(const std::string& graphPath);
    static Request* create(const std::string& graphPath, const engine::ValueMap& params, Method method,
                           const Callback& callback);

    // Canned requests, autoreleased and not yet executed. Each hands its
    // callback the result converted to typed objects when the error is 0
    // (nullptr or an empty list otherwise); an empty callback is allowed.
    static Request* requestForMe(const UserCallback& callback);
    static Request* requestForFriends(const UserListCallback& callback);
    // The application's score table; the application id comes from the
    // active session, and without one (or with one that is not decimal) the
    // request fails with ERROR_NOT_SENT.
    static Request* requestForScores(const ScoreListCallback& callback);
    // The player's own score, read where it is posted: "me/scores".
    static Request* requestForMyScore(const ScoreListCallback& callback);
    static Request* requestForAppRequests(const RequestListCallback& callback);
    static Request* requestForPostScore(long score, const DoneCallback& callback);
    // Deletes the object (an app request) of that id; an id of any other
    // shape than the service's fails with ERROR_NOT_SENT, unsent.
    static Request* requestForDelete(const std::string& id, const DoneCallback& callback);

    // Sends the request. The caller need keep no reference: the request stays
    // in the in-flight list until its reply, which is delivered once; later
    // replies are ignored. An empty graph path or a missing executor fails
    // with ERROR_NOT_SENT on a later frame, never inside this call.
    void execute();

    // The requests waiting for their reply, each held once by the list.
    static const engine::Vector<Request*>& getRequestsInFlight();

    const std::string& getGraphPath() const { return _graphPath; }
    const engine::ValueMap& getParams() const { return _params; }
    Method getMethod() const { return _method; }
    const Callback& getCallback() const { return _callback; }
    void setGraphPath(const std::string& graphPath) { _graphPath = graphPath; }
    void setParams(const engine::ValueMap& params) { _params = params; }
    void setMethod(Method method) { _method = method; }
    void setCallback(const Callback& callback) { _callback = callback; }

private:
    static engine::Vector<Request*> _requests;

    std::string _graphPath;
    engine::ValueMap _params;
    Method _method = GET;
    Callback _callback;
    std::unique_ptr<RequestImpl> _impl;
};

} // namespace facebook
} // namespace vorn
