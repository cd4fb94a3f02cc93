/*
 * Carries the game's requests to its Java side, one static Java method per function, through the
 * engine's JNI helper. Arguments pass on as given, except in the analytics event call, and an
 * answer returns just as the helper gives it. Nothing is stored here and no call checks that
 * another came first, so an order that matters, such as billing being set up before a purchase, is
 * the caller's to keep.
 */
#include "app/platform/JavaBridge.h"

#include "engine/jni/JniHelper.h"

namespace slots_kelvo {

namespace {

// JNI takes a class name with slashes instead of dots. Every function below uses this one, so a
// move or rename of the Java class has to be followed here.
const char* const kHelperClass = "com/brontek/slots/kelvo/SlotsHelper";

} // namespace

std::optional<std::string> get_device_id() {
    // The method name is plain text, so a rename on the Java side still compiles here and shows
    // only at run time, as nullopt.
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

bool is_iab_setup_finished() {
    return engine::JniHelper::callStaticBooleanMethod(kHelperClass, "isIabSetupFinished");
}

void query_inventory() {
    engine::JniHelper::callStaticVoidMethod(kHelperClass, "queryInventory");
}

void play_store_pay(const std::string& sku) {
    engine::JniHelper::callStaticVoidMethod(kHelperClass, "pay", sku);
}

void play_store_consume(const std::string& sku) {
    engine::JniHelper::callStaticVoidMethod(kHelperClass, "consume", sku);
}

void send_ga_ecommerce(const std::string& sku, const std::string& transactionId, const std::string& category,
                       float price) {
    engine::JniHelper::callStaticVoidMethod(kHelperClass, "sendGAEcommerce", sku, transactionId, category, price);
}

// The first parameter is unnamed because it is dropped: category "shop", action "open" and a null
// label reach Java as "defaultCategory", "open" and "".
void send_ga_event(const std::string&, const std::string& action, const char* label) {
    engine::JniHelper::callStaticVoidMethod(kHelperClass, "sendGAEvent", "defaultCategory", action,
                                            label ? label : "");
}

void send_feedback() {
    engine::JniHelper::callStaticVoidMethod(kHelperClass, "sendFeedback");
}

void open_privacypolicy() {
    engine::JniHelper::callStaticVoidMethod(kHelperClass, "openPrivacypolicy");
}

void gotoUpgrade() {
    engine::JniHelper::callStaticVoidMethod(kHelperClass, "upgrade");
}

void rating_us() {
    engine::JniHelper::callStaticVoidMethod(kHelperClass, "ratingUs");
}

void enable_notification() {
    engine::JniHelper::callStaticVoidMethod(kHelperClass, "enableNotification");
}

void disable_notification() {
    engine::JniHelper::callStaticVoidMethod(kHelperClass, "disableNotification");
}

void search_market(const std::string& query) {
    engine::JniHelper::callStaticVoidMethod(kHelperClass, "searchMarket", query);
}

} // namespace slots_kelvo
