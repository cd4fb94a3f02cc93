#pragma once

#include "app/DialogLayer.h"

#include <functional>

namespace engine {
class MenuItemImage;
} // namespace engine

namespace slots_kelvo {

class ShareParameter;
class SlotTheme;

// Tells the player that the new level unlocked a machine: share the news
// (while a social-network session is open, ticked at first), play the new
// machine at once (through the download offer when its package is missing
// or outdated), or continue. Continuing, cancelling the download offer and
// the back key close it and post "MSG_ON_LEVELUP_DISMISSED" (no object),
// once; playing the new machine leaves the play screen without it. The
// first choice made is the only one carried out.
class GameUnlocked : public DialogLayer {
public:
    // An autoreleased dialog about `unlocked`, shown over `current`, or null
    // when there is no unlocked machine or its background or either button
    // cannot be shown. Both machines belong to the catalogue.
    static GameUnlocked* create(SlotTheme* unlocked, SlotTheme* current);
    ~GameUnlocked() override;

    // The back key on a closable dialog: close and post the dismissal, without sharing.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    using DialogLayer::init;
    virtual bool init(SlotTheme* unlocked, SlotTheme* current);

    // Leaves the machine being played and loads `unlocked`.
    void gotoTheme(SlotTheme* unlocked, SlotTheme* current);
    // The download offer was cancelled: close and post the dismissal.
    void onDownloadCancel();

    // The share box; null when no social-network session is open.
    engine::MenuItemImage* shareItem = nullptr;
    bool shareChecked = true;

private:
    GameUnlocked();
    void onShareBox();
    void onPlay();
    void onContinue();
    // Shares first when the box is ticked; `then` runs when sharing is over,
    // whatever its outcome (unless the dialog has left its scene by then),
    // or at once.
    void shareThen(std::function<void()> then);
    // Closes the dialog and lets the result sequence go on.
    void dismiss();

    // One reference held on the machine announced; the one played is the play screen's.
    SlotTheme* unlockedTheme = nullptr;
    SlotTheme* currentTheme = nullptr;
    // Held from init to destruction.
    ShareParameter* shareRequest = nullptr;
    // A way out was taken; later presses and keys do nothing.
    bool chosen = false;
};

} // namespace slots_kelvo
