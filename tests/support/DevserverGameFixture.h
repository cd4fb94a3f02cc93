#pragma once

// The game as the desktop program runs it, against the dev server of the
// ctest fixture (KELVO_DEVSERVER_DIR): a writable folder of its own, the
// desktop program's resources (KELVO_DESKTOP_RESOURCES, a definition of the
// test program) and the lobby installed for the shell. Test programs that
// link the game's shared library, with a JVM, use it.

#include "app/ShellScreens.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "lobby/LobbyScreen.h"
#include "server/SlotsKelvoClient.h"
#include "social/Facebook.h"
#include "social/Session.h"
#include "support/PrivateDevserver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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
