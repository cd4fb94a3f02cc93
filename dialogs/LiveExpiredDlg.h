#pragma once

#include "app/DialogLayer.h"

namespace slots_kelvo {

class SlotTheme;

// The machine was entered for a tournament that had already ended: keep
// playing the machine outside the tournament, or look at the tournament
// history. Either detaches the room from the machine first. Not closable:
// the back key does nothing.
class LiveExpiredDlg : public DialogLayer {
public:
    // An autoreleased dialog over the machine `theme`, or null when the
    // background is missing.
    static LiveExpiredDlg* create(SlotTheme* theme);
    ~LiveExpiredDlg() override;

    // Gives its pictures back to the texture cache.
    void onExit() override;

    using DialogLayer::init;
    virtual bool init(SlotTheme* theme);

    // The two buttons' actions.
    void keepPlaying();
    void checkHistory();

private:
    LiveExpiredDlg() = default;

    // Held from init to destruction.
    SlotTheme* theme = nullptr;
    // A way out was taken; later presses do nothing.
    bool chosen = false;
};

} // namespace slots_kelvo
