#pragma once

#include "UiTestScene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"

#include <string>
#include <vector>

// A running scene for touch tests whose pieces write what reaches them into
// `log`, with a floor under everything that writes "floor".
class TouchLogScene : public UiTestScene {
public:
    // A listener under everything that records the touches reaching it.
    void floor() {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            log.push_back("floor");
            return false;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 10);
    }
    // For the next case: an empty scene, only the floor listening, nothing logged.
    void startOver() {
        engine::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
        scene->removeAllChildren();
        log.clear();
        floor();
    }

    std::vector<std::string> log;
};
