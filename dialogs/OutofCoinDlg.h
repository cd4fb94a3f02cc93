#pragma once

#include "app/DialogLayer.h"

namespace slots_kelvo {

// Tells the player that the coins do not cover the bet: its button closes
// the dialog and opens the coin store ("MSG_SHOW_COINSHOP" with the source
// "outofcoin"); the close button and the back key only close it.
class OutofCoinDlg : public DialogLayer {
public:
    static constexpr const char* COIN_SHOP_SOURCE = "outofcoin";

    // An autoreleased dialog, or null when its background or button picture is missing.
    static OutofCoinDlg* create();
    ~OutofCoinDlg() override = default;

    using DialogLayer::init;
    bool init() override;

private:
    OutofCoinDlg() = default;
};

} // namespace slots_kelvo
