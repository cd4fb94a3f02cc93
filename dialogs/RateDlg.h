#pragma once

#include "app/DialogLayer.h"

namespace slots_kelvo {

// Asks for a rating in the store. It is offered once per setting of
// RATE_US_TRY_KEY, which it clears when it is built; its rate button
// closes it, opens the store's rating page and sets RATE_US_SHOWED_KEY.
// The close button and the back key only close it.
class RateDlg : public DialogLayer {
public:
    static constexpr const char* RATE_US_TRY_KEY = "rate_us_try";
    static constexpr const char* RATE_US_SHOWED_KEY = "rate_us_showed";

    // An autoreleased dialog, or null when its background or button picture
    // is missing (and then the stored keys are left as they were).
    static RateDlg* create();
    ~RateDlg() override = default;

    using DialogLayer::init;
    bool init() override;

private:
    RateDlg() = default;

    void rate();
};

} // namespace slots_kelvo
