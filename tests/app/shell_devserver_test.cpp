// The game's start-up against the dev server (the ctest fixture's run, in
// KELVO_DEVSERVER_DIR), with the real Java side and the desktop's resources:
// from launch to the lobby with the controller filled.
#include "app/GameApplication.h"
#include "app/ShellScreens.h"
#include "core/Utils.h"
#include "engine/nodes/Label.h"
#include "engine/runtime/Director.h"
#include "lobby/LobbyMainLayer.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbyScreen.h"
#include "social/Facebook.h"
#include "social/Session.h"
#include "state/Me.h"
#include "state/SlotsController.h"
#include "support/GameOnDevserver.h"
#include "support/JvmTestEnvironment.h"
#include "support/LaunchToLobby.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Director;
using slots_kelvo::SlotsController;

::testing::Environment* const jvm =
    ::testing::AddGlobalTestEnvironment(kelvo_test::JvmTestEnvironment::withOwnDataFolder());

using ShellDevserverTest = GameOnDevserver;

TEST_F(ShellDevserverTest, start_up_logs_in_and_reaches_the_lobby_with_the_player_levels_and_configuration) {
    slots_kelvo::GameApplication application;
    slots_kelvo::LobbyScene* lobby = launchToLobby(application);
    ASSERT_NE(lobby, nullptr) << "the lobby was never reached";

    EXPECT_EQ(lobby->lobbyValue, -1);
    SlotsController* controller = SlotsController::getInstance();
    const slots_kelvo::Me* me = controller->getMe();
    ASSERT_NE(me, nullptr);
    EXPECT_FALSE(me->deviceId.empty());
    EXPECT_EQ(me->deviceId, controller->getDeviceId());
    EXPECT_NE(controller->getLevelInfo(static_cast<unsigned int>(me->xpLevel)), nullptr);
    EXPECT_NE(controller->getLevelInfo(static_cast<unsigned int>(me->xpLevel + 8)), nullptr);
    EXPECT_NE(controller->getConfig(), nullptr);
    EXPECT_FALSE(controller->getThemes().empty());

    auto* layer =
        dynamic_cast<slots_kelvo::LobbyMainLayer*>(lobby->getChildByTag(slots_kelvo::LobbyScene::MAIN_LAYER_TAG));
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->coinLabel, nullptr);
    EXPECT_EQ(layer->coinLabel->getString(), slots_kelvo::Utils::toStringWithComma(me->coins));
}

// The launch plugs in the phone's social layer: its session start reaches our
// Java session class, whose start-up report makes the active session.
TEST_F(ShellDevserverTest, start_up_reaches_the_java_social_session_whose_report_makes_the_session) {
    slots_kelvo::GameApplication application;
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    ASSERT_TRUE(runFramesUntil([] { return vorn::facebook::Session::getActiveSession() != nullptr; }))
        << "the Java side never reported a session";

    vorn::facebook::Session* session = vorn::facebook::Session::getActiveSession();
    EXPECT_EQ(session->getState(), vorn::facebook::Session::CREATED) << "nothing is remembered on a new device";
    EXPECT_EQ(session->getAppId(), "700100200");
    EXPECT_FALSE(vorn::facebook::Facebook::isSessionSettling());
}

} // namespace
