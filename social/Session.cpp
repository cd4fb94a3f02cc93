/*
 * Holds the sessions and passes traffic between them and the platform layer. Calls go out through
 * the plugged-in SessionPlatform and each session's SessionImpl; answers come back through
 * initActiveSession, which makes a new active session, and updateState, which changes an existing
 * one. setPlatform has to come before start, and before any session that should have an
 * implementation.
 */
#include "social/Session.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <utility>

namespace vorn {
namespace facebook {

namespace {

const char* const kTag = "Session";

// Built on first use, so setPlatform does not depend on the order in which static objects are
// initialized.
SessionPlatform& platform() {
    static SessionPlatform plugged;
    return plugged;
}

// Every session a start-up report made. Screens may still point to an
// earlier one, so none goes before the end of the process.
std::vector<std::unique_ptr<Session>>& sessions() {
    static std::vector<std::unique_ptr<Session>> all;
    return all;
}

} // namespace

Session* Session::_activeSession = nullptr;
bool Session::_starting = false;

void Session::setPlatform(SessionPlatform plugged) {
    platform() = std::move(plugged);
}

void Session::start() {
    if (!platform().start) {
        engine::log(kTag, "no platform session layer: the session cannot start");
        return;
    }
    // Remembered for a repeated start: if a first start still waits for its report and a second is
    // refused, the flag goes back to true.
    const bool wasStarting = _starting;
    // Set first: a platform may report before its start returns.
    _starting = true;
    if (!platform().start()) {
        engine::log(kTag, "the platform session layer could not be asked to start: there is no session");
        _starting = wasStarting;
    }
}

bool Session::isStarting() {
    return _starting;
}

// The new session starts without a status callback. One set on the earlier session is not carried
// over, and this report itself calls none.
void Session::initActiveSession(State state, const std::string& appId, const std::vector<std::string>& permissions) {
    engine::log(kTag, "=====Session::initActiveSession=====");
    _starting = false;
    sessions().push_back(std::make_unique<Session>());
    _activeSession = sessions().back().get();
    _activeSession->init(state, appId, permissions);
}

Session* Session::getActiveSession() {
    return _activeSession;
}

// The active pointer is cleared before the sessions are deleted, so getActiveSession never returns
// a deleted one. Other pointers to sessions dangle afterwards.
void Session::destroyAllSessions() {
    _activeSession = nullptr;
    _starting = false;
    sessions().clear();
}

Session::Session() {
    if (platform().createImpl) {
        _impl = platform().createImpl();
    }
}

Session::~Session() = default;

void Session::init(State state, const std::string& appId, const std::vector<std::string>& permissions) {
    _state = state;
    _appId = appId;
    _permissions = permissions;
}

void Session::setStatusCallback(const StatusCallback& callback) {
    _statusCallback = callback;
}

// Leaves _state as it is. Without an implementation the call does nothing, and the status callback
// is not called.
void Session::open(bool allowUI, const std::vector<std::string>& permissions, DefaultAudience defaultAudience,
                   LoginBehavior loginBehavior) {
    if (_impl) {
        _impl->open(allowUI, permissions, defaultAudience, loginBehavior);
    }
}

void Session::close() {
    if (_impl) {
        _impl->close();
    }
}

void Session::requestReadPermissions(const std::vector<std::string>& permissions) {
    if (_impl) {
        _impl->requestReadPermissions(permissions);
    }
}

void Session::requestPublishPermissions(const std::vector<std::string>& permissions) {
    if (_impl) {
        _impl->requestPublishPermissions(permissions);
    }
}

// State and permissions are stored before the callback runs, so it can already query the session
// for the new values.
void Session::updateState(State state, const std::vector<std::string>& permissions, SessionError* error) {
    _state = state;
    _permissions = permissions;
    if (_statusCallback) {
        // A copy, so that a callback that replaces itself is not destroyed while it runs.
        const StatusCallback callback = _statusCallback;
        callback(this, error);
    }
}

// Not the opposite of isClosed: for the states 0 to 3 both return false.
bool Session::isOpened() const {
    return _state == OPENED || _state == OPENED_TOKEN_UPDATED;
}

bool Session::isClosed() const {
    return _state == CLOSED_LOGIN_FAILED || _state == CLOSED;
}

// Searches the last reported list and ignores the state, so a closed session may still answer
// true.
bool Session::hasPermission(const std::string& permission) const {
    return std::find(_permissions.begin(), _permissions.end(), permission) != _permissions.end();
}

} // namespace facebook
} // namespace vorn
