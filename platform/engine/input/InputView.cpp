/*
 * Turns the host's raw touches and keys into events and passes them to the dispatcher. A begin
 * creates a touch and stores it under the host's id; moves update that same object, and an end or
 * cancel removes it. Each touch handler gathers the touches it accepted and sends them as one
 * event. The stored touches are the shared state that decides which host ids count as down.
 */
#include "engine/input/InputView.h"

#include "engine/base/Vector.h"
#include "engine/events/EventDispatcher.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/Touch.h"
#include "engine/runtime/DesignResolution.h"

namespace engine {

InputView::InputView(EventDispatcher* dispatcher, const DesignResolution* resolution)
    : _dispatcher(dispatcher), _resolution(resolution) {}

InputView::~InputView() = default;

// Returns the smallest id no touch in the map has: with 0 and 2 down it gives 1. The new touch
// must be inserted before the next call, or two would share an id.
int InputView::freeTouchId() const {
    for (int id = 0;; ++id) {
        bool used = false;
        for (const auto& entry : _touches) {
            used = used || entry.second->getId() == id;
        }
        if (!used) {
            return id;
        }
    }
}

void InputView::dispatch(EventTouch::EventCode code, const std::vector<Touch*>& touches) {
    // A batch whose touches were all ignored produces no event.
    if (touches.empty()) {
        return;
    }
    EventTouch event(code, touches);
    _dispatcher->dispatchEvent(&event);
}

void InputView::handleTouchesBegin(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    std::vector<Touch*> began;
    for (int i = 0; i < count; ++i) {
        // Checked for each touch, as the map grows inside the loop: with 9 down, a batch of three
        // new ids gets one touch in and two skipped. An id repeated in the batch is skipped too.
        if (_touches.find(ids[i]) || _touches.size() >= MAX_TOUCHES) {
            continue;
        }
        Touch* touch = Touch::create(freeTouchId(), _resolution->convertFramePointToDesign(Vec2(xs[i], ys[i])));
        _touches.insert(ids[i], touch);
        began.push_back(touch);
    }
    dispatch(EventTouch::EventCode::BEGAN, began);
}

void InputView::handleTouchesMove(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    std::vector<Touch*> moved;
    for (int i = 0; i < count; ++i) {
        if (Touch* touch = _touches.find(ids[i])) {
            touch->moveTo(_resolution->convertFramePointToDesign(Vec2(xs[i], ys[i])));
            moved.push_back(touch);
        }
    }
    dispatch(EventTouch::EventCode::MOVED, moved);
}

void InputView::finish(EventTouch::EventCode code, int count, const intptr_t ids[], const float xs[],
                       const float ys[]) {
    std::vector<Touch*> finished;
    // Kept alive until the listeners have heard of them.
    Vector<Touch*> keep;
    for (int i = 0; i < count; ++i) {
        if (Touch* touch = _touches.find(ids[i])) {
            const Vec2 location = _resolution->convertFramePointToDesign(Vec2(xs[i], ys[i]));
            // A lift without movement must not count as a move, or getDelta() would become zero: a
            // touch moved from 10 to 15 and lifted at 15 keeps its delta of 5.
            if (location.x != touch->getLocation().x || location.y != touch->getLocation().y) {
                touch->moveTo(location);
            }
            // Retained before the erase below gives up the map's reference, which may be the last
            // one.
            keep.pushBack(touch);
            finished.push_back(touch);
            _touches.erase(ids[i]);
        }
    }
    dispatch(code, finished);
}

void InputView::handleTouchesEnd(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    finish(EventTouch::EventCode::ENDED, count, ids, xs, ys);
}

void InputView::handleTouchesCancel(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    finish(EventTouch::EventCode::CANCELLED, count, ids, xs, ys);
}

void InputView::cancelAllTouches() {
    Vector<Touch*> keep;
    std::vector<Touch*> cancelled;
    for (const auto& entry : _touches) {
        keep.pushBack(entry.second);
        cancelled.push_back(entry.second);
    }
    // Emptied before dispatching, so a listener that calls back into the view finds no touch down
    // and cannot cancel these again.
    _touches.clear();
    dispatch(EventTouch::EventCode::CANCELLED, cancelled);
}

void InputView::handleKey(KeyCode keyCode, bool pressed) {
    EventKeyboard event(keyCode, pressed);
    _dispatcher->dispatchEvent(&event);
}

} // namespace engine
