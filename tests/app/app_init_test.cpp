// The app-init path a phone takes: the Java side's view reports its drawing
// surface, and the engine's native makes the view, has the game's hook make
// the application, and launches it; a later surface only brings its size.
// A process has one application, so this runs in a program of its own.
#include "app/GameApplication.h"
#include "app/GameScene.h"
#include "app/Loading.h"
#include "app/ShellScreens.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/jni/JniHelper.h"
#include "engine/platform/Application.h"
#include "engine/platform/DrawingView.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "server/SlotsKelvoClient.h"
#include "support/EngineFrames.h"
#include "support/JvmTestEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using engine::Director;
using engine::JniHelper;

const char* const kView = "com/brontek/engine/EngineView";

::testing::Environment* const jvm =
    ::testing::AddGlobalTestEnvironment(kelvo_test::JvmTestEnvironment::withOwnDataFolder());

TEST(AppInit, the_first_surface_launches_the_game_once_and_a_later_one_only_brings_its_size) {
    TempFolder folder;
    engine::FileUtils::getInstance()->setWritablePath(folder.path());
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(folder.path());
    setenv("KELVO_GATE_URL", "http://127.0.0.1:1/gate.json", 1);
    ASSERT_EQ(engine::Application::getInstance(), nullptr);

    ASSERT_TRUE(JniHelper::callStaticBooleanMethod(kView, "surfaceCreated", 1024, 600));
    // The login runs against a closed port and may fail within the next frames:
    // listen for its end before any frame runs, and let it end before the engine goes.
    bool ended = false;
    Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "connectCB", [&ended](engine::EventCustom*) { ended = true; });
    engine::Application* application = engine::Application::getInstance();
    EXPECT_NE(dynamic_cast<slots_kelvo::GameApplication*>(application), nullptr);
    const engine::DrawingView* view = Director::getInstance()->getDrawingView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getTitle(), "") << "the surface's view, not one the launch made";
    EXPECT_EQ(view->getFrameSize(), engine::Size(1024, 600));
    const slots_kelvo::ShellScreens& screens = slots_kelvo::shellScreens();
    EXPECT_TRUE(screens.lobbyScene && screens.playScene && screens.networkErrorDlg && screens.kickedDlg &&
                screens.downloadErrDlg)
        << "the hook installs the screens before the first scene";
    Director::getInstance()->mainLoop(1.0f / 60);
    engine::Scene* first = Director::getInstance()->getRunningScene();
    auto* scene = dynamic_cast<slots_kelvo::GameScene*>(first);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<slots_kelvo::Loading*>(scene->getChildren().at(0)), nullptr);

    EXPECT_TRUE(JniHelper::callStaticBooleanMethod(kView, "surfaceCreated", 800, 480));
    EXPECT_EQ(engine::Application::getInstance(), application);
    EXPECT_EQ(Director::getInstance()->getDrawingView(), view);
    EXPECT_EQ(view->getFrameSize(), engine::Size(800, 480));
    Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), first) << "no second launch";

    EXPECT_TRUE(runFramesUntil([&ended] { return ended; }));
    slots_kelvo::SlotsKelvoClient::destroyInstance();
    Director::destroyInstance();
    unsetenv("KELVO_GATE_URL");
}

} // namespace
