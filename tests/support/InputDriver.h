#pragma once

#include "engine/input/InputView.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vec2.h"
#include "engine/runtime/DesignResolution.h"
#include "engine/runtime/Director.h"

#include <cstdint>
#include <vector>

// Plays a person's input into the engine the way the host does: touches at
// design coordinates are turned into frame pixels and fed to the director's
// input view, so they take the same path (pixel conversion, dispatch) as a
// real window's. Frames run with a fixed step.
class InputDriver {
public:
    void touchDown(float x, float y, intptr_t finger = 0) { send(&engine::InputView::handleTouchesBegin, x, y, finger); }
    void touchMove(float x, float y, intptr_t finger = 0) { send(&engine::InputView::handleTouchesMove, x, y, finger); }
    void touchUp(float x, float y, intptr_t finger = 0) { send(&engine::InputView::handleTouchesEnd, x, y, finger); }
    void touchCancel(float x, float y, intptr_t finger = 0) {
        send(&engine::InputView::handleTouchesCancel, x, y, finger);
    }
    void tap(float x, float y) {
        touchDown(x, y);
        touchUp(x, y);
    }
    // One step of a scripted touch: 'd' (down), 'm' (move), 'u' (up) or
    // 'c' (cancel) at (x, y).
    struct TouchStep {
        char kind;
        float x;
        float y;
    };
    // Plays the steps in order.
    void play(const std::vector<TouchStep>& steps) {
        for (const TouchStep& step : steps) {
            switch (step.kind) {
            case 'd': touchDown(step.x, step.y); break;
            case 'm': touchMove(step.x, step.y); break;
            case 'u': touchUp(step.x, step.y); break;
            default: touchCancel(step.x, step.y); break;
            }
        }
    }
    // Down at the start, `steps` even moves, up at the end.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 4) {
        touchDown(from.x, from.y);
        for (int i = 1; i <= steps; ++i) {
            const engine::Vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            touchMove(at.x, at.y);
        }
        touchUp(to.x, to.y);
    }

    void pressKey(engine::KeyCode key) { view()->handleKey(key, true); }
    void releaseKey(engine::KeyCode key) { view()->handleKey(key, false); }
    // The device's back button: down, then up.
    void pressBack() {
        pressKey(engine::KeyCode::KEY_BACK);
        releaseKey(engine::KeyCode::KEY_BACK);
    }

    void stepFrames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            engine::Director::getInstance()->mainLoop(dt);
        }
    }

    // The frame pixel (y down) that shows the design point.
    static engine::Vec2 designToFrame(float x, float y) {
        const engine::DesignResolution& resolution = engine::Director::getInstance()->getDesignResolution();
        const engine::Size& frame = resolution.getFrameSize();
        const engine::Size& win = resolution.getWinSize();
        const float offsetX = (frame.width - win.width * resolution.getScaleX()) / 2;
        const float offsetY = (frame.height - win.height * resolution.getScaleY()) / 2;
        return {x * resolution.getScaleX() + offsetX, frame.height - (y * resolution.getScaleY() + offsetY)};
    }

private:
    using Handler = void (engine::InputView::*)(int, const intptr_t[], const float[], const float[]);

    static engine::InputView* view() { return engine::Director::getInstance()->getInputView(); }

    static void send(Handler handler, float x, float y, intptr_t finger) {
        const engine::Vec2 frame = designToFrame(x, y);
        const intptr_t ids[] = {finger};
        const float xs[] = {frame.x};
        const float ys[] = {frame.y};
        (view()->*handler)(1, ids, xs, ys);
    }
};
