/*
 * Takes the social layer through a player's whole way over the Java side, from login to a restart
 * that reads everything back from files. Each step starts an operation, runs frames until a
 * callback has changed a local variable or an event was recorded, and then checks the outcome. The
 * steps of the long test build on one another: scores are stored on friends fetched before, and
 * the restart expects what the earlier steps left behind.
 */
#include "SocialJvm.h"

#include "social/AppRequests.h"
#include "social/Facebook.h"
#include "social/FeedDialogBuilder.h"
#include "social/GraphRequest.h"
#include "social/GraphScore.h"
#include "social/GraphUser.h"
#include "social/PhotoLoader.h"
#include "social/PhotoLoaderEvent.h"
#include "social/Request.h"
#include "social/RequestDialogBuilder.h"
#include "social/Session.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/jni/JniHelper.h"
#include "engine/network/HttpClient.h"
#include "engine/runtime/Director.h"
#include "engine/textures/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::JniHelper;
using vorn::facebook::AppRequests;
using vorn::facebook::Facebook;
using vorn::facebook::GraphUser;
using vorn::facebook::PhotoLoader;
using vorn::facebook::Session;

// The id the login is expected to yield, which also begins the ids of the player's posts.
const char* const kPlayer = "100001";

// The engine thread is this test's thread: it runs the frames in which our
// Java classes' reports arrive.
class SocialRoad : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance();
        resetSocialState();
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        for (const char* name : {vorn::facebook::FacebookLoginStatusChangedNotification,
                                 vorn::facebook::FacebookUserDetailDidFetchNotification,
                                 vorn::facebook::FacebookFriendsDidFetchNotification,
                                 vorn::facebook::FacebookScoresDidFetchNotification,
                                 vorn::facebook::PhotoLoaderLoadedNotification}) {
            // Events are recorded by name, except a loaded picture, which is recorded by the user
            // id it belongs to. The cast is valid only for that event, so the name is compared
            // first, as text and not as a pointer.
            dispatcher->addCustomEventListener(name, [this, name](engine::EventCustom* event) {
                events.push_back(name == std::string(vorn::facebook::PhotoLoaderLoadedNotification)
                                     ? static_cast<vorn::facebook::PhotoLoaderEvent*>(event)->getUid()
                                     : name);
            });
        }
    }
    void TearDown() override {
        // The facades go before the sessions they work with. The director goes last and takes the
        // listeners with it, while the record they write to still exists.
        AppRequests::destroyInstance();
        Facebook::destroyInstance();
        Session::destroyAllSessions();
        engine::HttpClient::destroyInstance();
        engine::Director::destroyInstance();
    }

    static std::string graphCalls() { return JniHelper::callStaticStringMethod("com/vorn/facebook/Request", "calls"); }

    // Returned as a set, so the checks do not depend on the order in which the service lists
    // friends.
    static std::set<std::string> friendIds() {
        std::set<std::string> ids;
        for (GraphUser* user : Facebook::getInstance()->getFriends()) {
            ids.insert(user->getId());
        }
        return ids;
    }

    // A type below zero, the default, asks for the requests of all types.
    static std::set<std::string> storedRequestIds(int type = -1) {
        std::set<std::string> ids;
        for (vorn::facebook::GraphRequest* request :
             type < 0 ? AppRequests::getInstance()->getRequests() : AppRequests::getInstance()->getRequests(type)) {
            ids.insert(request->getId());
        }
        return ids;
    }

    bool saw(const std::string& event) const { return std::count(events.begin(), events.end(), event) > 0; }

    std::vector<std::string> events;
    engine::AutoreleasePool pool;
};

TEST_F(SocialRoad, login_profiles_scores_and_a_picture_survive_a_restart_from_the_stored_files) {
    Session* session = startJavaSession();
    ASSERT_NE(session, nullptr);
    // Nothing is remembered after the reset, so the session starts without a token. The restart
    // further down expects CREATED_TOKEN_LOADED instead.
    EXPECT_EQ(session->getState(), Session::CREATED);
    EXPECT_EQ(session->getAppId(), "700100200");

    // Started before the session is opened, so the facade is already there when the login is
    // reported.
    Facebook::getInstance()->start();
    session->open(true, {"email", "user_friends"}, vorn::facebook::DefaultAudience(3),
                  vorn::facebook::LoginBehavior(0));
    // The player is fetched as a consequence of the login, so this one wait covers both.
    ASSERT_TRUE(runFramesUntil([] { return Facebook::getInstance()->getUser() != nullptr; }))
        << "the player was never fetched after the login; Graph calls:\n" << graphCalls();
    EXPECT_TRUE(session->isOpened());
    EXPECT_EQ(session->getPermissions(), (std::vector<std::string>{"email", "user_friends"}));
    EXPECT_TRUE(saw(vorn::facebook::FacebookLoginStatusChangedNotification));
    GraphUser* player = Facebook::getInstance()->getUser();
    EXPECT_EQ(player->getId(), kPlayer);
    EXPECT_EQ(player->getName(), "Mira Kovan");
    EXPECT_TRUE(player->getBool("installed"));

    // -1 stands for no answer yet, here and in the steps below, so a failed call ends the wait too
    // and is caught by the check on the error.
    int friendsError = -1;
    size_t friendsCount = 0;
    Facebook::getInstance()->fetchFriends([&](int error, const engine::Vector<GraphUser*>& friends) {
        friendsError = error;
        friendsCount = friends.size();
    });
    ASSERT_TRUE(runFramesUntil([&] { return friendsError != -1; }));
    EXPECT_EQ(friendsError, 0);
    EXPECT_EQ(friendsCount, 3u);
    EXPECT_EQ(friendIds(), (std::set<std::string>{"100002", "100003", "100004"}));
    // This friend is listed without having the game installed. The score checks use the other two.
    EXPECT_FALSE(Facebook::getInstance()->getFriend("100004")->getBool("installed"));

    int scoresError = -1;
    Facebook::getInstance()->fetchScores([&](int error, const engine::Vector<vorn::facebook::GraphScore*>&) {
        scoresError = error;
    });
    ASSERT_TRUE(runFramesUntil([&] { return scoresError != -1; }));
    EXPECT_EQ(scoresError, 0);
    // Fetched scores are written onto the friend objects as text, which is why the friends had to
    // be fetched first.
    EXPECT_EQ(Facebook::getInstance()->getFriend("100002")->getString("score"), "5200");
    EXPECT_EQ(Facebook::getInstance()->getFriend("100003")->getString("score"), "800");

    // Posted unless the service already holds as much, so a second run against the same server passes too.
    const long score = 9100;
    Facebook::getInstance()->postScore(score);
    // The dirty score is the one still to be confirmed, and it falls to 0 when the service has
    // taken it.
    ASSERT_TRUE(runFramesUntil([] { return Facebook::getInstance()->getDirtyScore() == 0; }))
        << "the score was never confirmed; Graph calls:\n" << graphCalls();
    long serviceScore = -1;
    vorn::facebook::Request::requestForMyScore([&](int error, const engine::Vector<vorn::facebook::GraphScore*>& s) {
        // Separates three cases: -1 is no answer yet, -2 is an error or an empty list, and
        // anything else is the score. A failure thus ends the wait at once and fails the
        // comparison below.
        serviceScore = error == 0 && !s.empty() ? s.at(0)->getScore() : -2;
    })->execute();
    ASSERT_TRUE(runFramesUntil([&] { return serviceScore != -1; }));
    // At least and not equal, since the service may hold a higher score from before.
    EXPECT_GE(serviceScore, score);

    int requestsError = -1;
    AppRequests::getInstance()->fetchAppRequests(
        [&](int error, const engine::Vector<vorn::facebook::GraphRequest*>&) { requestsError = error; });
    ASSERT_TRUE(runFramesUntil([&] { return requestsError != -1; }));
    EXPECT_EQ(requestsError, 0);
    EXPECT_EQ(storedRequestIds(), (std::set<std::string>{"600001_100001", "600002_100001"}));
    // Only one of the two stored requests has the type 10001, so the filter has something to leave
    // out.
    EXPECT_EQ(storedRequestIds(10001), std::set<std::string>{"600001_100001"});
    EXPECT_EQ(AppRequests::getInstance()->getRequest("600001_100001")->getFrom()->getName(), "Tomas Reel");
    AppRequests::getInstance()->clearRequest("600002_100001");
    // Checked without running a frame: clearing takes the request out of the local store at once.
    EXPECT_EQ(storedRequestIds(), std::set<std::string>{"600001_100001"});
    // Deleting one that the service does not hold brings its refusal back unchanged.
    int deleteError = -1;
    // Starts as true, so the false expected below can only come from the reply.
    bool deleted = true;
    vorn::facebook::Request::requestForDelete("600099_100001", [&](int error, bool succeeded) {
        deleteError = error;
        deleted = succeeded;
    })->execute();
    ASSERT_TRUE(runFramesUntil([&] { return deleteError != -1; }));
    EXPECT_EQ(deleteError, 404);
    EXPECT_FALSE(deleted);

    int giftError = -1;
    std::string giftRequestId;
    std::vector<std::string> giftRecipients;
    vorn::facebook::RequestDialogBuilder::create()
        ->setMessage("A gift of coins for you")
        ->setTo(std::vector<std::string>{"100002", "100003"})
        ->setType(10001)
        ->setCallback([&](int error, const std::string& requestId, const std::vector<std::string>& recipients) {
            giftError = error;
            giftRequestId = requestId;
            giftRecipients = recipients;
        })
        ->build()
        ->show();
    ASSERT_TRUE(runFramesUntil([&] { return giftError != -1; }));
    EXPECT_EQ(giftError, 0);
    EXPECT_FALSE(giftRequestId.empty());
    EXPECT_EQ(giftRecipients, (std::vector<std::string>{"100002", "100003"}));
    // The builder puts the type into the data as the JSON {"_t":10001} and joins the recipients
    // with a comma.
    EXPECT_NE(JniHelper::callStaticStringMethod("com/vorn/facebook/WebDialog", "calls")
                  .find("|apprequests|{data={\"_t\":10001}, message=A gift of coins for you, to=100002,100003}"),
              std::string::npos);

    int feedError = -1;
    std::string postId;
    vorn::facebook::FeedDialogBuilder::create()
        ->setName("Big win")
        ->setLink("http://127.0.0.1/kelvo")
        ->setCallback([&](int error, const std::string& id) {
            feedError = error;
            postId = id;
        })
        ->build()
        ->show();
    ASSERT_TRUE(runFramesUntil([&] { return feedError != -1; }));
    EXPECT_EQ(feedError, 0);
    // Searching backwards from position 0 can match only at the start, so this asks whether the id
    // begins with "100001_".
    EXPECT_EQ(postId.rfind(std::string(kPlayer) + "_", 0), 0u) << postId;

    PhotoLoader::getInstance()->download("100002", 128);
    // The picture's event was recorded under the friend's id, so this waits for exactly that
    // picture.
    ASSERT_TRUE(runFramesUntil([this] { return saw("100002"); }));
    engine::Texture2D* picture = PhotoLoader::getInstance()->loadTexture("100002");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPixelSize().width, 128);

    // A restart: the library starts again; the platform has kept the login.
    AppRequests::destroyInstance();
    Facebook::destroyInstance();
    // Emptied here so that the check at the end sees only the Graph calls made after the restart.
    JniHelper::callStaticVoidMethod("com/vorn/facebook/Request", "clearCalls");
    // The old session was not destroyed, so the helper waits for a different one to become active.
    Session* restarted = startJavaSession();
    EXPECT_EQ(restarted->getState(), Session::CREATED_TOKEN_LOADED);
    // No Graph fetch has been started since the restart, so the player, the friends and their
    // scores must come from the stored file.
    ASSERT_NE(Facebook::getInstance()->getUser(), nullptr) << "the player was not read back from facebook.plist";
    EXPECT_EQ(Facebook::getInstance()->getUser()->getName(), "Mira Kovan");
    EXPECT_EQ(friendIds(), (std::set<std::string>{"100002", "100003", "100004"}));
    EXPECT_EQ(Facebook::getInstance()->getFriend("100002")->getString("score"), "5200");
    EXPECT_TRUE(PhotoLoader::getInstance()->isPhotoExist("100002"));
    // The request cleared before the restart must stay away, so the filtered and the full list
    // both hold the one that was kept.
    EXPECT_EQ(storedRequestIds(10001), std::set<std::string>{"600001_100001"})
        << "apprequests.plist did not keep the request, or kept the cleared one";
    EXPECT_EQ(storedRequestIds(), std::set<std::string>{"600001_100001"});

    Facebook::getInstance()->start();
    // No call to open is made this time: the facade's start opens the session with the remembered
    // login.
    ASSERT_TRUE(runFramesUntil([restarted] { return restarted->isOpened(); }));
    EXPECT_EQ(graphCalls(), "") << "a stored player was fetched again";
}

TEST_F(SocialRoad, a_second_start_up_report_moves_login_changes_to_the_new_session) {
    startJavaSession();
    // Creates the facade while the first session is active, so it has to move over when the second
    // one is reported.
    Facebook::getInstance();
    Session* second = startJavaSession();
    // Forgets earlier events, so that the wait below can end only on the login of the second
    // session.
    events.clear();

    second->open(true, {"email"}, vorn::facebook::DefaultAudience(3), vorn::facebook::LoginBehavior(0));
    ASSERT_TRUE(runFramesUntil([this] { return saw(vorn::facebook::FacebookLoginStatusChangedNotification); }))
        << "the login of the new session never reached the facade";
    // The facade must also act on the login and fetch the player, not just pass the event on.
    ASSERT_TRUE(runFramesUntil([] { return Facebook::getInstance()->getUser() != nullptr; }));
}

} // namespace
