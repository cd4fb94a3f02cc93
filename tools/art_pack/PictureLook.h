#pragma once

#include <string>

namespace art {

// How a picture is drawn, read from its name: a button in one of its
// three looks, a full-screen background, a framed panel, and so on.
struct PictureLook {
    enum class Kind { BUTTON, BACKGROUND, PANEL, ICON, SYMBOL, BAR, FRAME, CARD, BADGE };
    enum class State { NORMAL, HIGHLIGHTED, DISABLED };
    Kind kind = Kind::BADGE;
    State state = State::NORMAL;
    // The words shown on the picture.
    std::string label;
    int width = 0;
    int height = 0;
};

// The look of the picture file `name`; a width and height above 0 replace
// the size the look would take.
PictureLook lookFor(const std::string& name, int width, int height);

} // namespace art
