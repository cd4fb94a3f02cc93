#pragma once

#include "app/AssetLoader.h"
#include "core/SpinResult.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "play/PlayScene.h"
#include "play/PlayScreenState.h"
#include "play/SlotsButtonLayer.h"
#include "state/MachineFixture.h"
#include "support/ControlBarPictures.h"
#include "support/InputDriver.h"

#include <string>
#include <vector>

// A headless engine at the design height 1080 running one scene, the
// controller with a machine of tests/fixtures/machines, the bar's pictures,
// the headless audio backend and a log of the notifications a test watches.
class ControlBarFixture : public MachineFixture {
protected:
    void SetUp() override {
        MachineFixture::SetUp();
        slots_kelvo::PlayScreenState::reset();
        engine::SimpleAudioEngine::getInstance()->useBackend(nullptr);
        sheet = engine::Texture2D::create("bar.png", engine::Size(2048, 2048));
        for (const BarPicture& picture : kBarPictures) {
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                engine::SpriteFrame::create(sheet, engine::Rect(engine::Vec2::ZERO, picture.size)), picture.name);
        }
        useScreenWidth(1920);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        input.stepFrames(1);
    }

    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(&watcher);
        engine::Director::getInstance()->getRunningScene()->removeAllChildren();
        slots_kelvo::PlayScreenState::reset();
        input.stepFrames(1);
        engine::Director::destroyInstance();
        engine::ArmatureDataManager::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::NotificationCenter::destroyInstance();
        engine::SimpleAudioEngine::end();
        slots_kelvo::AssetLoader::destroyInstance();
        engine::FileUtils::getInstance()->setSearchPaths({});
        MachineFixture::TearDown();
    }

    // The screen 1080 high and `width` wide, as the design resolution sees it.
    static void useScreenWidth(float width) {
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize(width, 1080);
        director->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FIXED_HEIGHT);
    }

    // Loads the machine `tag` (its configuration text given, or the fixture's)
    // as the one played and builds the bar into the scene.
    slots_kelvo::SlotsButtonLayer* enter(const std::string& tag, const std::string& config = "") {
        EXPECT_TRUE(config.empty() ? load(tag) : load(tag, config)) << tag;
        slots_kelvo::PlayScreenState::theme = machines.back();
        slots_kelvo::PlayScreenState::useLayout(false);
        slots_kelvo::PlayScreenState::multiplier = 1;
        bar = slots_kelvo::SlotsButtonLayer::create();
        EXPECT_NE(bar, nullptr);
        scene->addChild(bar);
        input.stepFrames(1);
        return bar;
    }

    // A play scene of the machine already set in the play-screen state, running,
    // with the bar as its child.
    slots_kelvo::PlayScene* playSceneWithBar() {
        slots_kelvo::PlayScene* playScene = slots_kelvo::PlayScene::create();
        EXPECT_NE(playScene, nullptr);
        engine::Director::getInstance()->replaceScene(playScene);
        input.stepFrames(1);
        bar = slots_kelvo::SlotsButtonLayer::create();
        playScene->addChild(bar);
        input.stepFrames(1);
        return playScene;
    }

    // Writes each posting of the named notifications into `posted`: the name,
    // then the integer or the text it carries, or "object".
    void watch(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            engine::NotificationCenter::getInstance()->addObserver(
                &watcher,
                [this, name](const engine::NotificationPayload& payload) {
                    std::string entry = name;
                    if (payload.isInt()) {
                        entry += " " + std::to_string(payload.asInt());
                    } else if (payload.isText()) {
                        entry += " " + payload.asText();
                    } else if (payload.isObject()) {
                        entry += " object";
                    }
                    posted.push_back(entry);
                },
                name);
        }
    }

    static void post(const char* name) { engine::NotificationCenter::getInstance()->postNotification(name); }
    static void post(const char* name, int value) {
        engine::NotificationCenter::getInstance()->postNotification(name, value);
    }
    static void post(const char* name, engine::Ref* object) {
        engine::NotificationCenter::getInstance()->postNotification(name, object);
    }

    static engine::HeadlessAudioBackend* audio() {
        return static_cast<engine::HeadlessAudioBackend*>(engine::SimpleAudioEngine::getInstance()->getBackend());
    }

    // The picture shown in a state of a button.
    static std::string pictureOf(engine::Node* image) {
        auto* sprite = dynamic_cast<engine::Sprite*>(image);
        return sprite ? sprite->getPictureName() : std::string();
    }

    // Where the button shows on the screen.
    static engine::Vec2 centreOf(engine::Node* item) {
        const engine::Rect box = item->getBoundingBox();
        return item->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    }

    // A press on the button as the player makes it: a tap at its centre.
    void press(engine::Node* item) {
        ASSERT_NE(item, nullptr);
        const engine::Vec2 centre = centreOf(item);
        input.tap(centre.x, centre.y);
    }

    // A finished spin's result, kept by the play-screen state as the reels keep it.
    slots_kelvo::SpinResult* lastResult(int totalWin, int bonusWin = 0, bool freeSpin = false) {
        auto* result = new slots_kelvo::SpinResult();
        result->totalWin = totalWin;
        result->bonusWin = bonusWin;
        result->isFreeSpin = freeSpin;
        slots_kelvo::PlayScreenState::keepSpinResult(result);
        result->release();
        return result;
    }

    engine::Texture2D* sheet = nullptr;
    engine::Scene* scene = nullptr;
    slots_kelvo::SlotsButtonLayer* bar = nullptr;
    InputDriver input;
    struct Watcher : engine::Ref {};
    Watcher watcher;
    std::vector<std::string> posted;
};
