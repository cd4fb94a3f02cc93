#pragma once

#include "social/GraphScore.h"
#include "social/GraphUser.h"
#include "social/Request.h"
#include "social/Session.h"

#include "engine/base/Vector.h"

#include <cstdint>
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
    // The facade, made on first use: opens the store and follows the active
    // session, which must exist by then.
    static Facebook* getInstance();
    static void destroyInstance();
    // To be called after every start-up report of the platform: an existing
    // facade then follows the new active session. Does nothing before the
    // facade is made.
    static void activeSessionChanged();

    Facebook(const Facebook&) = delete;
    Facebook& operator=(const Facebook&) = delete;
    virtual ~Facebook();

    // Opens a remembered session (CREATED_TOKEN_LOADED) without showing anything.
    void start();
    void sessionStatusCallback(Session* session, SessionError* error);

    // Each fetch kind runs once at a time: a call while one is waiting
    // returns at once and its callback is never called. A session change
    // (a new session, or the player signing in or out) forgets fetches
    // still waiting, and their late replies are ignored.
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
    // Forgets the fetches waiting for replies.
    void newGeneration();
    // Whether a reply of a request sent in `generation` may still be used.
    static bool current(uint32_t generation);
    void save();
    GraphUser* storedUser(const std::string& id) const;

    static Facebook* _instance;

    data::Data* _store = nullptr;
    uint32_t _inFlight = 0;
    Request::UserCallback _userDetailsHandler;
    Request::ScoreListCallback _scoreHandler;
    Session* _session = nullptr;
    bool _sessionOpened = false;
    uint32_t _generation = 0;
};

} // namespace facebook
} // namespace vorn
