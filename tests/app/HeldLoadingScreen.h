#pragma once

#include "app/GameScene.h"
#include "app/Loading.h"
#include "engine/runtime/Director.h"

// A loading screen the way start-up shows it: a base scene holding a loading
// layer. Both are kept past the switch that replaces the scene, so a test can
// look at them afterwards.
struct HeldLoadingScreen {
    slots_kelvo::GameScene* scene = nullptr;
    slots_kelvo::Loading* loading = nullptr;

    // Makes the scene and its layer and shows the scene: run first, or in
    // place of the running one.
    void show(slots_kelvo::SlotTheme* sceneTheme, int lobbyValue, slots_kelvo::SlotTheme* loadingTheme) {
        release();
        scene = slots_kelvo::GameScene::create(sceneTheme, lobbyValue);
        loading = slots_kelvo::Loading::create(loadingTheme);
        scene->addChild(loading);
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene()) {
            director->replaceScene(scene);
        } else {
            director->runWithScene(scene);
        }
        scene->retain();
        loading->retain();
    }

    void release() {
        if (scene) {
            loading->release();
            scene->release();
            scene = nullptr;
            loading = nullptr;
        }
    }

    ~HeldLoadingScreen() { release(); }
};
