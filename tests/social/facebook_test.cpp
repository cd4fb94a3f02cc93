/*
 * Checks the Facebook facade, which ties the active session to a store of the player, friends and
 * scores in facebook.plist. Tests play the platform by calling updateState on the session and play
 * the service by answering requests through _graph. A session state change makes the facade fetch
 * or purge the player and send events; a reply is stored first and then announced to the callback
 * and as an event. Facade and sessions live for the whole process, so they are destroyed between
 * tests, and between rounds where a test repeats its start-up.
 */
#include "social/Facebook.h"
#include "social/data/Data.h"

#include "SocialFixture.h"
#include "ValuePrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Value;
using engine::ValueMap;
using namespace vorn::facebook;

// It carries neither installed nor score, so whatever the store shows for these two was added by
// the facade or came from a score table.
const char* const kMe = R"({"id":"100","name":"Ann","email":"ann@example.org"})";
// Bob is marked installed and Cy is not, so a test can see whether the mark is kept as sent.
const char* const kFriends = R"({"data":[{"id":"200","name":"Bob","installed":true},{"id":"300","name":"Cy"}]})";

// Reads the store's file as a later run would.
Value stored(const std::string& path, const std::string& key) {
    // A fresh Data reads the file from disk, so changes the facade has not saved stay invisible.
    vorn::data::Data file(path);
    return file.get(key);
}

// Notes how a session is opened and does nothing else. No state change is reported from here; a
// test makes each one itself with updateState.
class RecordingSession : public SessionImpl {
public:
    explicit RecordingSession(std::shared_ptr<std::vector<std::string>> log) : _log(std::move(log)) {}
    void open(bool allowUI, const std::vector<std::string>& permissions, DefaultAudience audience,
              LoginBehavior behavior) override {
        // The flags are written as numbers: "open 0 0 3 3" means no UI, no permissions, then
        // audience and login behaviour.
        _log->push_back("open " + std::to_string(allowUI) + " " + std::to_string(permissions.size()) + " " +
                        std::to_string(audience) + " " + std::to_string(behavior));
    }
    void close() override {}
    void requestReadPermissions(const std::vector<std::string>&) override {}
    void requestPublishPermissions(const std::vector<std::string>&) override {}

private:
    // Shared with the fixture, so the log can be read whether or not the session still exists.
    std::shared_ptr<std::vector<std::string>> _log;
};

class FacebookTest : public SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        SessionPlatform platform;
        // Each session gets its own implementation, but all of them write to the same log.
        platform.createImpl = [log = _sessionLog] { return std::make_unique<RecordingSession>(log); };
        Session::setPlatform(platform);
        for (const char* name : {FacebookLoginStatusChangedNotification, FacebookUserDetailDidFetchNotification,
                                 FacebookFriendsDidFetchNotification, FacebookScoresDidFetchNotification}) {
            listen(name);
        }
    }
    void TearDown() override {
        // The facade goes before the base fixture takes down the services it uses.
        Facebook::destroyInstance();
        SocialFixture::TearDown();
    }

    // The platform's start-up report, then the facade.
    Facebook* startUp(Session::State state) {
        // The session exists before the facade is first asked for, so the facade finds it without
        // a call to activeSessionChanged. The id 4242 shows up again in the path of the scores
        // request.
        Session::initActiveSession(state, "4242", {});
        return Facebook::getInstance();
    }
    // The player signed in and known to the store.
    Facebook* signedIn() {
        Facebook* facade = startUp(Session::CREATED);
        // The player is saved before the session opens. The other way round, opening would find no
        // player and send a request for "me", which would upset the request counts in the tests.
        facade->saveUserDetail(GraphUser::create(vorn::utils::JsonUtils::parse(kMe)));
        Session::getActiveSession()->updateState(Session::OPENED, {}, nullptr);
        // Opening the session sent a login event; it is dropped so that a test sees only its own.
        _events.clear();
        return facade;
    }
    std::string plist() const { return document("facebook.plist"); }

    std::shared_ptr<std::vector<std::string>> _sessionLog = std::make_shared<std::vector<std::string>>();
};

TEST_F(FacebookTest, a_remembered_session_is_opened_silently_and_no_other) {
    startUp(Session::CREATED_TOKEN_LOADED)->start();
    EXPECT_EQ(*_sessionLog, (std::vector<std::string>{"open 0 0 3 3"}));

    Session::getActiveSession()->updateState(Session::OPENED, {}, nullptr);
    // A start with a session that is already open must not open it a second time.
    Facebook::getInstance()->start();
    EXPECT_EQ(_sessionLog->size(), 1u);
}

// At launch the facade is started before the platform's start-up report has
// arrived; the session that report brings is the one to reopen.
TEST_F(FacebookTest, a_started_facade_reopens_the_remembered_session_the_platform_reports_later) {
    // A reopening needs both a started facade and a remembered token; the second and third rows
    // lack one of them each.
    const struct {
        const char* name;
        bool started;
        Session::State reported;
        size_t opens;
    } rows[] = {
        {"remembered, started", true, Session::CREATED_TOKEN_LOADED, 1},
        {"nothing remembered, started", true, Session::CREATED, 0},
        {"remembered, never started", false, Session::CREATED_TOKEN_LOADED, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        _sessionLog->clear();
        Facebook* facade = Facebook::getInstance();
        if (row.started) {
            facade->start();
        }
        EXPECT_TRUE(_sessionLog->empty()) << "no session to open yet";

        // What the bridge does with a start-up report.
        Session::initActiveSession(row.reported, "4242", {});
        // The facade was made before there was a session, so this call is how it learns of the new
        // one.
        Facebook::activeSessionChanged();

        EXPECT_EQ(_sessionLog->size(), row.opens);
        if (row.opens) {
            EXPECT_EQ(_sessionLog->front(), "open 0 0 3 3");
        }
        // Settling means that the facade itself began a reopening. In the other rows a session in
        // state OPENING does not count, although it is opening too.
        EXPECT_EQ(Facebook::isSessionSettling(), row.opens > 0) << "the reopening waits for its report";
        Session::getActiveSession()->updateState(Session::OPENING, {}, nullptr);
        EXPECT_EQ(Facebook::isSessionSettling(), row.opens > 0) << "a session still opening has not settled";
        Session::getActiveSession()->updateState(Session::OPENED, {}, nullptr);
        EXPECT_FALSE(Facebook::isSessionSettling());

        // The next row must again begin with no facade and no session, as at a launch.
        Facebook::destroyInstance();
        Session::destroyAllSessions();
    }
}

TEST_F(FacebookTest, a_session_opening_without_a_known_player_fetches_and_stores_the_player) {
    Facebook* facade = startUp(Session::CREATED_TOKEN_LOADED);
    Session::getActiveSession()->updateState(Session::OPENED, {}, nullptr);

    ASSERT_EQ(_graph.sent().size(), 1u);
    EXPECT_EQ(_graph.last().path, "me");
    // The login event is sent when the session opens and does not wait for the player's reply.
    EXPECT_EQ(_events, (std::vector<std::string>{"FacebookLoginStatusChangedNotification:0"}));
    _graph.replyLast(0, kMe);

    EXPECT_EQ(_events.size(), 1u) << "this fetch sends no user-detail event";
    GraphUser* user = facade->getUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->getName(), "Ann");
    // The reply has no installed mark; the facade sets it, since the player is evidently using the
    // app.
    EXPECT_TRUE(user->getBool(GraphUser::INSTALLED));
    EXPECT_EQ(stored(plist(), "__user_id__"), Value("100"));
    EXPECT_EQ(stored(plist(), "__profiles__/100/email"), Value("ann@example.org"));

    // A renewed token also means an open session, but the player is already in the store.
    Session::getActiveSession()->updateState(Session::OPENED_TOKEN_UPDATED, {}, nullptr);
    EXPECT_EQ(_graph.sent().size(), 1u) << "a known player is not fetched again";
}

TEST_F(FacebookTest, a_closing_session_purges_and_saves_before_the_login_event) {
    Facebook* facade = signedIn();
    facade->setDirtyScore(77);
    // Starts with a text the store cannot give, so a listener that is never called is noticed.
    std::string userIdAtEvent = "unset";
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        FacebookLoginStatusChangedNotification,
        [&](engine::EventCustom*) { userIdAtEvent = stored(plist(), "__user_id__").asString(); });

    Session::getActiveSession()->updateState(Session::CLOSED, {}, nullptr);

    EXPECT_EQ(userIdAtEvent, "");
    EXPECT_EQ(facade->getUser(), nullptr);
    EXPECT_TRUE(facade->getFriends().empty());
    EXPECT_TRUE(stored(plist(), "__profiles__").isNull());
    // The score still has to reach the service, so it is not purged with the profiles.
    EXPECT_EQ(facade->getDirtyScore(), 77) << "the dirty score outlives a logout";
}

TEST_F(FacebookTest, one_friends_fetch_at_a_time_and_new_friends_get_a_zero_score) {
    Facebook* facade = signedIn();
    std::vector<std::string> calls;
    facade->fetchFriends([&calls](int error, const engine::Vector<GraphUser*>& friends) {
        calls.push_back("first " + std::to_string(error) + " " + std::to_string(friends.size()));
    });
    // While a fetch is waiting, another call sends nothing and its callback is dropped, not
    // queued: "second" never shows up in calls.
    facade->fetchFriends([&calls](int, const engine::Vector<GraphUser*>&) { calls.push_back("second"); });
    ASSERT_EQ(_graph.sent().size(), 1u);
    EXPECT_EQ(_graph.last().path, "me/friends");

    _graph.replyLast(0, kFriends);

    EXPECT_EQ(calls, (std::vector<std::string>{"first 0 2"}));
    EXPECT_EQ(_events, (std::vector<std::string>{"FacebookFriendsDidFetchNotification:0"}));
    // Cy came without a score and gets zero, stored as text like the other scores.
    EXPECT_EQ(stored(plist(), "__profiles__/300/score"), Value("0"));
    EXPECT_EQ(stored(plist(), "__profiles__/200/installed"), Value(true));
    EXPECT_TRUE(stored(plist(), "__profiles__/300/installed").isNull()) << "installed stays as the service sent it";

    engine::Vector<GraphUser*> friends = facade->getFriends();
    EXPECT_EQ(friends.size(), 2u) << "the player is never among the friends";
    for (GraphUser* person : friends) {
        EXPECT_NE(person->getId(), "100");
    }
    ASSERT_NE(facade->getFriend("200"), nullptr);
    EXPECT_EQ(facade->getFriend("200")->getName(), "Bob");
    // getFriends leaves the player out, but a lookup by id also finds the player.
    EXPECT_EQ(facade->getFriend("100")->getName(), "Ann");

    facade->fetchFriends(nullptr);
    EXPECT_EQ(_graph.sent().size(), 2u) << "the reply frees the next fetch";
}

TEST_F(FacebookTest, a_failed_player_fetch_reports_its_error_and_changes_nothing) {
    Facebook* facade = startUp(Session::CREATED);
    std::vector<std::pair<int, GraphUser*>> calls;
    facade->fetchUserDetails([&calls](int error, GraphUser* user) { calls.emplace_back(error, user); });
    // The added 100 would tell this callback from the first one, if it were called.
    facade->fetchUserDetails([&calls](int error, GraphUser* user) { calls.emplace_back(error + 100, user); });
    ASSERT_EQ(_graph.sent().size(), 1u);
    // The body holds a valid player on purpose; with error 5 it must not be used.
    _graph.replyLast(5, kMe);

    EXPECT_EQ(calls, (std::vector<std::pair<int, GraphUser*>>{{5, nullptr}}));
    EXPECT_EQ(_events, (std::vector<std::string>{"FacebookUserDetailDidFetchNotification:5"}));
    EXPECT_EQ(facade->getUser(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(plist()));

    // The failure has freed the next fetch, so this one is sent and succeeds.
    facade->fetchUserDetails(nullptr);
    _graph.replyLast(0, kMe);
    EXPECT_EQ(facade->getUser()->getId(), "100");
}

TEST_F(FacebookTest, the_player_keeps_a_known_score_and_is_marked_installed) {
    Facebook* facade = startUp(Session::CREATED);
    facade->saveUserDetail(GraphUser::create(vorn::utils::JsonUtils::parse(R"({"id":"100"})")));
    // A missing score stays missing for the player, unlike for friends, who start at zero.
    EXPECT_TRUE(facade->getUser()->get(GraphUser::SCORE).isNull());

    GraphObject* table = GraphObject::create(vorn::utils::JsonUtils::parse(R"({"data":[{"user":{"id":"100"},"score":1500}]})"));
    // Hands the table straight to the handler of score replies, so no request is needed.
    facade->didFetchScores(table->getPropertyAsList<GraphScore>("data"));
    facade->saveUserDetail(GraphUser::create(vorn::utils::JsonUtils::parse(R"({"id":"100","name":"Ann"})")));

    GraphUser* user = facade->getUser();
    // The second save brings a name and no score. The name is taken over and the 1500 from the
    // table is kept.
    EXPECT_EQ(user->get(GraphUser::SCORE), Value("1500"));
    EXPECT_EQ(user->get(GraphUser::INSTALLED), Value(true));
    EXPECT_EQ(user->getName(), "Ann");
}

TEST_F(FacebookTest, scores_update_known_people_and_add_unknown_ones) {
    Facebook* facade = signedIn();
    facade->fetchFriends(nullptr);
    _graph.replyLast(0, kFriends);
    _events.clear();

    std::vector<size_t> handled;
    facade->fetchScores([&handled](int, const engine::Vector<GraphScore*>& scores) { handled.push_back(scores.size()); });
    EXPECT_EQ(_graph.last().path, "4242/scores");
    // Four entries: a known person under a new name, an unknown one with the score as text, one
    // without a user, and one whose id is not decimal.
    _graph.replyLast(0, R"({"data":[
        {"user":{"id":"200","name":"Robert"},"score":40},
        {"user":{"id":"400","name":"Dee"},"score":"25"},
        {"score":9},
        {"user":{"id":"../evil","name":"X"},"score":1}]})");

    // The callback gets all four entries as they came; the unusable ones are left out when
    // storing.
    EXPECT_EQ(handled, (std::vector<size_t>{4}));
    EXPECT_EQ(_events, (std::vector<std::string>{"FacebookScoresDidFetchNotification:0"}));
    EXPECT_EQ(stored(plist(), "__profiles__/200"),
              Value(ValueMap{{"id", Value("200")}, {"name", Value("Bob")}, {"installed", Value(true)},
                             {"score", Value("40")}}))
        << "only the score of a known person changes";
    // Someone unknown with a score is added and marked installed, although the reply does not say
    // so.
    EXPECT_EQ(stored(plist(), "__profiles__/400"),
              Value(ValueMap{{"id", Value("400")}, {"name", Value("Dee")}, {"installed", Value(true)},
                             {"score", Value("25")}}));
    // The four are the player 100, the friends 200 and 300, and the added 400.
    EXPECT_EQ(stored(plist(), "__profiles__").asValueMap().size(), 4u) << "entries without a usable id are skipped";
}

TEST_F(FacebookTest, a_closed_screen_no_longer_hears_the_score_reply) {
    Facebook* facade = signedIn();
    int calls = 0;
    facade->fetchScores([&calls](int, const engine::Vector<GraphScore*>&) { ++calls; });
    // The request itself goes on: its reply still sends the event, but the handler is no longer
    // called.
    facade->clearScoreFetchHandler();
    _graph.replyLast(0, R"({"data":[]})");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(_events, (std::vector<std::string>{"FacebookScoresDidFetchNotification:0"}));
}

TEST_F(FacebookTest, a_score_is_posted_only_when_higher_than_the_service_holds) {
    Facebook* facade = signedIn();
    struct Row {
        const char* myScores;
        bool posts;
    };
    // With 10 to post, a held 12 or an equal 10 sends nothing more. A held 8 or an empty table
    // leads to a post.
    const Row rows[] = {
        {R"({"data":[{"user":{"id":"100"},"score":12}]})", false},
        {R"({"data":[{"user":{"id":"100"},"score":10}]})", false},
        {R"({"data":[{"user":{"id":"100"},"score":8}]})", true},
        {R"({"data":[]})", true},
    };
    for (const Row& row : rows) {
        // The list of requests grows from row to row, so the checks count from here.
        const size_t before = _graph.sent().size();
        facade->postScore(10);
        // The score is marked dirty before anything is sent, so it is not lost if the check fails.
        EXPECT_EQ(facade->getDirtyScore(), 10);
        EXPECT_EQ(_graph.last().path, "me/scores");
        EXPECT_EQ(_graph.last().method, Request::GET);
        _graph.replyLast(0, row.myScores);
        // One request is the check for the held score; a second one, the post, follows in the rows
        // that need it.
        ASSERT_EQ(_graph.sent().size(), before + (row.posts ? 2 : 1)) << row.myScores;
        if (row.posts) {
            EXPECT_EQ(_graph.last().method, Request::POST);
            EXPECT_EQ(_graph.last().params, (ValueMap{{"score", Value("10")}}));
            EXPECT_EQ(facade->getDirtyScore(), 10) << "dirty until the post is confirmed";
            _graph.replyLast(0, R"({"success":true})");
        }
        // The mark goes either way: the post was confirmed, or the service already holds at least
        // this score.
        EXPECT_EQ(facade->getDirtyScore(), 0) << row.myScores;
    }
}

TEST_F(FacebookTest, a_score_that_could_not_be_checked_or_posted_stays_dirty) {
    Facebook* facade = signedIn();
    facade->postScore(10);
    // The check fails, so it is unknown whether 10 is higher; nothing is posted and the score
    // waits.
    _graph.replyLast(3, "{}");
    EXPECT_EQ(facade->getDirtyScore(), 10);

    facade->postScore(11);
    _graph.replyLast(0, R"({"data":[]})");
    // Here the check found no score and the post went out, but the post failed.
    _graph.replyLast(2, "{}");
    EXPECT_EQ(facade->getDirtyScore(), 11);
}

// A screen waiting for a fetch must hear of it even when the session changes
// under it; the reply that comes later is from the old session and is dropped.
TEST_F(FacebookTest, a_session_change_ends_the_waiting_fetches_with_an_error_and_drops_their_replies) {
    // A plain function pointer is enough, because neither change captures anything.
    const struct {
        const char* name;
        void (*change)();
    } changes[] = {
        {"the player signs out",
         [] { Session::getActiveSession()->updateState(Session::CLOSED, {}, nullptr); }},
        {"a new session is reported",
         [] {
             Session::initActiveSession(Session::OPENED, "4242", {});
             Facebook::activeSessionChanged();
         }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        Facebook* facade = signedIn();
        std::vector<std::string> calls;
        // The order of these three calls matters: the replies below address the requests by
        // position, counted back from the last one.
        facade->fetchUserDetails([&calls](int error, GraphUser* user) {
            calls.push_back("user " + std::to_string(error) + (user ? " someone" : " nobody"));
        });
        facade->fetchFriends([&calls](int error, const engine::Vector<GraphUser*>& friends) {
            calls.push_back("friends " + std::to_string(error) + " " + std::to_string(friends.size()));
        });
        facade->fetchScores([&calls](int error, const engine::Vector<GraphScore*>& scores) {
            calls.push_back("scores " + std::to_string(error) + " " + std::to_string(scores.size()));
        });
        // The number of requests so far. The three that are about to be lost sit at lost - 3 for
        // the player, lost - 2 for the friends and lost - 1 for the scores.
        const size_t lost = _graph.sent().size();

        change.change();

        // The callbacks run during the change itself, with error -2 and no data, in the order of
        // player, friends, scores.
        EXPECT_EQ(calls, (std::vector<std::string>{"user -2 nobody", "friends -2 0", "scores -2 0"}));
        // Just the first three events are compared, because a sign-out sends a login event after
        // them. The min keeps the range valid if there are fewer.
        EXPECT_EQ(std::vector<std::string>(_events.begin(), _events.begin() + std::min<size_t>(_events.size(), 3)),
                  (std::vector<std::string>{"FacebookUserDetailDidFetchNotification:-2",
                                            "FacebookFriendsDidFetchNotification:-2",
                                            "FacebookScoresDidFetchNotification:-2"}));
        facade->fetchFriends(nullptr);
        EXPECT_EQ(_graph.sent().size(), lost + 1) << "the ended fetch no longer blocks the next one";

        calls.clear();
        _events.clear();
        // The old replies arrive while the new friends fetch is waiting, and they must not be
        // taken for its answer.
        _graph.reply(lost - 3, 0, kMe);
        _graph.reply(lost - 2, 0, kFriends);
        _graph.reply(lost - 1, 0, R"({"data":[{"user":{"id":"200"},"score":40}]})");
        EXPECT_TRUE(calls.empty()) << "a reply from before the change calls no one";
        EXPECT_TRUE(_events.empty());
        EXPECT_EQ(facade->getFriend("200"), nullptr) << "nor does it store anything";

        // Ends the friends fetch that still waits from this round, before its facade goes.
        _graph.replyToAll(1);
        Facebook::destroyInstance();
        Session::destroyAllSessions();
        // Without this the next round would start with the player and friends this one left in the
        // file.
        std::filesystem::remove(plist());
    }
}

TEST_F(FacebookTest, a_new_active_session_takes_over_the_status_reports) {
    Facebook* facade = signedIn();
    facade->fetchFriends(nullptr);
    // Kept to let the earlier session speak up after it has been replaced.
    Session* first = Session::getActiveSession();

    Session::initActiveSession(Session::OPENED, "4242", {});
    Facebook::activeSessionChanged();
    EXPECT_EQ(_events, (std::vector<std::string>{"FacebookFriendsDidFetchNotification:-2"}))
        << "the fetch waiting on the old session ends";
    _events.clear();
    first->updateState(Session::CLOSED, {}, nullptr);
    EXPECT_TRUE(_events.empty()) << "the earlier session no longer reaches the facade";
    // A change of session alone does not purge the player, nor does the closing of the old one;
    // that takes a close of the active session.
    EXPECT_NE(facade->getUser(), nullptr);

    facade->fetchFriends(nullptr);
    EXPECT_EQ(_graph.last().path, "me/friends");
    // One request from before the change and one from after it.
    EXPECT_EQ(_graph.sent().size(), 2u) << "the fetch waiting on the old session must not block";

    Session::getActiveSession()->updateState(Session::CLOSED, {}, nullptr);
    EXPECT_EQ(_events, (std::vector<std::string>{"FacebookFriendsDidFetchNotification:-2",
                                                 "FacebookLoginStatusChangedNotification:0"}));
    EXPECT_EQ(facade->getUser(), nullptr);
}

TEST_F(FacebookTest, ids_that_are_not_decimal_never_reach_the_store) {
    Facebook* facade = startUp(Session::CREATED);
    // An id is used as a step in a store path, so this one could lead to another entry. The whole
    // save is refused.
    facade->saveUserDetail(GraphUser::create(vorn::utils::JsonUtils::parse(R"({"id":"1/../2","name":"X"})")));
    facade->fetchFriends(nullptr);
    // An id with a slash, an empty one and a missing one are skipped; 5 is stored, with a zero
    // score as for any new friend.
    _graph.replyLast(0, R"({"data":[{"id":"a/b"},{"id":""},{"name":"no id"},{"id":"5"}]})");

    EXPECT_EQ(facade->getUser(), nullptr);
    EXPECT_EQ(stored(plist(), "__profiles__"), Value(ValueMap{{"5", Value(ValueMap{{"id", Value("5")}, {"score", Value("0")}})}}));
    EXPECT_EQ(facade->getFriend("a/b"), nullptr);
    // Lookups refuse such ids as well, even where the path would lead back to a stored person.
    EXPECT_EQ(facade->getFriend("../5"), nullptr);
}

TEST_F(FacebookTest, what_was_stored_is_there_after_a_restart) {
    Facebook* facade = signedIn();
    facade->fetchFriends(nullptr);
    _graph.replyLast(0, kFriends);
    // Drops what is in memory, so the new facade has to read the player and both friends from the
    // file.
    Facebook::destroyInstance();

    Facebook* restarted = Facebook::getInstance();
    ASSERT_NE(restarted->getUser(), nullptr);
    EXPECT_EQ(restarted->getUser()->getName(), "Ann");
    EXPECT_EQ(restarted->getFriends().size(), 2u);
}

} // namespace
