#pragma once

#include "app/DialogLayer.h"
#include "app/LoadingFlow.h"
#include "app/ShellScreens.h"
#include "dialogs/ShellDialogs.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"
#include "support/InputDriver.h"
#include "support/NodeSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The default background's size, and where its bottom-left corner shows on
// the 1920 x 1080 screen once it has popped in.
const engine::Size kBackground(1200, 800);
const engine::Vec2 kBackgroundOrigin(960 - 600, 540 - 400);

// The dialogs' pictures as sprite frames of known sizes: buttons 300 x 120
// unless listed otherwise.
struct PictureSize {
    const char* name;
    engine::Size size;
};
const PictureSize kPictures[] = {
    {slots_kelvo::DialogLayer::DEFAULT_BACKGROUND, kBackground},
    {"bt_dlg_close_nor.png", {60, 60}},
    {"bt_dlg_close_hl.png", {60, 60}},
    {"ic_dlg_loading.png", {100, 100}},
    {"ic_connection_lost.png", {600, 200}},
    {"ic_log_on_multidevices.png", {600, 240}},
    {"ic_download_required.png", {500, 100}},
    {"kelvo_ocean.png", {200, 150}},
    {"bt_keep_playing_nor.png", {360, 120}},
    {"bt_keep_playing_hl.png", {360, 120}},
    {"ic_exit_game.png", {600, 200}},
    {"ic_facebook_disconnect.png", {600, 200}},
    {"ic_upgrade.png", {400, 400}},
    {"ic_under_maintenance.png", {600, 200}},
    {"ic_download_failed.png", {600, 200}},
    {"ic_download_failed_storage.png", {600, 200}},
};
const char* const kButtons[] = {
    "bt_reconnect_nor.png", "bt_reconnect_hl.png", "bt_exit_nor.png", "bt_exit_hl.png",
    "bt_download_nor.png", "bt_download_hl.png", "bt_exit_yes_nor.png", "bt_exit_yes_hl.png",
    "bt_facebook_reconnect_nor.png", "bt_facebook_reconnect_hl.png", "bt_notnow_nor.png", "bt_notnow_hl.png",
    "bt_upgrade_nor.png", "bt_upgrade_hl.png", "bt_ok_nor.png", "bt_ok_hl.png",
    "bt_new_game_unlocked_gotolobby_nor.png", "bt_new_game_unlocked_gotolobby_hl.png",
    "bt_tryagain_nor.png", "bt_tryagain_hl.png",
};
const engine::Size kButton(300, 120);

// A headless engine with a running scene, the dialogs installed for the
// shell, and a loading flow that writes down what it is asked to do.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FIXED_HEIGHT);
        sheet = engine::Texture2D::create("dialogs.png", engine::Size(2048, 2048));
        for (const PictureSize& picture : kPictures) {
            addPicture(picture.name, picture.size);
        }
        addPictures(kButtons, kButton);
        engine::SimpleAudioEngine::getInstance()->useBackend(nullptr);
        slots_kelvo::installShellDialogs(slots_kelvo::shellScreens());
        slots_kelvo::LoadingFlow::Actions flow;
        flow.goToLobby = [this](int lobbyValue, slots_kelvo::SlotTheme* theme, slots_kelvo::PendingAction action) {
            calls.push_back("goToLobby " + std::to_string(lobbyValue) + " " + (theme ? theme->tag : "none") + " " +
                            std::to_string(action));
            // As the real one does: a new scene takes the running one's place.
            scene = engine::Scene::create();
            engine::Director::getInstance()->replaceScene(scene);
        };
        flow.retryFbConnect = [this](engine::Node* layer) {
            calls.push_back(std::string("retryFbConnect") + (layer == loadingLayer ? " on the loading layer" : ""));
        };
        flow.skipFbConnect = [this](engine::Node* layer) {
            calls.push_back(std::string("skipFbConnect") + (layer == loadingLayer ? " on the loading layer" : ""));
        };
        slots_kelvo::LoadingFlow::install(flow);

        scene = engine::Scene::create();
        director->runWithScene(scene);
        input.stepFrames(1);
    }

    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(&watcherOwner);
        slots_kelvo::LoadingFlow::install({});
        slots_kelvo::shellScreens() = slots_kelvo::ShellScreens();
        slots_kelvo::SlotsController::destroyInstance();
        engine::Director::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::SimpleAudioEngine::end();
        engine::NotificationCenter::destroyInstance();
    }

    void addPicture(const std::string& name, engine::Size size) {
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(sheet, engine::Rect(engine::Vec2::ZERO, size)), name);
    }
    // Each of `names`, of one size.
    template <size_t N>
    void addPictures(const char* const (&names)[N], engine::Size size) {
        for (const char* name : names) {
            addPicture(name, size);
        }
    }
    static void removePicture(const std::string& name) {
        engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(name);
    }

    // Adds the dialog to the scene and lets it pop in.
    template <typename Dialog>
    Dialog* show(Dialog* dialog, int z = 16) {
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            scene->addChild(dialog, z);
        }
        input.stepFrames(30);
        return dialog;
    }
    bool inScene(const engine::Node* node) const {
        const auto& children = scene->getChildren();
        return std::find(children.begin(), children.end(), node) != children.end();
    }
    // A tap at a point of the default background, given from its bottom-left corner.
    void tapOnBackground(engine::Vec2 at) { input.tap(kBackgroundOrigin.x + at.x, kBackgroundOrigin.y + at.y); }

    // Writes each posting of the named notification into `calls`.
    void watch(const char* name) {
        engine::NotificationCenter::getInstance()->addObserver(
            &watcherOwner,
            [this, name](const engine::NotificationPayload& payload) {
                calls.push_back(std::string(name) + (payload.isEmpty() ? "" : " with an object"));
            },
            name);
    }
    int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

    static engine::Sprite* findPicture(engine::Node* root, const std::string& name) {
        return node_search::findPicture(root, name);
    }
    static engine::MenuItemSprite* findButton(engine::Node* root, const std::string& name) {
        return node_search::findButton(root, name);
    }
    // The close button, when the dialog still has one.
    static engine::Node* closeButton(engine::Node* dialog) {
        return findButton(dialog, "bt_dlg_close_nor.png");
    }

    engine::Texture2D* sheet = nullptr;
    // The scene the tests show dialogs in: the first one, then the one the
    // last lobby loading put in its place.
    engine::Scene* scene = nullptr;
    // The node the tests hand the dialogs as their loading layer.
    engine::Node* loadingLayer = nullptr;
    InputDriver input;
    std::vector<std::string> calls;

private:
    struct WatcherOwner : engine::Ref {};
    WatcherOwner watcherOwner;
};
