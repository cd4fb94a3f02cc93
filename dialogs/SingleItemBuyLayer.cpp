/*
 * Runs a purchase without showing a store: init starts it, and onPayResult turns its outcome into
 * a panel or a silent close.
 */
#include "dialogs/SingleItemBuyLayer.h"

#include "engine/base/CreateHelper.h"
#include "engine/events/NotificationCenter.h"

namespace slots_kelvo {

SingleItemBuyLayer* SingleItemBuyLayer::create(ShopItem* item) {
    auto* dialog = new SingleItemBuyLayer();
    return engine::autoreleasedOrNull(dialog, dialog->init(item));
}

bool SingleItemBuyLayer::init(ShopItem* item) {
    if (!item || !DialogLayer::init("", true)) {
        return false;
    }
    // The spinner is up before the purchase starts, because nothing else is on show meanwhile.
    showLoading(true);
    purchase(item);
    return true;
}

void SingleItemBuyLayer::onPayResult(PAYCODE code) {
    later([this, code] {
        // A cancel returns before the notification, so listeners hear nothing of it.
        if (code == PAY_CANCELLED) {
            exit(true);
            return;
        }
        holdShopSheet();
        showResultOnBackground(code, true, [this] { exit(true); });
        engine::NotificationCenter::getInstance()->postNotification(MSG_SINGLEITEM_BOUGHT, static_cast<int>(code));
    });
}

} // namespace slots_kelvo
