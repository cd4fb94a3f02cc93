#pragma once

#include "engine/actions/Action.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

// A running root with one child node to animate, driven by fixed frames.
// After `runAction`, the first frame shows progress 0 and every further
// frame adds `kStep` seconds.
class ActionFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.25f;

    void SetUp() override {
        root = engine::Node::create();
        root->retain();
        root->onEnter();
        node = engine::Node::create();
        root->addChild(node);
    }
    void TearDown() override {
        root->onExit();
        root->release();
        engine::Director::destroyInstance();
    }

    void frames(int count, float dt = kStep) {
        for (int i = 0; i < count; ++i) {
            engine::Director::getInstance()->mainLoop(dt);
        }
    }
    // Starts `action` on `target` and runs the frame that shows progress 0.
    void start(engine::Action* action, engine::Node* target = nullptr) {
        (target ? target : node)->runAction(action);
        frames(1);
    }

    engine::Node* root = nullptr;
    // A child of the root, owned by it.
    engine::Node* node = nullptr;
};
