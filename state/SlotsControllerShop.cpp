/*
 * Converts one shop offer from the server into a ShopItem with a formatted price, its identifier
 * and a list of typed objects. The returned item carries the reference from its creation, which
 * the caller has to release.
 */
#include "state/SlotsController.h"

#include "core/Utils.h"
#include "state/ShopItem.h"
#include "state/ValueMapLookup.h"

namespace slots_kelvo {

ShopItem* SlotsController::parseShopItem(ValueMap offer) {
    auto* item = new ShopItem();
    item->realPrice = Utils::priceToString(valueForKey(offer, "realPrice").asDouble());
    item->sku = valueForKey(offer, "sku").asString();
    const ValueVector& items = valueForKey(offer, "items").asValueVector();
    for (const Value& element : items) {
        // The server sends maps only; anything else delivers nothing.
        if (element.getType() != Value::Type::MAP) {
            continue;
        }
        const ValueMap& entry = element.asValueMap();
        auto* object = new ShopObject();
        object->objCount = valueForKey(entry, "objCount").asLongLong();
        object->extraPercentage = valueForKey(entry, "extraPercentage").asInt();
        object->objType = valueForKey(entry, "objType").asInt();
        item->objects.pushBack(object);
        // The list holds its own reference, so the one from `new` is given up here.
        object->release();
    }
    // The raw list is kept whole, including elements skipped above.
    item->items = items;
    return item;
}

} // namespace slots_kelvo
