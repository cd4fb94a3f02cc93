/*
 * Fills an ad record from one reply entry and owns a reference to its offer. readEntry sets the
 * picture address through setImageUrl, so fileName changes together with imageUrl.
 */
#include "state/Ads.h"

#include "core/MurmurHash2.h"
#include "core/Utils.h"
#include "state/ShopItem.h"
#include "state/SlotsController.h"
#include "state/ValueMapLookup.h"

namespace slots_kelvo {

Ads::~Ads() { engine::safeRelease(shopItem); }

void Ads::readEntry(const ValueMap& entry) {
    const ValueMap& click = valueForKey(entry, "click").asValueMap();
    action = valueForKey(click, "action").asInt();
    if (const Value* sku = findValue(click, "sku")) {
        // Gives up the reference already held before the pointer is overwritten, so reading a
        // second offer does not leak the earlier one.
        engine::safeRelease(shopItem);
        shopItem = SlotsController::getInstance()->parseShopItem(sku->asValueMap());
    }
    countdown = valueForKey(entry, "countdown").asBool();
    countdownLeftTime = valueForKey(entry, "countdownLeftTime").asInt();
    const ValueMap& image = valueForKey(entry, "image").asValueMap();
    setImageUrl(valueForKey(image, "url").asString());
    paddingRight = valueForKey(image, "padding_right").asFloat();
    paddingBottom = valueForKey(image, "padding_bottom").asFloat();
}

void Ads::setImageUrl(const std::string& url) {
    imageUrl = url;
    fileName = fileNameForUrl(url);
}

// The seed is fixed at 0 so that an address gives the same name each time; another seed would
// change the names.
std::string Ads::fileNameForUrl(const std::string& url) {
    return Utils::to_string(murmurHash2(url.data(), url.size(), 0)) + ".png";
}

} // namespace slots_kelvo
