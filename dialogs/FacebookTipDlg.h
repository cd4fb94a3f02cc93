#pragma once

#include "app/DialogLayer.h"

namespace slots_kelvo {

// Tells the player what connecting to the social network brings and offers
// the login ("MSG_LOGIN"). Asked for by a feature (`requested`: the gifts
// dialog as it closes) it shows the benefits; shown in the lobby's start
// sequence it shows the launch picture with a play-as-guest button too, and
// however it leaves the scene it continues that sequence once with
// "MSG_LOAD_ADS".
class FacebookTipDlg : public DialogLayer {
public:
    static constexpr const char* MSG_LOGIN = "MSG_LOGIN";
    static constexpr const char* MSG_LOAD_ADS = "MSG_LOAD_ADS";

    // An autoreleased dialog, or null when its background or a button picture is missing.
    static FacebookTipDlg* create(bool requested);
    ~FacebookTipDlg() override = default;

    using DialogLayer::init;
    virtual bool init(bool requested);
    // After the base's: "MSG_LOAD_ADS" the first time a start-sequence tip leaves.
    void onExit() override;

    bool isRequested() const { return requested; }

private:
    FacebookTipDlg() = default;

    bool requested = false;
    bool sequenceContinued = false;
};

} // namespace slots_kelvo
