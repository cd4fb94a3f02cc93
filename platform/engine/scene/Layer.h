#pragma once

#include "engine/input/KeyCode.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;
class EventListenerKeyboard;

// A screen-sized container: content size the window's design size, anchor
// the middle, ignored for position, so it covers the scene from the origin.
class Layer : public Node {
public:
    // An autoreleased layer, or nullptr.
    static Layer* create();
    ~Layer() override;
    bool init() override;

    // With keys on, a keyboard listener bound to the layer (top-most layer
    // first) calls the two key handlers below.
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return _keyboardListener != nullptr; }
    virtual void onKeyPressed(KeyCode, Event*) {}
    virtual void onKeyReleased(KeyCode, Event*) {}

protected:
    Layer() = default;

private:
    // Held by the dispatcher and by the layer while keys are on.
    EventListenerKeyboard* _keyboardListener = nullptr;
};

} // namespace engine
