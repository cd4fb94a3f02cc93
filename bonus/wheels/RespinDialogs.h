#pragma once

#include "bonus/wheels/WheelRespinDialog.h"

namespace slots_kelvo {

class ShopItem;

// The respin dialogs of the two wheels: the offer (shown by the wheel's
// close button) and the loading dialog (the spin button reading respin),
// each an autoreleased dialog, or null when its frame cannot be built (a
// loading dialog also without an offer; an offer dialog without one only
// lets the player leave).
// The spell wheel's let the back key close them while they buy; the
// collect wheel's do not.
class EgyptWheelDialog : public WheelRespinDialog {
public:
    static constexpr int RESPIN_PICTURE_TAG = 1006;
    static EgyptWheelDialog* create(ShopItem* offer);
    using PayDialogLayer::init;
    virtual bool init(ShopItem* offer) { return initOffer(offer); }

private:
    EgyptWheelDialog();
};

class EgyptWheelLoadingDialog : public WheelRespinDialog {
public:
    static EgyptWheelLoadingDialog* create(ShopItem* offer);
    using PayDialogLayer::init;
    virtual bool init(ShopItem* offer) { return initLoading(offer); }

private:
    EgyptWheelLoadingDialog();
};

class MegaWheelDialog : public WheelRespinDialog {
public:
    static constexpr int RESPIN_PICTURE_TAG = 107;
    static MegaWheelDialog* create(ShopItem* offer);
    using PayDialogLayer::init;
    virtual bool init(ShopItem* offer) { return initOffer(offer); }

private:
    MegaWheelDialog();
};

class MegaWheelLoadingDialog : public WheelRespinDialog {
public:
    static MegaWheelLoadingDialog* create(ShopItem* offer);
    using PayDialogLayer::init;
    virtual bool init(ShopItem* offer) { return initLoading(offer); }

private:
    MegaWheelLoadingDialog();
};

} // namespace slots_kelvo
