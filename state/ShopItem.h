#pragma once

#include "core/Value.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "state/ShopObject.h"

#include <string>

namespace slots_kelvo {

// One offer of a shop: a store product and what it delivers.
class ShopItem : public engine::Ref {
public:
    // Price before a sale; only the spell store fills it.
    std::string originalPrice;
    // The price to pay, as shown.
    std::string realPrice;
    // The store's product id.
    std::string sku;
    std::string extraText;
    // The store's order id of the purchase under way; empty until the store
    // reports one. What ties the server's reply and the consume to it.
    std::string transactionId;
    // In the order of the offer's "items"; the list holds one reference each.
    engine::Vector<ShopObject*> objects;
    // The offer's "items" as received, sent back when the purchase is reported.
    ValueVector items;
};

} // namespace slots_kelvo
