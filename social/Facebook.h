#pragma once

#include "social/GraphScore.h"
#include "social/GraphUser.h"
#include "social/Request.h"
#include "social/Session.h"

#include "engine/base/Vector.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vorn {
namespace data {
class Data;
}

namespace facebook {

// Event names. The login event's user data is the SessionError* of the
// report (null from the Android layer); the fetch events carry the error
// code (FetchEvent::errorCode).
extern const char* const FacebookLoginStatusChangedNotification;
extern const char* const FacebookUserDetailDidFetchNotification;
extern const char* const FacebookFriendsDidFetchNotification;
extern const char* const FacebookScoresDidFetchNotification;

// The game's view of the social network: who the player is, the friends and
// their scores, fetched on request and kept in "facebook.plist" in the
// writable folder so screens can show them without waiting. Follows the
// active session's reports; every fetch ends with its named event. Engine
// thread only.
class Facebook {
public:
    // The error code a fetch ends with when the session changes (a new
    // session, or the player signing in or out) before its reply.
    static constexpr int ERROR_SESSION_CHANGED = -2;

    // The facade, made on first use: opens the store and follows the active
    // session, or the first one the platform reports when none exists yet.
    static Facebook* getInstance();
    static void destroyInstance();
    // To be called after every start-up report of the platform: an existing
    // facade then follows the new active session, and once started opens it
    // when it is remembered. Does nothing before the facade is made.
    static void activeSessionChanged();
    // Whether the platform still owes the answer that settles the session at
    // launch: its start-up report, or the outcome of reopening a remembered
    // session. A platform that was never asked owes nothing.
    static bool isSessionSettling();

    Facebook(const Facebook&) = delete;
    Facebook& operator=(const Facebook&) = delete;
    virtual ~Facebook();

    // Opens a remembered session (CREATED_TOKEN_LOADED) without showing
    // anything: the active one, or, before the platform has reported, the
    // one its start-up report brings.
    void start();
    void sessionStatusCallback(Session* session, SessionError* error);

    // Each fetch kind runs once at a time: a call while one is waiting
    // returns at once and its callback is never called. A session change
    // ends the fetches still waiting then, each with its callback and its
    // event carrying ERROR_SESSION_CHANGED; their late replies store nothing
    // and call no one.
    void fetchUserDetails(const Request::UserCallback& callback);
    void fetchFriends(const Request::UserListCallback& callback);
    void fetchScores(const Request::ScoreListCallback& callback);
    void clearScoreFetchHandler();

    // New autoreleased users built from the store; nullptr when not stored.
    GraphUser* getUser() const;
    // Every stored profile but the player's.
    engine::Vector<GraphUser*> getFriends() const;
    GraphUser* getFriend(const std::string& id) const;

    // Posts the score unless the service already holds one at least as high;
    // it stays "dirty" in the store until confirmed.
    void postScore(long score);
    void doPostScore(long score);
    // None of the three saves the store.
    void setDirtyScore(long score);
    long getDirtyScore() const;
    void clearDirtyScore();

    // Forgets the player and the profiles, and saves; the dirty score stays.
    void purgeData();

    // Store updates; users whose id is not decimal are refused, since ids
    // become store paths and addresses.
    void saveUserDetail(GraphUser* user);
    void saveFriend(GraphUser* user);
    void didFetchUserDetail(GraphUser* user);
    void didFetchFriends(const engine::Vector<GraphUser*>& friends);
    void didFetchScores(const engine::Vector<GraphScore*>& scores);

private:
    enum Fetch : uint32_t { USER = 1, FRIENDS = 2, SCORES = 4 };

    Facebook();
    void follow(Session* session);
    void reopenRemembered();
    // Ends the fetches waiting for replies; theirs are ignored from now on.
    void newGeneration();
    // How a fetch ends, from its reply or from a session change: the store
    // updated on success, then its handler and its event.
    void endUserFetch(int error, GraphUser* user);
    void endFriendsFetch(int error, const engine::Vector<GraphUser*>& friends);
    void endScoresFetch(int error, const engine::Vector<GraphScore*>& scores);
    // The two list fetches end alike; `store` runs on success.
    template <class T>
    void endListFetch(int error, const engine::Vector<T*>& list, void (Facebook::*store)(const engine::Vector<T*>&),
                      const std::function<void(int, const engine::Vector<T*>&)>& handler, Fetch kind,
                      const char* event);
    // Whether a reply of a request sent in `generation` may still be used.
    static bool current(uint32_t generation);
    void save();
    GraphUser* storedUser(const std::string& id) const;

    static Facebook* _instance;

    data::Data* _store = nullptr;
    uint32_t _inFlight = 0;
    Request::UserCallback _userDetailsHandler;
    Request::UserListCallback _friendsHandler;
    Request::ScoreListCallback _scoreHandler;
    Session* _session = nullptr;
    bool _sessionOpened = false;
    uint32_t _generation = 0;
    bool _started = false;
    // A silent open was asked of the followed session and not yet answered.
    bool _reopening = false;
};

} // namespace facebook
} // namespace vorn
