#pragma once

#include "engine/math/Size.h"

#include <string>

namespace engine {

// The surface the engine draws on, as the game knows it: made by the host
// from its surface (a phone's view, the desktop's window) before the game
// launches, or by a game that launches without one. Its size in pixels is
// the director's frame size. The director owns the attached view.
class DrawingView {
public:
    // `title` is shown only where the platform gives views a title bar.
    explicit DrawingView(std::string title);
    DrawingView(const DrawingView&) = delete;
    DrawingView& operator=(const DrawingView&) = delete;

    const std::string& getTitle() const { return _title; }
    // The director's frame size (see DesignResolution::setFrameSize).
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const;

private:
    std::string _title;
};

} // namespace engine
