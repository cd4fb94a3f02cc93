#pragma once

#include "dialogs/PayDialogLayer.h"

namespace engine {
class MenuItemImage;
} // namespace engine

namespace slots_kelvo {

class RespinWheel;
class ShopItem;

// Where the two wheels' respin dialogs differ.
struct RespinDialogKind {
    // Tag of the respin picture on the offer's background.
    int pictureTag;
    // The back key may close the dialog while a purchase runs; the wheel's
    // close button then comes back.
    bool closableWhilePaying;
};

// A respin of a prize wheel bought through the store, on the wheel layer at
// z 1000. The offer kind shows the respin with a spin-now button and leaves
// the wheel by its close button; the loading kind buys at once behind the
// spinner. Both end in the result panel; its OK after a completed purchase
// posts "MSG_RESPIN_PURCHASED_OK" with the respins bought, and a cancel or
// a failure gives the wheel its close button back. The offer is the
// wheel's, borrowed. Engine thread only.
class WheelRespinDialog : public PayDialogLayer {
public:
    static constexpr const char* MSG_RESPIN_PURCHASED_OK = "MSG_RESPIN_PURCHASED_OK";
    static constexpr const char* RESPIN_PICTURE = "ic_respin.png";
    static constexpr float SPIN_NOW_Y = 300;
    // The result panel's mascot sits a little below the background here.
    static constexpr float RESULT_MASCOT_Y = -25;

    // The respins `offer` sells: the low 32 bits of its first object's
    // count; 0 for an offer without objects.
    static int respinsOf(const ShopItem* offer);

    void onPayResult(PAYCODE code) override;
    void onExit() override;

    // The spin-now button of an offer dialog; null on a loading dialog.
    engine::MenuItemImage* getSpinNowButton() const { return spinNowButton; }
    // The close button that leaves the wheel, while an offer dialog shows it; else null.
    engine::Node* getLeaveButton() const;

protected:
    explicit WheelRespinDialog(const RespinDialogKind& kind) : kind(kind) {}

    // The offer kind; false when the frame cannot be built.
    bool initOffer(ShopItem* offer);
    // The loading kind, buying `offer` at once; false without an offer.
    bool initLoading(ShopItem* offer);

private:
    void onSpinNow();
    void onLeave();
    void showPayResult(PAYCODE code);
    void onResultConfirmed(PAYCODE code);
    // The parent as a wheel; null when the dialog stands elsewhere.
    RespinWheel* wheel() const;
    void showWheelCloseButton() const;

    const RespinDialogKind kind;
    ShopItem* offer = nullptr;
    engine::MenuItemImage* spinNowButton = nullptr;
    bool leaving = false;
};

} // namespace slots_kelvo
