#pragma once

#include "app/DialogLayer.h"

#include <string>

namespace slots_kelvo {

// A page that explains part of the game: a picture on a dialog without a
// close button, left through an OK button at the bottom centre of the
// background (or the back key).
class InfoPage : public DialogLayer {
public:
    ~InfoPage() override = default;

protected:
    InfoPage() = default;

    // The frame on `backgroundName` (the default background when empty),
    // popping in, with the close button hidden and the OK button added.
    // False when the background or the OK button is missing: the page must
    // then not be shown.
    bool initPage(const std::string& backgroundName);
};

} // namespace slots_kelvo
