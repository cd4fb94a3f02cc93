#pragma once

#include "engine/base/Map.h"
#include "engine/input/KeyCode.h"
#include "engine/input/EventTouch.h"

#include <cstdint>

namespace engine {

class DesignResolution;
class EventDispatcher;
class Touch;

// Where the host's input enters the engine: the desktop window, a phone's
// native layer and the tests all feed touches in frame pixels (y down from
// the top-left corner) and keys here, and the view turns them into touch
// and keyboard events on the dispatcher. Owned by the director. Engine
// thread only.
class InputView {
public:
    // At most this many fingers are tracked; further ones are ignored.
    static constexpr size_t MAX_TOUCHES = 10;

    // Neither is owned; both must outlive the view.
    InputView(EventDispatcher* dispatcher, const DesignResolution* resolution);
    ~InputView();
    InputView(const InputView&) = delete;
    InputView& operator=(const InputView&) = delete;

    // `count` touches given by parallel arrays of ids and frame positions.
    // A begin for an id already down, and a move or end for an id that is
    // not down, are ignored.
    void handleTouchesBegin(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const intptr_t ids[], const float xs[], const float ys[]);
    // Cancels every touch that is down, e.g. when the app goes to the background.
    void cancelAllTouches();
    size_t getActiveTouchCount() const { return _touches.size(); }

    void handleKey(KeyCode keyCode, bool pressed);

private:
    void finish(EventTouch::EventCode code, int count, const intptr_t ids[], const float xs[], const float ys[]);
    void dispatch(EventTouch::EventCode code, const std::vector<Touch*>& touches);
    int freeTouchId() const;

    EventDispatcher* _dispatcher;
    const DesignResolution* _resolution;
    // Host id to touch; holds one reference to each touch that is down.
    Map<intptr_t, Touch*> _touches;
};

} // namespace engine
