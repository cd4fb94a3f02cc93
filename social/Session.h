#pragma once

#include "social/SessionError.h"
#include "social/SessionOptions.h"
#include "social/SessionPlatform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vorn {
namespace facebook {

// The library's mirror of the player's login session with the social
// network: state, application id and granted permissions. It changes only
// when the platform reports (initActiveSession, updateState); open, close and
// the permission requests are forwarded to the platform and take effect with
// its next report. Engine thread only.
class Session {
public:
    // The platform session's states; 0 is a session before `init`.
    enum State : int32_t {
        CREATED = 1,
        CREATED_TOKEN_LOADED = 2,
        OPENING = 3,
        OPENED = 4,
        OPENED_TOKEN_UPDATED = 5,
        CLOSED_LOGIN_FAILED = 6,
        CLOSED = 7,
    };

    // Called after every state report; `error` is what the platform
    // reported with it, usually null.
    using StatusCallback = std::function<void(Session* session, SessionError* error)>;

    // Plugs in the platform layer (see SessionPlatform); sessions made
    // before keep the implementation they were made with.
    static void setPlatform(SessionPlatform platform);

    // Asks the platform to start; it answers with initActiveSession. Without
    // a platform, or when the platform cannot be asked, there is no answer
    // and so no session: a log line says so.
    static void start();
    // Whether a start handed to the platform still waits for its start-up
    // report.
    static bool isStarting();
    // The platform's start-up report: a new session becomes the active one.
    // Earlier sessions stay alive, and valid, but get no further reports.
    static void initActiveSession(State state, const std::string& appId,
                                  const std::vector<std::string>& permissions);
    // Null before the first start-up report.
    static Session* getActiveSession();
    // Deletes every session made by initActiveSession, at the end of the
    // process; afterwards there is no active session and no start waits.
    static void destroyAllSessions();

    Session();
    virtual ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void init(State state, const std::string& appId, const std::vector<std::string>& permissions);
    void setStatusCallback(const StatusCallback& callback);

    void open(bool allowUI, const std::vector<std::string>& permissions, DefaultAudience defaultAudience,
              LoginBehavior loginBehavior);
    void close();
    void requestReadPermissions(const std::vector<std::string>& permissions);
    void requestPublishPermissions(const std::vector<std::string>& permissions);

    // The platform's state report: the new state and the full list of
    // granted permissions, then the status callback, even when the state is
    // unchanged.
    void updateState(State state, const std::vector<std::string>& permissions, SessionError* error);

    State getState() const { return _state; }
    const std::string& getAppId() const { return _appId; }
    bool isOpened() const;
    bool isClosed() const;
    // Exact, case-sensitive.
    bool hasPermission(const std::string& permission) const;
    const std::vector<std::string>& getPermissions() const { return _permissions; }

private:
    static Session* _activeSession;
    static bool _starting;

    StatusCallback _statusCallback;
    std::unique_ptr<SessionImpl> _impl;
    std::vector<std::string> _permissions;
    State _state = State(0);
    std::string _appId;
};

} // namespace facebook
} // namespace vorn
