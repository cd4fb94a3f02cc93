#pragma once

#include "app/DialogLayer.h"

#include <string>

namespace slots_kelvo {

// Why a rewarded video gave no coins: one picture over an OK button that
// closes the dialog, as do the close button and the back key.
class FreeCoinDlg : public DialogLayer {
public:
    // An autoreleased dialog showing `picture` (left out when missing), or
    // null when its background or the OK picture is missing.
    static FreeCoinDlg* create(const char* picture);
    ~FreeCoinDlg() override = default;

    using DialogLayer::init;
    virtual bool init(const std::string& picture);

private:
    FreeCoinDlg() = default;
};

} // namespace slots_kelvo
