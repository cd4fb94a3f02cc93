#pragma once

namespace slots_kelvo {

// The stores' sprite sheet "shop.plist", shared by the coin store, the spell
// store and the offers: loaded into the sprite-frame cache by the first
// holder and removed when the last one lets go, so a store still open keeps
// its pictures when another one closes. Engine thread only.
class ShopSheet {
public:
    static constexpr const char* FILE_NAME = "shop.plist";

    ShopSheet() = delete;

    static void hold();
    // Each call matches an earlier hold.
    static void letGo();
};

} // namespace slots_kelvo
