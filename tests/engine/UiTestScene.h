/*
 * Gives each widget test a running scene and an input driver, and destroys the director afterwards
 * so that the next test starts with a new one.
 */
#pragma once

#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

#include <string>

// A running scene for widget tests, with pictures of known sizes.
class UiTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        input.stepFrames(1);
    }
    void TearDown() override { engine::Director::destroyInstance(); }

    // Puts the texture in the cache under its name, so a widget created later with that name gets
    // the given size.
    static void addPicture(const std::string& name, float width, float height) {
        engine::Director::getInstance()->getTextureCache()->addTexture(
            name, engine::Texture2D::create(name, engine::Size(width, height)));
    }

    engine::Scene* scene = nullptr;
    InputDriver input;
};
