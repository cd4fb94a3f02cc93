/*
 * Translates SDL events into engine calls. Mouse and key events go to the director's input view,
 * while window events resize the frame, end the director or switch between background and
 * foreground. _mouseDown ties moves and releases to a press that was passed on, and _minimised
 * makes the background and foreground steps run once per change.
 */
#include "desktop/WindowEvents.h"

#include "engine/input/InputView.h"
#include "engine/input/KeyCode.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Director.h"

#include <SDL.h>

#include <cstdint>

namespace desktop {

namespace {

// The mouse is the one finger of the desktop.
constexpr intptr_t kMouseFinger = 0;

engine::InputView* inputView() {
    return engine::Director::getInstance()->getInputView();
}

} // namespace

void WindowEvents::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        engine::Director::getInstance()->end();
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        handleMouse(event);
        break;
    case SDL_KEYDOWN:
        handleKey(event, true);
        break;
    case SDL_KEYUP:
        handleKey(event, false);
        break;
    default:
        break;
    }
}

void WindowEvents::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        engine::Director::getInstance()->end();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        engine::Director::getInstance()->setFrameSize(static_cast<float>(event.window.data1),
                                                      static_cast<float>(event.window.data2));
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        enterBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    // A minimised window may come back maximised, so both events count as a return;
    // enterForeground ignores a maximise that follows no minimise.
    case SDL_WINDOWEVENT_MAXIMIZED:
        enterForeground();
        break;
    default:
        break;
    }
}

// Reading button.which for a motion event works because both SDL structs keep that field at the
// same offset.
void WindowEvents::handleMouse(const SDL_Event& event) {
    // Touch screens also send mouse events; their own touches are not ours.
    if (event.button.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    const intptr_t id = kMouseFinger;
    float x;
    float y;
    if (event.type == SDL_MOUSEMOTION) {
        // Movement without a held button is hovering, which a finger cannot do, so it is dropped.
        if (!_mouseDown) {
            return;
        }
        x = static_cast<float>(event.motion.x);
        y = static_cast<float>(event.motion.y);
        inputView()->handleTouchesMove(1, &id, &x, &y);
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) {
        return;
    }
    x = static_cast<float>(event.button.x);
    y = static_cast<float>(event.button.y);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        _mouseDown = true;
        inputView()->handleTouchesBegin(1, &id, &x, &y);
    } else if (_mouseDown) {
        // Only a press that was passed on gets an end. After a minimise has cancelled the touch
        // and cleared the flag, a late button-up is ignored.
        _mouseDown = false;
        inputView()->handleTouchesEnd(1, &id, &x, &y);
    }
}

void WindowEvents::handleKey(const SDL_Event& event, bool pressed) {
    const SDL_Keycode key = event.key.keysym.sym;
    if (key != SDLK_ESCAPE && key != SDLK_BACKSPACE) {
        return;
    }
    // A held key repeats its press; the game wants one back per press.
    if (pressed && event.key.repeat != 0) {
        return;
    }
    // Releases are passed on too, because a dialog such as AdLayer acts when the back key goes up.
    inputView()->handleKey(engine::KeyCode::KEY_BACK, pressed);
}

void WindowEvents::enterBackground() {
    if (_minimised) {
        return;
    }
    _minimised = true;
    // Cleared along with the cancelled touches, so later motion cannot move a touch that no longer
    // exists.
    _mouseDown = false;
    inputView()->cancelAllTouches();
    // As on a phone, the sound stops while the game is not seen.
    engine::SimpleAudioEngine::getInstance()->pauseBackgroundMusic();
    engine::SimpleAudioEngine::getInstance()->pauseAllEffects();
    // Without an application instance only the touches and the sound are dealt with.
    if (engine::Application* application = engine::Application::getInstance()) {
        application->applicationDidEnterBackground();
    }
}

void WindowEvents::enterForeground() {
    if (!_minimised) {
        return;
    }
    _minimised = false;
    // Sound resumes before the application's hook runs, so whatever that hook does to the sound
    // has the last word.
    engine::SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
    engine::SimpleAudioEngine::getInstance()->resumeAllEffects();
    if (engine::Application* application = engine::Application::getInstance()) {
        application->applicationWillEnterForeground();
    }
}

} // namespace desktop
