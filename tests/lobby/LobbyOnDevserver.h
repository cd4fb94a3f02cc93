#pragma once

// The game's start-up against the dev server, its machines and shell dialogs
// installed, with the helpers that wait for its lobby: frames run until
// something holds (a guard against hanging, not a time limit) and the lobby
// reached past its upgrade prompt.
#include "app/ShellScreens.h"
#include "core/Utils.h"
#include "dialogs/AdLayer.h"
#include "dialogs/DailyBonus.h"
#include "dialogs/FacebookTipDlg.h"
#include "engine/nodes/Label.h"
#include "engine/runtime/Director.h"
#include "lobby/LobbyHouseAds.h"
#include "lobby/LobbyMainLayer.h"
#include "lobby/LobbyScene.h"
#include "state/Me.h"
#include "state/SlotsController.h"
#include "support/EngineFrames.h"
#include "support/GameOnDevserver.h"

#include <gtest/gtest.h>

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
        installPlayAndDialogs();
    }

    // Frames until `done`; false when it has not come within 30 s.
    static bool runFramesUntil(const std::function<bool()>& done) {
        return ::runFramesUntil(done, std::chrono::seconds(30));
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
        if (childOf<slots_kelvo::FacebookTipDlg>(lobby)) {
            input.pressBack();
            frames(120);
        }
        // The house ads the server lists come next, one at a time once their
        // pictures are stored; a tap in the corner closes each.
        const slots_kelvo::LobbyHouseAds& ads = lobby->getHouseAds();
        for (size_t shown = 0; shown <= ads.getAds().size(); ++shown) {
            if (!runFramesUntil([lobby, &ads] {
                    return ads.getShowIndex() == -1 || childOf<slots_kelvo::AdLayer>(lobby);
                })) {
                break;
            }
            if (!childOf<slots_kelvo::AdLayer>(lobby)) {
                break;
            }
            frames(60);
            closeOffer();
            frames(30);
        }
        EXPECT_EQ(ads.getShowIndex(), -1) << "the house ads never ended";
        // The daily bonus the server offers a new player is collected, and closes itself.
        if (auto* bonus = childOf<slots_kelvo::DailyBonus>(lobby)) {
            bonus->onCollect();
            EXPECT_TRUE(runFramesUntil([lobby] { return !childOf<slots_kelvo::DailyBonus>(lobby); }))
                << "the daily bonus was not collected";
            // Its coins counted up to what the server stored.
            auto* layer = dynamic_cast<slots_kelvo::LobbyMainLayer*>(
                lobby->getChildByTag(slots_kelvo::LobbyScene::MAIN_LAYER_TAG));
            const slots_kelvo::Me* me = slots_kelvo::SlotsController::getInstance()->getMe();
            EXPECT_TRUE(layer && runFramesUntil([layer, me] {
                return layer->coinLabel->getString() == slots_kelvo::Utils::toStringWithComma(me->coins);
            })) << "the counter never reached the player's coins";
        }
        return lobby;
    }
    template <class Dialog>
    static Dialog* childOf(engine::Node* parent) {
        for (engine::Node* child : parent->getChildren()) {
            if (auto* dialog = dynamic_cast<Dialog*>(child)) return dialog;
        }
        return nullptr;
    }
};
