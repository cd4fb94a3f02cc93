#pragma once

#include "app/DialogLayer.h"

namespace engine {
class Node;
}

namespace slots_kelvo {

// Announces the spells a new player is given on the first machine: the
// "spellgift" animation on a panel that pops in over the dimming, with one
// button that closes the dialog and starts the control bar's spell guide
// ("MSG_SHOW_SPELLGIFT_GUIDE"). No background, no close button, and the
// back key does nothing: only the button leaves it. The armature export is
// loaded for the dialog's life.
class ThemeGiftDlg : public DialogLayer {
public:
    static constexpr const char* ARMATURE_FILE = "spellgift.ExportJson";
    static constexpr const char* MSG_SHOW_SPELLGIFT_GUIDE = "MSG_SHOW_SPELLGIFT_GUIDE";

    // An autoreleased dialog, or null when the common background or the
    // button picture is missing. A missing animation leaves the panel
    // with the button alone.
    static ThemeGiftDlg* create();
    ~ThemeGiftDlg() override;

    using DialogLayer::init;
    bool init() override;

    // The node holding the animation and the button; null before init.
    engine::Node* getPanel() const { return panel; }

private:
    ThemeGiftDlg();

    engine::Node* panel = nullptr;
};

} // namespace slots_kelvo
