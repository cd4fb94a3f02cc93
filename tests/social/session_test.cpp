/*
 * Tests the login session from both sides of the platform layer. Session::start asks the
 * plugged-in platform, whose report through initActiveSession makes the active session; later
 * reports go through updateState, which replaces state and permissions and then runs the status
 * callback. Requests travel the other way, to a SessionImpl made by the platform, which here only
 * writes them to a log. State changes only through reports, not through the requests themselves.
 * Sessions and the platform are static, so each test has to leave both empty.
 */
#include "social/Session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using vorn::facebook::DefaultAudience;
using vorn::facebook::LoginBehavior;
using vorn::facebook::Session;
using vorn::facebook::SessionError;
using vorn::facebook::SessionImpl;
using vorn::facebook::SessionPlatform;
using Permissions = std::vector<std::string>;

std::string joined(const Permissions& permissions) {
    std::string text;
    for (const std::string& p : permissions) {
        // The comma is added once there is text before it: "a" and "b" give "a,b", and an empty
        // list gives an empty string.
        text += (text.empty() ? "" : ",") + p;
    }
    return text;
}

// Writes every request it gets into a log the test keeps.
class RecordingSessionImpl : public SessionImpl {
public:
    // The log is shared because the session side owns this object through a unique_ptr; the test
    // can read the entries whatever becomes of the object.
    explicit RecordingSessionImpl(std::shared_ptr<std::vector<std::string>> log) : _log(std::move(log)) {}

    void open(bool allowUI, const Permissions& permissions, DefaultAudience audience,
              LoginBehavior behavior) override {
        // Audience and behaviour are logged as their enum numbers, so opening silently with
        // permission "a" and values 3 and 3 gives "open silent [a] 3 3".
        _log->push_back("open " + std::string(allowUI ? "ui" : "silent") + " [" + joined(permissions) + "] " +
                        std::to_string(audience) + " " + std::to_string(behavior));
    }
    void close() override { _log->push_back("close"); }
    void requestReadPermissions(const Permissions& permissions) override {
        _log->push_back("read [" + joined(permissions) + "]");
    }
    void requestPublishPermissions(const Permissions& permissions) override {
        _log->push_back("publish [" + joined(permissions) + "]");
    }

private:
    std::shared_ptr<std::vector<std::string>> _log;
};

class SessionTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Destroys every session, including earlier ones that are no longer active, so no session
        // or callback reaches into the next test.
        Session::destroyAllSessions();
        Session::setPlatform({});
    }

    // A platform whose start answers at once with a start-up report.
    void plugInPlatform(Session::State reportedState, const Permissions& reportedPermissions = {}) {
        SessionPlatform platform;
        // State and permissions are captured by copy because start runs after this function has
        // returned. The fixture is captured for its counter and outlives the platform, which
        // TearDown replaces.
        platform.start = [this, reportedState, reportedPermissions] {
            ++_starts;
            Session::initActiveSession(reportedState, "app-17", reportedPermissions);
            // True means that the platform could be asked. By this point the report has already
            // arrived, inside the start call itself.
            return true;
        };
        // Each call makes a new object, but all of them write to the fixture's one log.
        platform.createImpl = [log = _log] { return std::make_unique<RecordingSessionImpl>(log); };
        Session::setPlatform(platform);
    }

    struct Report {
        Session* session;
        SessionError* error;
        // Taken while the callback runs. Reading it from the session later would give the newest
        // state instead of the one the callback saw.
        Session::State state;
    };

    // Records every status callback of `session`.
    void watch(Session* session) {
        session->setStatusCallback([this](Session* s, SessionError* e) { _reports.push_back({s, e, s->getState()}); });
    }

    int _starts = 0;
    std::shared_ptr<std::vector<std::string>> _log = std::make_shared<std::vector<std::string>>();
    std::vector<Report> _reports;
};

TEST_F(SessionTest, the_start_up_report_makes_the_one_active_session) {
    plugInPlatform(Session::CREATED_TOKEN_LOADED);
    // Plugging in a platform creates nothing by itself; a session appears only once start has
    // brought in the report.
    EXPECT_EQ(Session::getActiveSession(), nullptr);

    Session::start();

    EXPECT_EQ(_starts, 1);
    Session* session = Session::getActiveSession();
    ASSERT_NE(session, nullptr);
    // Asking again must return the same object and not build another.
    EXPECT_EQ(Session::getActiveSession(), session);
    EXPECT_EQ(session->getState(), Session::CREATED_TOKEN_LOADED);
    EXPECT_EQ(session->getAppId(), "app-17");
    EXPECT_TRUE(session->getPermissions().empty());
    EXPECT_FALSE(session->isOpened());
    EXPECT_FALSE(session->isClosed());
}

TEST_F(SessionTest, only_the_opened_states_count_as_open_and_only_the_closed_ones_as_closed) {
    struct Row {
        int state;
        bool opened;
        bool closed;
    };
    // Walks the raw enum values 0 to 7: 0 to 3 are neither open nor closed, 4 and 5 are open, 6
    // and 7 are closed, and none is both.
    const Row rows[] = {
        {0, false, false}, {1, false, false}, {2, false, false}, {3, false, false},
        {4, true, false},  {5, true, false},  {6, false, true},  {7, false, true},
    };
    // A session can also be built directly. Calling init repeatedly on the same object overwrites
    // its state, which spares the test a session for each row.
    Session session;
    for (const Row& row : rows) {
        session.init(Session::State(row.state), "id", {});
        EXPECT_EQ(session.isOpened(), row.opened) << row.state;
        EXPECT_EQ(session.isClosed(), row.closed) << row.state;
    }
}

TEST_F(SessionTest, a_state_report_replaces_state_and_permissions_then_calls_back_once) {
    plugInPlatform(Session::CREATED, {"public_profile", "email", "user_friends"});
    Session::start();
    Session* session = Session::getActiveSession();
    watch(session);

    // "user_friends" is in the old and the new list, "email" only in the old one and
    // "publish_actions" only in the new one, so a merge and a replacement give different answers
    // below.
    session->updateState(Session::OPENED, {"publish_actions", "user_friends"}, nullptr);

    ASSERT_EQ(_reports.size(), 1u);
    EXPECT_EQ(_reports[0].session, session);
    EXPECT_EQ(_reports[0].error, nullptr);
    EXPECT_EQ(_reports[0].state, Session::OPENED) << "the callback must see the new state";
    EXPECT_TRUE(session->isOpened());
    EXPECT_EQ(session->getPermissions(), (Permissions{"publish_actions", "user_friends"}));
    EXPECT_TRUE(session->hasPermission("publish_actions"));
    EXPECT_TRUE(session->hasPermission("user_friends"));
    EXPECT_FALSE(session->hasPermission("email")) << "the old list must be replaced, not merged";
    // Permission names are compared with case, and an empty name matches nothing.
    EXPECT_FALSE(session->hasPermission("Publish_actions"));
    EXPECT_FALSE(session->hasPermission(""));
}

TEST_F(SessionTest, every_report_calls_back_even_a_repeated_state_and_passes_the_error_on) {
    Session session;
    watch(&session);
    SessionError error{190, "token expired"};

    session.updateState(Session::OPENED, {}, nullptr);
    // The state does not change here, yet the callback must still run, because a listener counts
    // reports and not transitions.
    session.updateState(Session::OPENED, {}, nullptr);
    session.updateState(Session::CLOSED_LOGIN_FAILED, {}, &error);

    ASSERT_EQ(_reports.size(), 3u);
    EXPECT_EQ(_reports[1].state, Session::OPENED);
    // The very same pointer is handed on. The callback gets no object of its own, so the error has
    // to live at least as long as the updateState call.
    EXPECT_EQ(_reports[2].error, &error);
    EXPECT_TRUE(session.isClosed());
}

TEST_F(SessionTest, a_report_without_a_callback_updates_silently) {
    Session session;
    // With no callback set, the update must neither fail nor lose the new state and permissions.
    session.updateState(Session::OPENED_TOKEN_UPDATED, {"email"}, nullptr);
    EXPECT_TRUE(session.isOpened());
    EXPECT_TRUE(session.hasPermission("email"));
}

TEST_F(SessionTest, a_callback_may_replace_itself_while_it_runs) {
    Session session;
    std::vector<std::string> seen;
    const std::string name(64, 'x');  // on the heap, so a destroyed callback would be caught
    session.setStatusCallback([&session, &seen, name](Session*, SessionError*) {
        // The replacement comes first and the captured name is read afterwards. That works only if
        // the session keeps the running callback alive until it returns. The first report
        // therefore records the name, and the second reaches the new callback.
        session.setStatusCallback([&seen](Session*, SessionError*) { seen.push_back("second"); });
        seen.push_back(name);
    });
    session.updateState(Session::OPENING, {}, nullptr);
    session.updateState(Session::OPENED, {}, nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{name, "second"}));
}

TEST_F(SessionTest, requests_go_to_the_platform_unchanged_and_change_nothing_until_it_reports) {
    plugInPlatform(Session::CREATED_TOKEN_LOADED, {"public_profile"});
    Session::start();
    Session* session = Session::getActiveSession();
    watch(session);

    // The two open calls differ in each argument except the audience, so a fixed or swapped
    // argument would show in the log. An empty permission list must arrive as "[]".
    session->open(false, {"public_profile", "user_friends"}, DefaultAudience(3), LoginBehavior(3));
    session->open(true, {}, DefaultAudience(3), LoginBehavior(0));
    session->requestReadPermissions({"email"});
    session->requestPublishPermissions({"publish_actions"});
    session->close();

    EXPECT_EQ(*_log, (std::vector<std::string>{"open silent [public_profile,user_friends] 3 3", "open ui [] 3 0",
                                               "read [email]", "publish [publish_actions]", "close"}));
    // The recording object never reports back, so the state, the permissions and the callback list
    // must be exactly as they were after start.
    EXPECT_EQ(session->getState(), Session::CREATED_TOKEN_LOADED);
    EXPECT_EQ(session->getPermissions(), (Permissions{"public_profile"}));
    EXPECT_TRUE(_reports.empty());
}

TEST_F(SessionTest, without_a_platform_nothing_starts_and_requests_go_nowhere) {
    Session::start();
    EXPECT_EQ(Session::getActiveSession(), nullptr);

    // The report is made directly here, so a session exists with no platform behind it. Its
    // requests must be dropped without changing its state.
    Session::initActiveSession(Session::CREATED, "app-17", {});
    Session* session = Session::getActiveSession();
    ASSERT_NE(session, nullptr);
    session->open(true, {"email"}, DefaultAudience(3), LoginBehavior(0));
    session->requestPublishPermissions({"publish_actions"});
    session->close();
    EXPECT_EQ(session->getState(), Session::CREATED);
    EXPECT_FALSE(session->isOpened());
    EXPECT_TRUE(_log->empty());
}

// Whoever waits for the session at launch must know whether a report is
// still owed, and never wait for one that cannot come.
TEST_F(SessionTest, a_start_is_awaited_only_while_the_platform_owes_its_report) {
    // The rows differ in whether start can be called, what it returns, and whether the report
    // comes inside the call, later or not at all.
    enum Platform { NONE, ANSWERS_AT_ONCE, ANSWERS_LATER, CANNOT_BE_ASKED };
    const struct {
        const char* name;
        Platform platform;
        bool startingAfterStart;
    } rows[] = {
        {"no platform", NONE, false},
        {"answers inside its start", ANSWERS_AT_ONCE, false},
        {"answers on a later frame", ANSWERS_LATER, true},
        {"cannot be asked", CANNOT_BE_ASKED, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SessionPlatform platform;
        // For NONE the start function stays empty, which must count as having no platform.
        if (row.platform != NONE) {
            // Holds a reference to the row, which is fine because start is called within the same
            // pass of the loop.
            platform.start = [&row] {
                if (row.platform == ANSWERS_AT_ONCE) {
                    Session::initActiveSession(Session::CREATED, "app-17", {});
                }
                // A platform that has already answered still returns true, so the return value
                // alone cannot mean that a report is owed. False means that none will come.
                return row.platform != CANNOT_BE_ASKED;
            };
        }
        Session::setPlatform(platform);

        Session::start();
        EXPECT_EQ(Session::isStarting(), row.startingAfterStart);
        // This is the late report for the waiting row. For the other rows it is an extra one, and
        // it must not start a wait.
        Session::initActiveSession(Session::CREATED, "app-17", {});
        EXPECT_FALSE(Session::isStarting()) << "the start-up report ends the wait";
        // Leaves no session behind, so the next row begins with none active.
        Session::destroyAllSessions();
    }
}

TEST_F(SessionTest, a_second_start_up_report_takes_over_and_the_first_session_stays_valid) {
    plugInPlatform(Session::CREATED);
    Session::start();
    Session* first = Session::getActiveSession();
    watch(first);
    first->updateState(Session::OPENED, {"email"}, nullptr);

    // Makes a new session object and leaves the first one alone, so a pointer kept from before the
    // second report can still be used.
    Session::initActiveSession(Session::CLOSED, "app-18", {});
    Session* second = Session::getActiveSession();
    ASSERT_NE(second, first);
    // The callback was set on the first session only and does not move to the new one, so the
    // report count must stay at 1.
    Session::getActiveSession()->updateState(Session::OPENING, {}, nullptr);

    EXPECT_EQ(_reports.size(), 1u) << "a report for the active session reached the earlier one";
    EXPECT_EQ(second->getAppId(), "app-18");
    EXPECT_EQ(second->getState(), Session::OPENING);
    EXPECT_EQ(first->getState(), Session::OPENED);
    EXPECT_TRUE(first->hasPermission("email"));
}

} // namespace
