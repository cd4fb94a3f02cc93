#pragma once

#include "dialogs/InfoPage.h"

namespace slots_kelvo {

// The spells information page: one picture and an OK button that closes it
// (so does the back key). No close button.
class SpellInfo : public InfoPage {
public:
    // An autoreleased dialog, or null when its background or OK button is missing.
    static SpellInfo* create();
    ~SpellInfo() override = default;

    using DialogLayer::init;
    bool init() override;

private:
    SpellInfo() = default;
};

} // namespace slots_kelvo
