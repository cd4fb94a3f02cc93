#pragma once

// The game's start-up against the dev server, its machines and shell dialogs
// installed, with the helpers that wait for its lobby: frames run until
// something holds (a guard against hanging, not a time limit) and the lobby
// reached past its upgrade prompt.
#include "app/ShellScreens.h"
#include "dialogs/FacebookTipDlg.h"
#include "dialogs/ShellDialogs.h"
#include "engine/runtime/Director.h"
#include "lobby/LobbyScene.h"
#include "play/PlayScreen.h"
#include "support/GameOnDevserver.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

class LobbyOnDevserver : public GameOnDevserver {
protected:
    // The machines and the shell's dialogs as the program installs them.
    void SetUp() override {
        GameOnDevserver::SetUp();
        if (IsSkipped()) {
            return;
        }
        slots_kelvo::installPlayScreen(slots_kelvo::shellScreens());
        slots_kelvo::installShellDialogs(slots_kelvo::shellScreens());
    }

    // Frames until `done`; false when it has not come within 30 s.
    static bool runFramesUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) {
                return false;
            }
            engine::Director::getInstance()->mainLoop(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Director::getInstance()->mainLoop(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The running lobby once it is there, its arrival over.
    slots_kelvo::LobbyScene* waitForLobby(int lobbyValue) {
        slots_kelvo::LobbyScene* lobby = nullptr;
        EXPECT_TRUE(runFramesUntil([&lobby, lobbyValue] {
            lobby = dynamic_cast<slots_kelvo::LobbyScene*>(engine::Director::getInstance()->getRunningScene());
            return lobby && lobby->lobbyValue == lobbyValue;
        })) << "the lobby "
            << lobbyValue << " was never reached";
        if (!lobby) {
            return nullptr;
        }
        // The server is newer than this app: its upgrade prompt comes first and the back key closes it.
        frames(60);
        input.pressBack();
        frames(120);
        // On the first arrival the social-connect tip follows; the back key closes it too.
        const auto& children = lobby->getChildren();
        if (std::any_of(children.begin(), children.end(), [](engine::Node* child) {
                return dynamic_cast<slots_kelvo::FacebookTipDlg*>(child) != nullptr;
            })) {
            input.pressBack();
            frames(120);
        }
        return lobby;
    }

    InputDriver input;
};
