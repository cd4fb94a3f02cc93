#pragma once

#include "dialogs/PayDialogLayer.h"

namespace slots_kelvo {

class ShopItem;

// Buys one ShopItem at once: only a spinner while the purchase runs, then
// the result panel and "MSG_SINGLEITEM_BOUGHT" with the outcome (0 or -1); a
// cancel closes it at once.
class SingleItemBuyLayer : public PayDialogLayer {
public:
    static constexpr const char* MSG_SINGLEITEM_BOUGHT = "MSG_SINGLEITEM_BOUGHT";

    // An autoreleased dialog already buying `item`, or null.
    static SingleItemBuyLayer* create(ShopItem* item);
    ~SingleItemBuyLayer() override = default;

    void onPayResult(PAYCODE code) override;
    using PayDialogLayer::init;
    virtual bool init(ShopItem* item);

private:
    SingleItemBuyLayer() = default;
};

} // namespace slots_kelvo
