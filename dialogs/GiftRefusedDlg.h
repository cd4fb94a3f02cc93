#pragma once

#include "dialogs/NoticeDlg.h"

#include <functional>

namespace slots_kelvo {

// Tells the player that the server did not let the free-spin gift be
// collected while the machine loaded: the machine opens without its spins,
// and the gift stays among the gifts for later. An OK button, the close
// button and the back key close it.
class GiftRefusedDlg : public NoticeDlg {
public:
    static constexpr const char* MESSAGE =
        "The free spins of your gift could not be collected now.\nThe gift stays in your gifts for later.";

    // An autoreleased dialog, or null when its background is missing. It
    // owns `onClosed`, which runs once when the dialog leaves the scene,
    // whatever way; it may be empty.
    static GiftRefusedDlg* create(std::function<void()> onClosed);
    ~GiftRefusedDlg() override = default;

private:
    GiftRefusedDlg() = default;
};

} // namespace slots_kelvo
