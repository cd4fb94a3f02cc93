// The first lobby against the dev server (the ctest fixture's run, in
// KELVO_DEVSERVER_DIR), with the real Java side and the desktop's resources:
// a touch on a machine of the list loads it from the server, its
// configuration and its package, up to the play scene.
#include "app/GameApplication.h"
#include "app/GameScene.h"
#include "app/ShellScreens.h"
#include "engine/menu/MenuItem.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbyScreen.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"
#include "support/EngineFrames.h"
#include "support/GameOnDevserver.h"
#include "support/InputDriver.h"
#include "support/JvmTestEnvironment.h"
#include "support/LaunchToLobby.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

::testing::Environment* const jvm =
    ::testing::AddGlobalTestEnvironment(kelvo_test::JvmTestEnvironment::withOwnDataFolder());

using LobbyDevserver = GameOnDevserver;

TEST_F(LobbyDevserver, a_touch_on_a_machine_loads_its_configuration_and_package_from_the_server_up_to_the_play_scene) {
    slots_kelvo::ShellScreens& screens = slots_kelvo::shellScreens();
    slots_kelvo::installLobbyScreen(screens);
    std::string played;
    screens.playScene = [&played](slots_kelvo::SlotTheme* theme, int lobbyValue) -> engine::Scene* {
        played = theme ? theme->tag : "(none)";
        return slots_kelvo::GameScene::create(theme, lobbyValue);
    };

    slots_kelvo::GameApplication application;
    slots_kelvo::LobbyScene* lobby = launchToLobby(application);
    ASSERT_NE(lobby, nullptr) << "the lobby was never reached";
    engine::MenuItem* oz = machineButton(lobby, "oz");
    ASSERT_NE(oz, nullptr);
    ASSERT_TRUE(oz->isEnabled());
    const engine::Vec2 centre = oz->convertToWorldSpace(engine::Vec2(oz->getContentSize()) / 2);
    InputDriver().tap(centre.x, centre.y);

    EXPECT_TRUE(runFramesUntil([&played] { return !played.empty(); })) << "the play scene was never asked for";
    EXPECT_EQ(played, "oz");
    EXPECT_GT(slots_kelvo::SlotsController::getInstance()->getReelStripsLength(), 0) << "the configuration is in";
    EXPECT_TRUE(std::filesystem::exists(writable.path() + "oz/about.txt")) << "the package is unzipped";

    screens.playScene = nullptr;
}

} // namespace
