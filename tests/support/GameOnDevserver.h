#pragma once

// The game's own start-up run in the test's process against the dev server
// that ctest's fixture runs, with the desktop program's resources
// (KELVO_DESKTOP_RESOURCES) and a writable folder of the test's own. The
// test program registers the JVM environment (support/JvmTestEnvironment.h).
#include "engine/menu/MenuItem.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "lobby/MachineList.h"
#include "server/SlotsKelvoClient.h"
#include "social/Facebook.h"
#include "social/Session.h"
#include "support/PrivateDevserver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

class GameOnDevserver : public ::testing::Test {
protected:
    // Skips the test when there is no fixture server to talk to; a subclass
    // that sets up more checks IsSkipped() first.
    void SetUp() override {
        const std::string unusable = useFixtureDevserver(ports);
        if (!unusable.empty()) {
            GTEST_SKIP() << unusable;
        }
        engine::FileUtils::getInstance()->setWritablePath(writable.path());
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(KELVO_DESKTOP_RESOURCES "/");
    }
    void TearDown() override {
        slots_kelvo::SlotsKelvoClient::destroyInstance();
        vorn::facebook::Facebook::destroyInstance();
        vorn::facebook::Session::destroyAllSessions();
        engine::Director::destroyInstance();
        unsetenv("KELVO_GATE_URL");
    }

    // The lobby's button that enters the machine `tag`, or null.
    static engine::MenuItem* machineButton(engine::Node* lobby, const std::string& tag) {
        engine::MenuItem* button = nullptr;
        lobby->visit([&button, &tag](engine::Node* node, const engine::AffineTransform&) {
            auto* item = dynamic_cast<engine::MenuItem*>(node);
            if (item && item->getTag() == slots_kelvo::MACHINE_BUTTON_TAG && item->getName() == tag) {
                button = item;
            }
        });
        return button;
    }

    DevserverPorts ports;
    TempFolder writable;
};
