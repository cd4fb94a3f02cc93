#pragma once

#include <optional>
#include <string>

namespace slots_kelvo {

// The game's calls into its Java side: static methods of
// com.brontek.slots.kelvo.SlotsHelper, looked up at every call (nothing is
// cached). A method the Java side lacks gives the failure result named
// below and has no other effect. Engine thread only.

// The device id; nullopt when the method is missing or answers null.
std::optional<std::string> get_device_id();

// The push-notification registration id; nullopt as above.
std::optional<std::string> get_registration_id();

// Asks the Java side to finish the application.
void end_game();

// The Java side's comma-separated ad-network list for the ads position
// `position`; empty means "no override", nullopt as above.
std::optional<std::string> get_ads_position_config(const std::string& position);

// Whether a Vungle video can be played now; false when the method is missing.
bool is_vungle_ads_playable();

void load_applovin_incentivized_interstitial();

void init_vungle_ads();

// Billing. Each request returns at once; the store answers later through the
// natives onQueryInventoryFinished, onPayFinished and onConsumeFinished.

// Whether the Java side can take billing calls; false when the method is missing.
bool is_iab_setup_finished();
void query_inventory();
void play_store_pay(const std::string& sku);
void play_store_consume(const std::string& sku);

// Analytics. A sale the server has applied, with its price.
void send_ga_ecommerce(const std::string& sku, const std::string& transactionId, const std::string& category,
                       float price);
// The Java side gets the category "defaultCategory" whatever `category` says,
// and "" for a null `label`.
void send_ga_event(const std::string& category, const std::string& action, const char* label);

// The app's own pages and settings.
void send_feedback();
void open_privacypolicy();
// The store page of the app, for a newer version.
void gotoUpgrade();
void rating_us();
void enable_notification();
void disable_notification();
void search_market(const std::string& query);

} // namespace slots_kelvo
