#pragma once

#include "dialogs/InfoPage.h"

namespace slots_kelvo {

// The high-roller machine information page: its picture is the dialog's
// background, with an OK button that closes it (so does the back key). No
// close button. The lobby opens it on "MSG_SHOW_SOPINFO_DLG".
class SopLayer : public InfoPage {
public:
    static constexpr const char* PICTURE = "ic_high_roller_kelvo_info.png";

    // An autoreleased dialog, or null when its picture or OK button is missing.
    static SopLayer* create();
    ~SopLayer() override = default;

    using DialogLayer::init;
    bool init() override;

private:
    SopLayer() = default;
};

} // namespace slots_kelvo
