#pragma once

// The game as the desktop program runs it, against the dev server of the
// ctest fixture (KELVO_DEVSERVER_DIR): a writable folder of its own, the
// desktop program's resources (KELVO_DESKTOP_RESOURCES, a definition of the
// test program), the lobby installed for the shell, and the real Java side,
// which keeps its files (the device id among them) in a folder of the run: a
// new device each run. For test programs that link the game's shared library.

#include "app/ShellScreens.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "lobby/LobbyScreen.h"
#include "server/SlotsKelvoClient.h"
#include "social/Facebook.h"
#include "social/Session.h"
#include "support/JvmTestEnvironment.h"
#include "support/PrivateDevserver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

inline const TempFolder& devserverGameJavaData() {
    static const TempFolder folder;
    return folder;
}

inline ::testing::Environment* const devserverGameJvm = ::testing::AddGlobalTestEnvironment(
    new kelvo_test::JvmTestEnvironment({}, {"-Dkelvo.data.dir=" + devserverGameJavaData().path()}));

class DevserverGameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        DevserverPorts ports;
        const std::string unusable = useFixtureDevserver(ports);
        if (!unusable.empty()) {
            GTEST_SKIP() << unusable;
        }
        engine::FileUtils::getInstance()->setWritablePath(writable.path());
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(KELVO_DESKTOP_RESOURCES "/");
        slots_kelvo::installLobbyScreen(slots_kelvo::shellScreens());
    }
    void TearDown() override {
        slots_kelvo::shellScreens() = slots_kelvo::ShellScreens();
        slots_kelvo::SlotsKelvoClient::destroyInstance();
        vorn::facebook::Facebook::destroyInstance();
        vorn::facebook::Session::destroyAllSessions();
        engine::Director::destroyInstance();
        unsetenv("KELVO_GATE_URL");
    }

    TempFolder writable;
};
