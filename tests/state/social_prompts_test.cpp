/*
 * Checks when the controller prompts a player about Facebook: the request for publish permission
 * and the tip to connect. The answers depend on the active session, on whether the player is
 * known, on the player's experience and on flags in the key-value store, and the tests change
 * these step by step. One question has a side effect: an unforced tip shown to a player with
 * experience clears its own flag.
 */
#include "engine/runtime/Director.h"
#include "engine/storage/UserDefault.h"
#include "social/Facebook.h"
#include "social/GraphUser.h"
#include "social/Session.h"
#include "social/utils/JsonUtils.h"

#include "ControllerFixture.h"
#include "support/FakeGraph.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using slots_kelvo::Value;
using slots_kelvo::ValueMap;
using vorn::facebook::Facebook;
using vorn::facebook::Session;

const char* const kPlayerId = "100004219876543";

class SocialPromptsTest : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        _graph.plugIn();
    }
    void TearDown() override {
        // Outstanding requests are answered while the fake graph, Facebook and the sessions still
        // exist; a reply delivered later could reach destroyed objects. The base fixture, set up
        // first, goes last.
        _graph.replyToAll(1);
        FakeGraph::unplug();
        Facebook::destroyInstance();
        Session::destroyAllSessions();
        engine::Director::destroyInstance();
        ControllerFixture::TearDown();
    }

    // The platform's start-up report with the given state.
    void sessionIn(Session::State state) { Session::initActiveSession(state, "4242", {}); }
    void playerKnown() {
        Facebook::getInstance()->saveUserDetail(vorn::facebook::GraphUser::create(
            vorn::utils::JsonUtils::parse(std::string(R"({"id":")") + kPlayerId + R"(","name":"Me"})")));
    }
    engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

    FakeGraph _graph;
};

TEST_F(SocialPromptsTest, publish_permission_is_asked_of_a_signed_in_player_until_declined) {
    EXPECT_FALSE(controller->shouldRequestPublishPermission()); // no session at all
    sessionIn(Session::OPENED);
    EXPECT_FALSE(controller->shouldRequestPublishPermission()); // no player known yet
    playerKnown();
    EXPECT_TRUE(controller->shouldRequestPublishPermission());

    // The flag is stored per player under a key that ends in the player's id, so the yes stored
    // for another id below does not lift this refusal.
    store()->setBoolForKey("publish_action_" + std::string(kPlayerId), false);
    EXPECT_FALSE(controller->shouldRequestPublishPermission());
    store()->setBoolForKey("publish_action_someone_else", true);
    EXPECT_FALSE(controller->shouldRequestPublishPermission());
}

TEST_F(SocialPromptsTest, publish_permission_is_not_asked_while_the_session_is_closed) {
    // The player is known here, so the session that is not open is what withholds the request.
    sessionIn(Session::CREATED);
    playerKnown();
    EXPECT_FALSE(controller->shouldRequestPublishPermission());
}

TEST_F(SocialPromptsTest, the_connect_tip_shows_once_to_a_player_with_experience) {
    withPlayer(ValueMap{{"xp", Value(1200LL)}});
    EXPECT_TRUE(controller->shouldShowFacebookTipsDlg(false));
    // The default passed is true, so reading false proves that the first question wrote the flag.
    EXPECT_FALSE(store()->getBoolForKey("show_fb_dlg", true));
    EXPECT_FALSE(controller->shouldShowFacebookTipsDlg(false));
    EXPECT_TRUE(controller->shouldShowFacebookTipsDlg(true)); // forced, and it stores nothing
    EXPECT_FALSE(controller->shouldShowFacebookTipsDlg(false));

    store()->setBoolForKey("show_fb_dlg", true); // a level-up to a multiple of five
    EXPECT_TRUE(controller->shouldShowFacebookTipsDlg(false));
}

TEST_F(SocialPromptsTest, the_connect_tip_always_shows_to_a_new_player_and_never_when_connected) {
    withPlayer(ValueMap{{"xp", Value(0LL)}});
    // Without experience the question does not use up the flag, so repeated calls give the same
    // answer.
    for (int call = 0; call < 3; ++call) {
        EXPECT_TRUE(controller->shouldShowFacebookTipsDlg(false));
    }
    EXPECT_TRUE(store()->getBoolForKey("show_fb_dlg", true));

    sessionIn(Session::OPENED);
    // An open session outweighs even the forced request.
    EXPECT_FALSE(controller->shouldShowFacebookTipsDlg(true));
    EXPECT_FALSE(controller->shouldShowFacebookTipsDlg(false));
}

} // namespace
