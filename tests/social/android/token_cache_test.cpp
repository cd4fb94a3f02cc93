// Our Java session keeps the platform's remembered login in the app's data
// folder, so a later run of the game reopens it.
#include "SocialJvm.h"

#include "social/Facebook.h"
#include "social/GraphUser.h"
#include "social/Session.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/jni/JniHelper.h"
#include "engine/runtime/Director.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using engine::JniHelper;
using vorn::facebook::Facebook;
using vorn::facebook::Session;

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class TokenCacheTest : public ::testing::Test {
protected:
    // Every test works in its own folder, so a login kept by one test cannot be found by another.
    void SetUp() override {
        engine::Director::getInstance();
        resetSocialState();
        // The property has to be in place before startJavaSession, which looks for the kept login
        // in that folder. System.setProperty returns the previous value as a String, hence the
        // string-returning call.
        JniHelper::callStaticStringMethod("java/lang/System", "setProperty", std::string("kelvo.data.dir"),
                                          dataFolder.path());
    }
    void TearDown() override {
        // The property belongs to the whole Java process, so it would otherwise still name this
        // folder when the next test runs.
        JniHelper::callStaticStringMethod("java/lang/System", "clearProperty", std::string("kelvo.data.dir"));
        Facebook::destroyInstance();
        Session::destroyAllSessions();
        engine::Director::destroyInstance();
    }

    // The name is appended without a separator, so the folder path must end in one.
    std::string cacheFile() const { return dataFolder.path() + "social-session.properties"; }

    TempFolder dataFolder;
    engine::AutoreleasePool pool;
};

TEST_F(TokenCacheTest, a_kept_login_is_reopened_at_the_next_start_and_a_logout_forgets_it) {
    // What an earlier run left.
    std::ofstream(cacheFile()) << "user=100002\npermissions=email\n";
    Session* session = startJavaSession();
    ASSERT_NE(session, nullptr);
    ASSERT_EQ(session->getState(), Session::CREATED_TOKEN_LOADED);
    EXPECT_EQ(session->getPermissions(), std::vector<std::string>{"email"});

    Facebook::getInstance()->start();
    ASSERT_TRUE(runFramesUntil([] { return Facebook::getInstance()->getUser() != nullptr; }));
    EXPECT_EQ(Facebook::getInstance()->getUser()->getName(), "Tomas Reel") << "signed in as someone else";

    session->requestPublishPermissions({"publish_actions"});
    ASSERT_TRUE(runFramesUntil([session] { return session->hasPermission("publish_actions"); }));
    // The granted permission joins the kept one, so email becomes email,publish_actions and the
    // next start knows both.
    EXPECT_NE(readText(cacheFile()).find("permissions=email,publish_actions"), std::string::npos)
        << readText(cacheFile());

    session->close();
    // The close is reported over later frames, so the file is checked after the session says it is
    // closed.
    ASSERT_TRUE(runFramesUntil([session] { return session->isClosed(); }));
    EXPECT_FALSE(std::filesystem::exists(cacheFile()));
    EXPECT_EQ(startJavaSession()->getState(), Session::CREATED) << "a logout is remembered too";
}

TEST_F(TokenCacheTest, a_cache_that_names_no_user_is_no_login) {
    // Empty text, an empty user, an id with path characters and bytes that are not valid UTF-8
    // must all give a plain CREATED session.
    for (const char* text : {"", "user=\n", "user=../100001\n", "\xff\xfe garbage"}) {
        SCOPED_TRACE(text);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the session starts.
        std::ofstream(cacheFile()) << text;
        Session* session = startJavaSession();
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(session->getState(), Session::CREATED);
    }
}

} // namespace
