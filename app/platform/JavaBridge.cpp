#include "app/platform/JavaBridge.h"

#include "engine/jni/JniHelper.h"

namespace slots_kelvo {

namespace {

const char* const kHelperClass = "com/brontek/slots/kelvo/SlotsHelper";

} // namespace

std::optional<std::string> get_device_id() {
    return engine::JniHelper::callStaticNullableStringMethod(kHelperClass, "getDeviceId");
}

std::optional<std::string> get_registration_id() {
    return engine::JniHelper::callStaticNullableStringMethod(kHelperClass, "getRegistrationId");
}

void end_game() {
    engine::JniHelper::callStaticVoidMethod(kHelperClass, "endGame");
}

std::optional<std::string> get_ads_position_config(const std::string& position) {
    return engine::JniHelper::callStaticNullableStringMethod(kHelperClass, "getAdsPositionConfig", position);
}

bool is_vungle_ads_playable() {
    return engine::JniHelper::callStaticBooleanMethod(kHelperClass, "isVungleAdsPlayable");
}

void load_applovin_incentivized_interstitial() {
    engine::JniHelper::callStaticVoidMethod(kHelperClass, "loadApplovinIncentivizedInterstitial");
}

void init_vungle_ads() {
    engine::JniHelper::callStaticVoidMethod(kHelperClass, "initVungleAds");
}

} // namespace slots_kelvo
