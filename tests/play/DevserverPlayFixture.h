#pragma once

#include "ReelFixture.h"

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/nodes/Label.h"
#include "play/PlayScene.h"
#include "play/SlotsButtonLayer.h"
#include "server/SlotsKelvoClient.h"
#include "support/DevserverPlayer.h"
#include "support/PrivateDevserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

// The reel fixture against the dev server that ctest's fixture runs
// (KELVO_DEVSERVER_DIR), with a headless audio backend; the test is skipped
// without that server (a subclass's SetUp checks IsSkipped() first). The
// subclass makes `player` with the replies it waits for.
class DevserverPlayFixture : public ReelFixture {
protected:
    void SetUp() override {
        ReelFixture::SetUp();
        const std::string unusable = useFixtureDevserver(ports);
        if (!unusable.empty()) {
            GTEST_SKIP() << unusable;
        }
        engine::SimpleAudioEngine::getInstance()->useBackend(nullptr);
    }
    void TearDown() override {
        slots_kelvo::SlotsKelvoClient::destroyInstance();
        ReelFixture::TearDown();
        engine::SimpleAudioEngine::end();
        unsetenv("KELVO_GATE_URL");
    }

    // Runs the play scene of the machine loaded last and finds its control
    // bar (`bar`); null when the scene cannot be built.
    slots_kelvo::PlayScene* enterPlayScene() {
        slots_kelvo::PlayScene* played = slots_kelvo::PlayScene::createScene(machines.back(), 0);
        if (!played) {
            return nullptr;
        }
        engine::Director::getInstance()->replaceScene(played);
        scene = played;
        stepFrame();
        for (engine::Node* child : played->getChildren()) {
            if (auto* found = dynamic_cast<slots_kelvo::SlotsButtonLayer*>(child)) {
                bar = found;
            }
        }
        return played;
    }
    // The coins the control bar's label shows.
    long long coinsShown() const {
        std::string coins = bar->coinLabel->getString();
        coins.erase(std::remove(coins.begin(), coins.end(), ','), coins.end());
        return std::stoll(coins);
    }

    DevserverPorts ports;
    std::unique_ptr<DevserverPlayer> player;
    slots_kelvo::SlotsButtonLayer* bar = nullptr;
};
