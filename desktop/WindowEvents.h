#pragma once

union SDL_Event;

namespace desktop {

// Turns one window event into what the engine and the application expect:
// the left mouse button's presses, drags and releases become one finger's
// touches in frame pixels; Escape and Backspace are the back key; closing
// the window ends the director, as the exit dialog would; minimising and
// restoring hand pause and resume to the application (touches down are
// cancelled first); a new window size becomes the frame size. Engine
// thread only.
class WindowEvents {
public:
    void handle(const SDL_Event& event);

    // Between a minimise and the restore that follows; no frames run then.
    bool isMinimised() const { return _minimised; }

private:
    void handleWindowEvent(const SDL_Event& event);
    void handleMouse(const SDL_Event& event);
    void handleKey(const SDL_Event& event, bool pressed);
    void enterBackground();
    void enterForeground();

    bool _minimised = false;
    bool _mouseDown = false;
};

} // namespace desktop
