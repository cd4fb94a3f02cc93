/*
 * Ties the session, the service requests and a local store together. Session reports arrive in
 * sessionStatusCallback, which starts a new generation when the player signs in or out, asks for
 * an unknown player and clears the profiles on closing. Each request remembers the generation it
 * was sent in, and its reply is dropped when that is no longer current. Accepted replies update
 * the store, from which the getters build their users. Callbacks reach the facade through the
 * static instance, not a captured pointer, so they may outlive it.
 */
#include "social/Facebook.h"

#include "social/FetchEvent.h"
#include "social/data/Data.h"
#include "social/utils/FileUtils.h"
#include "social/utils/GraphIds.h"
#include "social/utils/ValueSetter.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/runtime/Director.h"

namespace vorn {
namespace facebook {

const char* const FacebookLoginStatusChangedNotification = "FacebookLoginStatusChangedNotification";
const char* const FacebookUserDetailDidFetchNotification = "FacebookUserDetailDidFetchNotification";
const char* const FacebookFriendsDidFetchNotification = "FacebookFriendsDidFetchNotification";
const char* const FacebookScoresDidFetchNotification = "FacebookScoresDidFetchNotification";

namespace {

const char* const kTag = "Facebook";
const char* const kUserIdKey = "__user_id__";
const char* const kProfilesKey = "__profiles__";
const char* const kDirtyScoreKey = "__dirty_score__";

std::string profilePath(const std::string& id) {
    return std::string(kProfilesKey) + "/" + id;
}

// The score lies inside the profile, as in "__profiles__/123/" followed by the score key.
// Replacing or clearing a profile therefore takes its score along, which is why the save methods
// carry it over.
std::string scorePath(const std::string& id) {
    return profilePath(id) + "/" + GraphUser::SCORE;
}

// Process-wide, so that no facade ever reuses the generation of a request
// that is still out.
uint32_t nextGeneration() {
    // The first call gives 1, so a request never carries the 0 a facade's field starts with.
    static uint32_t generation = 0;
    return ++generation;
}

bool acceptedId(GraphUser* user) {
    if (user && utils::GraphIds::isUserId(user->getId())) {
        return true;
    }
    engine::log(kTag, "a user whose id is not decimal is not stored");
    return false;
}

void logStaleReply() {
    engine::log(kTag, "a reply from before the session changed is ignored");
}

} // namespace

Facebook* Facebook::_instance = nullptr;

Facebook* Facebook::getInstance() {
    if (!_instance) {
        _instance = new Facebook();
    }
    return _instance;
}

void Facebook::destroyInstance() {
    Facebook* facade = _instance;
    // With the instance cleared first, replies still out fail the check in current(). Their
    // handlers are not called, and a facade made later has another generation, so it ignores them
    // too.
    _instance = nullptr;
    delete facade;
}

void Facebook::activeSessionChanged() {
    if (_instance) {
        _instance->follow(Session::getActiveSession());
        // The new session must be followed before it is reopened, so that the reports of the
        // opening are not dropped as those of a stranger.
        if (_instance->_started) {
            _instance->reopenRemembered();
        }
    }
}

bool Facebook::isSessionSettling() {
    return Session::isStarting() || (_instance && _instance->_reopening);
}

Facebook::Facebook()
    : _store(new data::Data(engine::ValueMap(), utils::FileUtils::getDocumentPath("facebook.plist"))) {
    if (!Session::getActiveSession()) {
        engine::log(kTag, "made before the platform's start-up report: the session it brings will be followed");
    }
    // Works with a null session as well: no callback is set and the session counts as not opened.
    // No fetch is waiting yet, so the new generation ends nothing.
    follow(Session::getActiveSession());
}

Facebook::~Facebook() {
    if (Session* session = Session::getActiveSession()) {
        session->setStatusCallback(nullptr);
    }
    _store->release();
}

void Facebook::follow(Session* session) {
    // A reopening asked of the previous session no longer matters, since its reports will be
    // dropped; left set, the flag would keep isSessionSettling true.
    _reopening = false;
    newGeneration();
    _session = session;
    _sessionOpened = session && session->isOpened();
    if (session) {
        // Through the instance, not `this`: an earlier session keeps its
        // callback, and reports of a session not followed are dropped.
        session->setStatusCallback([](Session* reporting, SessionError* error) {
            if (_instance) {
                _instance->sessionStatusCallback(reporting, error);
            }
        });
    }
}

void Facebook::newGeneration() {
    // The number changes before the waiting fetches are ended, so a request sent by one of their
    // handlers already belongs to the new generation.
    _generation = nextGeneration();
    // Each ends as its reply would have: screens waiting for it go on.
    const uint32_t waiting = _inFlight;
    // The tests use the copy taken above, not the live flags. If only USER was waiting and its
    // handler starts a friends fetch, FRIENDS is now in flight but absent from the copy, so the
    // new fetch is not ended.
    if (waiting & USER) {
        endUserFetch(ERROR_SESSION_CHANGED, nullptr);
    }
    if (waiting & FRIENDS) {
        endFriendsFetch(ERROR_SESSION_CHANGED, {});
    }
    if (waiting & SCORES) {
        endScoresFetch(ERROR_SESSION_CHANGED, {});
    }
}

// A request sent in generation 4 fails here once a login has moved the facade to 5, and also when
// the facade is gone. Reply lambdas must call this before touching the instance.
bool Facebook::current(uint32_t generation) {
    return _instance && _instance->_generation == generation;
}

void Facebook::start() {
    // Remembered even when there is no session yet, so that activeSessionChanged can open the one
    // reported later.
    _started = true;
    reopenRemembered();
}

void Facebook::reopenRemembered() {
    Session* session = Session::getActiveSession();
    if (session && session->getState() == Session::CREATED_TOKEN_LOADED) {
        // Set before the call, because a report made inside open() clears it; set afterwards, it
        // would stay on with no answer left to come.
        _reopening = true;
        session->open(false, {}, DefaultAudience(3), LoginBehavior(3));
    }
}

void Facebook::sessionStatusCallback(Session* session, SessionError* error) {
    if (session != _session) {
        return;
    }
    // A reopening is settled once the session is open or closed, not while it opens.
    if (session->getState() != Session::OPENING) {
        _reopening = false;
    }
    // Compares with the last known state, so a repeated report of an open session does not end the
    // fetches. Only a change between open and not open does.
    if (session->isOpened() != _sessionOpened) {
        _sessionOpened = session->isOpened();
        newGeneration();
    }
    // Asked only while no player id is stored. It comes after the generation change above, or its
    // own reply would be dropped as stale. This request sets no in-flight flag and dispatches no
    // fetch event.
    if (session->isOpened() && _store->getString(kUserIdKey).empty()) {
        const uint32_t generation = _generation;
        Request::requestForMe([generation](int fetchError, GraphUser* user) {
            if (!current(generation)) {
                logStaleReply();
                return;
            }
            if (fetchError == 0 && user) {
                _instance->didFetchUserDetail(user);
            }
        })->execute();
    }
    // Done before the login event, so listeners that read the store find the player and the
    // profiles already gone.
    if (session->isClosed()) {
        purgeData();
    }
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        FacebookLoginStatusChangedNotification, error);
}

void Facebook::fetchUserDetails(const Request::UserCallback& callback) {
    if (_inFlight & USER) {
        return;
    }
    // The handler and the flag are set before the request is executed, so they are in place
    // however early the reply comes. The handler stays stored after the fetch, until the next one
    // replaces it.
    _userDetailsHandler = callback;
    _inFlight |= USER;
    const uint32_t generation = _generation;
    Request::requestForMe([generation](int error, GraphUser* user) {
        if (!current(generation)) {
            logStaleReply();
            return;
        }
        _instance->endUserFetch(error, user);
    })->execute();
}

void Facebook::fetchFriends(const Request::UserListCallback& callback) {
    if (_inFlight & FRIENDS) {
        return;
    }
    _friendsHandler = callback;
    _inFlight |= FRIENDS;
    const uint32_t generation = _generation;
    Request::requestForFriends([generation](int error, const engine::Vector<GraphUser*>& friends) {
        if (!current(generation)) {
            logStaleReply();
            return;
        }
        _instance->endFriendsFetch(error, friends);
    })->execute();
}

void Facebook::fetchScores(const Request::ScoreListCallback& callback) {
    // Returns before the handler is touched, so the callback of the fetch already waiting is kept.
    if (_inFlight & SCORES) {
        return;
    }
    _scoreHandler = callback;
    _inFlight |= SCORES;
    const uint32_t generation = _generation;
    Request::requestForScores([generation](int error, const engine::Vector<GraphScore*>& scores) {
        if (!current(generation)) {
            logStaleReply();
            return;
        }
        _instance->endScoresFetch(error, scores);
    })->execute();
}

// The handlers are copied before they run, so one that starts the next
// fetch, or clears itself, is not destroyed while it runs.
void Facebook::endUserFetch(int error, GraphUser* user) {
    if (error == 0 && user) {
        didFetchUserDetail(user);
    }
    FetchEvent::dispatch(FacebookUserDetailDidFetchNotification, error);
    if (_userDetailsHandler) {
        const Request::UserCallback handler = _userDetailsHandler;
        handler(error, user);
    }
    _inFlight &= ~USER;
}

// Stores the list first, so that the handler and the event's listeners find it through the
// getters. A successful empty list is still passed to `store` and the handler.
template <class T>
void Facebook::endListFetch(int error, const engine::Vector<T*>& list,
                            void (Facebook::*store)(const engine::Vector<T*>&),
                            const std::function<void(int, const engine::Vector<T*>&)>& handler, Fetch kind,
                            const char* event) {
    if (error == 0) {
        (this->*store)(list);
    }
    if (handler) {
        const std::function<void(int, const engine::Vector<T*>&)> copy = handler;
        copy(error, list);
    }
    // Cleared between the handler and the event: a listener may start the same kind of fetch
    // again, while such a call from the handler returns without sending anything.
    _inFlight &= ~kind;
    FetchEvent::dispatch(event, error);
}

void Facebook::endFriendsFetch(int error, const engine::Vector<GraphUser*>& friends) {
    endListFetch(error, friends, &Facebook::didFetchFriends, _friendsHandler, FRIENDS,
                 FacebookFriendsDidFetchNotification);
}

void Facebook::endScoresFetch(int error, const engine::Vector<GraphScore*>& scores) {
    endListFetch(error, scores, &Facebook::didFetchScores, _scoreHandler, SCORES, FacebookScoresDidFetchNotification);
}

void Facebook::clearScoreFetchHandler() {
    // The fetch itself goes on: its scores are still stored and its event is still dispatched.
    // Useful for a screen that closes before the reply.
    _scoreHandler = nullptr;
}

GraphUser* Facebook::storedUser(const std::string& id) const {
    // The check comes before the path is built, because getFriend passes on whatever text its
    // caller gives.
    if (!utils::GraphIds::isUserId(id)) {
        return nullptr;
    }
    const engine::Value& profile = _store->get(profilePath(id));
    return profile.isNull() ? nullptr : GraphUser::create(profile);
}

GraphUser* Facebook::getUser() const {
    return storedUser(_store->getString(kUserIdKey));
}

engine::Vector<GraphUser*> Facebook::getFriends() const {
    engine::Vector<GraphUser*> friends;
    const std::string userId = _store->getString(kUserIdKey);
    for (const auto& entry : _store->get(kProfilesKey).asValueMap()) {
        // Profiles added by a scores reply count as friends too. While no player id is stored,
        // nothing is left out.
        if (entry.first != userId) {
            friends.pushBack(GraphUser::create(entry.second));
        }
    }
    return friends;
}

GraphUser* Facebook::getFriend(const std::string& id) const {
    return storedUser(id);
}

void Facebook::postScore(long score) {
    // Marked before anything is sent, so an error, a refused post or a session change on the way
    // leaves the score dirty.
    setDirtyScore(score);
    const uint32_t generation = _generation;
    Request::requestForMyScore([generation, score](int error, const engine::Vector<GraphScore*>& scores) {
        if (!current(generation)) {
            logStaleReply();
            return;
        }
        if (error != 0) {
            return;
        }
        // For a score of 500, a service holding 700 clears the mark without a post; one holding
        // 300, or no score at all, gets the 500.
        if (!scores.empty() && scores.front()->getScore() >= score) {
            _instance->clearDirtyScore();
        } else {
            _instance->doPostScore(score);
        }
    })->execute();
}

void Facebook::doPostScore(long score) {
    const uint32_t generation = _generation;
    // The error code is ignored, since only a confirmed success clears the mark.
    Request::requestForPostScore(score, [generation](int, bool succeeded) {
        if (!current(generation)) {
            logStaleReply();
            return;
        }
        if (succeeded) {
            _instance->clearDirtyScore();
        }
    })->execute();
}

void Facebook::setDirtyScore(long score) {
    _store->set(kDirtyScoreKey, score);
}

long Facebook::getDirtyScore() const {
    return _store->getLong(kDirtyScoreKey);
}

void Facebook::clearDirtyScore() {
    _store->clear(kDirtyScoreKey);
}

void Facebook::purgeData() {
    _store->clear(kProfilesKey);
    // Without the id, the next report of an open session asks the service who the player is.
    _store->clear(kUserIdKey);
    save();
}

void Facebook::saveUserDetail(GraphUser* user) {
    if (!acceptedId(user)) {
        return;
    }
    const std::string id = user->getId();
    engine::Value profile = user->getValue();
    // Read before the profile is replaced below. With 1200 stored, the fetched profile gets 1200
    // written into it; with 0, its own score field is left as it came.
    const long score = _store->getLong(scorePath(id));
    if (score != 0) {
        utils::ValueSetter::set(profile, GraphUser::SCORE, score);
    }
    utils::ValueSetter::set(profile, GraphUser::INSTALLED, true);
    _store->set(profilePath(id), profile);
    _store->set(kUserIdKey, id);
    save();
}

void Facebook::saveFriend(GraphUser* user) {
    if (!acceptedId(user)) {
        return;
    }
    const std::string id = user->getId();
    engine::Value profile = user->getValue();
    // Unlike the player's, a friend's stored score is written even when it is 0, replacing a score
    // the fetched profile may carry. The caller has to save the store.
    utils::ValueSetter::set(profile, GraphUser::SCORE, _store->getLong(scorePath(id)));
    _store->set(profilePath(id), profile);
}

void Facebook::didFetchUserDetail(GraphUser* user) {
    saveUserDetail(user);
}

void Facebook::didFetchFriends(const engine::Vector<GraphUser*>& friends) {
    // Friends missing from the new list are not removed; their stored profiles stay until
    // purgeData.
    for (GraphUser* user : friends) {
        saveFriend(user);
    }
    save();
}

void Facebook::didFetchScores(const engine::Vector<GraphScore*>& scores) {
    for (GraphScore* entry : scores) {
        GraphUser* user = entry->getUser();
        // Also skips an entry that has no user.
        if (!acceptedId(user)) {
            continue;
        }
        const std::string id = user->getId();
        // For a known id only the score changes, so the details from a friends or user fetch stay.
        // An unknown id gets the whole user from the entry, marked as installed.
        if (!_store->get(profilePath(id)).isNull()) {
            _store->set(scorePath(id), entry->getScore());
        } else {
            user->set(GraphUser::INSTALLED, true);
            user->set(GraphUser::SCORE, entry->getScore());
            _store->set(profilePath(id), user->getValue());
        }
    }
    save();
}

void Facebook::save() {
    if (!_store->save()) {
        engine::log(kTag, "facebook.plist could not be saved; the changes stay in memory");
    }
}

} // namespace facebook
} // namespace vorn
