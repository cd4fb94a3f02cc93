#pragma once

#include "ReelFixture.h"

#include "app/LoadingFlow.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture2D.h"
#include "play/PlayScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// The play scene of a machine run as the director's scene, with the
// dialogs' pictures as sprite frames of known sizes, a headless audio
// backend, and a loading flow that writes down the lobby it is sent to.
// `Base` is the reel fixture it stands on (ReelFixture, or one with a server).
template <class Base>
class PlaySceneOn : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        engine::SimpleAudioEngine::getInstance()->useBackend(nullptr);
        sheet = engine::Texture2D::create("play-dialogs.png", engine::Size(2048, 2048));
        for (const char* picture :
             {"bg_common_dlg.png", "ic_dlg_loading.png", "bt_dlg_close_nor.png", "bt_dlg_close_hl.png",
              "paytable_bg.png", "bt_paytable_back_nor.png", "bt_paytable_back_hl.png", "bt_ok_nor.png", "bt_ok_hl.png",
              "bt_playnewgame_nor.png", "bt_playnewgame_hl.png", "bt_new_game_unlocked_continue_nor.png",
              "bt_new_game_unlocked_continue_hl.png", "bt_rate_us_nor.png", "bt_rate_us_hl.png", "bt_getit_nor.png",
              "bt_getit_hl.png", "bt_get_coins_nor.png", "bt_get_coins_hl.png", "bg_live_dlg.png"}) {
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 200, 100)), picture);
        }
        slots_kelvo::LoadingFlow::Actions flow;
        flow.goToLobby = [this](int lobbyValue, slots_kelvo::SlotTheme* theme, slots_kelvo::PendingAction action) {
            lobbies.push_back(std::to_string(lobbyValue) + " " + (theme ? theme->tag : "none") + " " +
                              std::to_string(action));
            // As the real one does: a new scene takes the play scene's place.
            this->scene = engine::Scene::create();
            engine::Director::getInstance()->replaceScene(this->scene);
        };
        slots_kelvo::LoadingFlow::install(flow);
    }

    void TearDown() override {
        slots_kelvo::LoadingFlow::install({});
        Base::TearDown();
        engine::SimpleAudioEngine::end();
    }

    // The play scene of a machine tagged `tag` (with the reels of the
    // "ocean" fixture), made by createScene and running.
    slots_kelvo::PlayScene* play(const std::string& tag, int lobbyValue = 7) {
        EXPECT_TRUE(this->load(tag, machineText("ocean"))) << tag;
        slots_kelvo::PlayScene* played = slots_kelvo::PlayScene::createScene(this->machines.back(), lobbyValue);
        EXPECT_NE(played, nullptr) << tag;
        if (played) {
            run(played);
        }
        return played;
    }
    // Makes `next` the running scene, in place of the one the fixture holds.
    void run(engine::Scene* next) {
        engine::Director::getInstance()->replaceScene(next);
        this->scene = next;
        Base::stepFrame();
    }

    static engine::HeadlessAudioBackend* audio() {
        return static_cast<engine::HeadlessAudioBackend*>(engine::SimpleAudioEngine::getInstance()->getBackend());
    }

    // What `action` writes to standard error, where the game logs.
    static std::string logOf(const std::function<void()>& action) {
        testing::internal::CaptureStderr();
        action();
        return testing::internal::GetCapturedStderr();
    }

    engine::Texture2D* sheet = nullptr;
    // "lobbyValue machine action" of each lobby the scene left for.
    std::vector<std::string> lobbies;
};

using PlaySceneFixture = PlaySceneOn<ReelFixture>;
