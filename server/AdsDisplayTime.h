#pragma once

namespace slots_kelvo {

// When house ads are asked for; the server picks its ads by it.
enum _AdsDisplayTime : int {
    ADS_DISPLAY_AT_LAUNCH = 0,
    ADS_DISPLAY_BACK_FROM_THEME = 1,
    ADS_DISPLAY_BACK_FROM_SHOP = 2,
    ADS_DISPLAY_OUT_OF_COIN = 3,
};

} // namespace slots_kelvo
