#pragma once

#include "app/AssetLoader.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/events/NotificationCenter.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "state/SlotsController.h"
#include "play/PlayScreenState.h"
#include "play/SlotsSymbolLayer.h"
#include "state/MachineFixture.h"

#include <fstream>
#include <string>
#include <vector>

// A headless engine running one scene at the design size 1920 x 1080, the
// controller with a machine of tests/fixtures/machines loaded, and the
// test's folder on the search path for the armature files a test writes.
class ReelFixture : public MachineFixture {
protected:
    void SetUp() override {
        MachineFixture::SetUp();
        slots_kelvo::PlayScreenState::reset();
        engine::FileUtils::getInstance()->addSearchPath(folder.path(), true);
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FIXED_HEIGHT);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        stepFrame();
    }

    void TearDown() override {
        scene->removeAllChildren();
        slots_kelvo::PlayScreenState::reset();
        stepFrame();
        engine::Director::destroyInstance();
        engine::ArmatureDataManager::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::NotificationCenter::destroyInstance();
        slots_kelvo::AssetLoader::destroyInstance();
        engine::FileUtils::getInstance()->setSearchPaths({});
        MachineFixture::TearDown();
    }

    static void stepFrame(float dt = 1.0f / 60.0f) { engine::Director::getInstance()->mainLoop(dt); }

    // The loaded machine's pictures: its backgrounds, and a sprite frame of a
    // cell's size for every symbol on its reels, as its sheet would give them.
    static void addMachineArt() {
        engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
        for (const char* background : {"bg.jpg", "bg_hd.jpg"}) {
            textures->addTexture(background, engine::Texture2D::create(background, engine::Size(1920, 1080)));
        }
        slots_kelvo::SlotsController* controller = slots_kelvo::SlotsController::getInstance();
        engine::Texture2D* sheet = engine::Texture2D::create("symbols.png", engine::Size(2048, 2048));
        std::string image;
        for (int column = 0; column < 5; ++column) {
            for (int position = 0; position < controller->getReelStripsLength(); ++position) {
                const std::string symbol = controller->getSymbolStrByPos(column, position);
                engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                    engine::SpriteFrame::create(sheet, engine::Rect(engine::Vec2::ZERO, engine::Size(253, 220))),
                    controller->getSymbolImageResourceName(image, symbol));
            }
        }
    }

    // Loads a machine's reels with their art, as its package would bring it.
    bool load(const std::string& tag, const std::string& text) {
        const bool loaded = MachineFixture::load(tag, text);
        if (loaded) {
            addMachineArt();
        }
        return loaded;
    }
    bool load(const std::string& tag) { return load(tag, machineText(tag)); }

    // Loads the machine as the one played, with its symbols' art, and builds
    // its reel layer into the scene.
    slots_kelvo::SlotsSymbolLayer* enter(const std::string& tag, float resVersion = 0.0f) {
        EXPECT_TRUE(load(tag)) << tag;
        slots_kelvo::SlotTheme* theme = machines.back();
        theme->resVersion = resVersion;
        slots_kelvo::PlayScreenState::theme = theme;
        slots_kelvo::SlotsSymbolLayer* layer = slots_kelvo::SlotsSymbolLayer::create();
        EXPECT_NE(layer, nullptr);
        scene->addChild(layer);
        stepFrame();
        return layer;
    }

    // An armature file in the test's folder: armature `name` with one bone
    // and, for each of `movements` (just `name` when none are given), a
    // movement of 4 frames at 16 frames a second, looping or not.
    void writeArmature(const std::string& name, bool loop = true, std::vector<std::string> movements = {}) const {
        if (movements.empty()) {
            movements.push_back(name);
        }
        std::string list;
        for (const std::string& movement : movements) {
            list += std::string(list.empty() ? "" : ", ") + R"({"name": ")" + movement +
                    R"(", "duration": 4, "loop": )" + (loop ? "true" : "false") +
                    R"(, "bones": [{"bone": "body", "frames": [{"index": 0, "x": 0}, {"index": 4, "x": 8}]}]})";
        }
        std::ofstream(folder.path() + name + ".ExportJson")
            << R"({"frameRate": 16, "armatures": [{"name": ")" << name << R"(", "bones": [{"name": "body"}]}],)"
            << R"( "animations": [{"armature": ")" << name << R"(", "movements": [)" << list << "]}]}";
    }

    // The reels of "ocean" with the "Wild3" that the machine "grich" needs.
    static std::string grichMachineText() {
        std::string text = machineText("ocean");
        const std::string last = R"({"name": "Exp", "table": [0, 0, 0, 0], "level": 1})";
        text.replace(text.find(last), last.size(), last + R"(, {"name": "Wild3", "table": [0, 0, 0, 0], "level": 5})");
        return text;
    }

    engine::Scene* scene = nullptr;
};
