#pragma once

#include "app/DialogLayer.h"

#include <functional>
#include <string>

namespace slots_kelvo {

// A dialog that tells the player one thing, in a text or a picture, with
// one OK button. Its closed callback runs once when it leaves the scene,
// whatever the way (OK, the close button, the back key, its scene going).
class NoticeDlg : public DialogLayer {
public:
    // An autoreleased notice of `message` on the default background, or
    // null when that picture is missing. `onClosed` may be empty.
    static NoticeDlg* create(const std::string& message, std::function<void()> onClosed);
    ~NoticeDlg() override = default;

    void onExit() override;

protected:
    NoticeDlg() = default;

    // The plain notice: `message` and OK on the default background.
    bool initText(const std::string& message, std::function<void()> onClosed);
    // The frame on `backgroundPicture` (the default when empty) with the
    // OK button `okNormal`/`okPressed` centred at (width / 2, okY); a
    // missing button is left out, the close button and back key remain.
    bool initNotice(const std::string& backgroundPicture, const char* okNormal, const char* okPressed, float okY,
                    std::function<void()> onClosed);
    // The text, centred across the background and wrapped within it, its
    // middle `aboveCentre` points above the background's centre.
    void addMessage(const std::string& text, float aboveCentre);

private:
    std::function<void()> closedCallback;
};

} // namespace slots_kelvo
