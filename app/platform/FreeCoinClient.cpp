#include "app/platform/FreeCoinClient.h"

#include "app/platform/JavaBridge.h"

namespace slots_kelvo {

std::unique_ptr<FreeCoinClient> FreeCoinClient::_instance;

FreeCoinClient* FreeCoinClient::getInstance() {
    if (!_instance) {
        _instance.reset(new FreeCoinClient());
    }
    return _instance.get();
}

void FreeCoinClient::destroyInstance() {
    _instance.reset();
}

FreeCoinClient::FreeCoinClient() : vunglePlayable(is_vungle_ads_playable()) {}

FreeCoinClient::~FreeCoinClient() = default;

void FreeCoinClient::loadApplovinIncentivizedInterstitial() {
    if (applovinLoadState == APPLOVIN_LOADING) {
        return;
    }
    load_applovin_incentivized_interstitial();
    applovinLoadState = APPLOVIN_LOADING;
}

void FreeCoinClient::initVungleAds() {
    init_vungle_ads();
}

} // namespace slots_kelvo
