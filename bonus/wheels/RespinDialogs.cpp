/*
 * Gives the shared respin dialog its settings for each wheel and creates the four concrete
 * dialogs. Each create passes a new dialog through made, which runs its init: an offer dialog
 * waits for the player, while a loading dialog starts the purchase inside create.
 */
#include "bonus/wheels/RespinDialogs.h"

#include "engine/base/CreateHelper.h"

namespace slots_kelvo {

namespace {

// First the tag of the respin picture, then whether the dialog may close while paying. A wheel's
// two dialogs share one kind.
constexpr RespinDialogKind kEgypt{EgyptWheelDialog::RESPIN_PICTURE_TAG, true};
constexpr RespinDialogKind kMega{MegaWheelDialog::RESPIN_PICTURE_TAG, false};

template <class Dialog>
Dialog* made(Dialog* dialog, ShopItem* offer) {
    return engine::autoreleasedOrNull(dialog, dialog->init(offer));
}

} // namespace

EgyptWheelDialog::EgyptWheelDialog() : WheelRespinDialog(kEgypt) {}
EgyptWheelLoadingDialog::EgyptWheelLoadingDialog() : WheelRespinDialog(kEgypt) {}
MegaWheelDialog::MegaWheelDialog() : WheelRespinDialog(kMega) {}
MegaWheelLoadingDialog::MegaWheelLoadingDialog() : WheelRespinDialog(kMega) {}

EgyptWheelDialog* EgyptWheelDialog::create(ShopItem* offer) { return made(new EgyptWheelDialog(), offer); }
EgyptWheelLoadingDialog* EgyptWheelLoadingDialog::create(ShopItem* offer) {
    return made(new EgyptWheelLoadingDialog(), offer);
}
MegaWheelDialog* MegaWheelDialog::create(ShopItem* offer) { return made(new MegaWheelDialog(), offer); }
MegaWheelLoadingDialog* MegaWheelLoadingDialog::create(ShopItem* offer) {
    return made(new MegaWheelLoadingDialog(), offer);
}

} // namespace slots_kelvo
