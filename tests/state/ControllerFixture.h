#pragma once

#include "engine/base/AutoreleasePool.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "state/SlotsController.h"
#include "../support/TempFolder.h"

#include <gtest/gtest.h>

// A fresh controller per test, with its key-value store in a folder of its
// own and a pool that drains what the test autoreleased.
class ControllerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(folder.path());
        controller = slots_kelvo::SlotsController::getInstance();
    }

    void TearDown() override {
        slots_kelvo::SlotsController::destroyInstance();
        engine::UserDefault::destroyInstance();
    }

    // A configuration with no keys: every setting at its initial value.
    void withConfig() { controller->parseCommonConfig(slots_kelvo::ValueMap()); }

    void withPlayer(const slots_kelvo::ValueMap& player) { controller->parseMe(player); }

    TempFolder folder;
    engine::AutoreleasePool pool;
    slots_kelvo::SlotsController* controller = nullptr;
};
