#pragma once

#include "core/Value.h"
#include "engine/base/Ref.h"

#include <string>

namespace slots_kelvo {

class ShopItem;

// One house ad of the lobby, or the play screen's out-of-coins offer: a
// picture with an optional countdown and a click action.
class Ads : public engine::Ref {
public:
    ~Ads() override;

    // Fills the record from one entry of the "ads" of a house-ad or
    // out-of-coins reply; the offer of "click" "sku" is read only when given.
    void readEntry(const ValueMap& entry);
    // Sets `imageUrl` and the local picture name (`fileName`) that goes with it.
    void setImageUrl(const std::string& url);
    // The local file name of the picture at `url`: the unsigned decimal
    // MurmurHash2 of the address followed by ".png".
    static std::string fileNameForUrl(const std::string& url);

    // 0 opens the coin store, 1 buys `shopItem`, -1 opens the spell store.
    int action = -100;
    // Holds one reference, released with the ad: store the reference that
    // `SlotsController::parseShopItem` returns. A purchase dialog that may
    // outlive the ad retains the offer it buys.
    ShopItem* shopItem = nullptr;
    bool countdown = false;
    // Milliseconds left of the countdown; the screen showing the ad counts it down.
    int countdownLeftTime = 0;
    std::string imageUrl;
    std::string fileName;
    // Set once the picture has been downloaded.
    std::string filePath;
    bool downloaded = false;
    // The `_AdsDisplayTime` the ad was fetched for; -1 until the screen sets it.
    int displayTime = -1;
    // Offsets of the offer dialog's countdown from the picture's right and bottom edges.
    float paddingRight = 0.0f;
    float paddingBottom = 0.0f;
    std::string extraText;
    // Set by the offer dialog while it is in the scene; it counts the ad
    // down itself, and the lobby's on-sale banner then only follows.
    bool inOfferDialog = false;
};

} // namespace slots_kelvo
