#pragma once

#include <memory>

namespace slots_kelvo {

// The rewarded-video client: which ad network can show a video now, and the
// requests that get the networks ready. One per process; engine thread only.
class FreeCoinClient {
public:
    // AppLovin's video, as far as the game knows it.
    enum ApplovinLoadState {
        APPLOVIN_NOT_LOADED = 0,
        APPLOVIN_LOADING = 1,
        APPLOVIN_LOADED = 2,
        APPLOVIN_LOAD_FAILED = 5,
    };

    // Made on first use; its construction asks the Java side whether a
    // Vungle video is playable.
    static FreeCoinClient* getInstance();
    static void destroyInstance();

    FreeCoinClient(const FreeCoinClient&) = delete;
    FreeCoinClient& operator=(const FreeCoinClient&) = delete;
    ~FreeCoinClient();

    // Asks the Java side to load an AppLovin video, unless one is loading.
    void loadApplovinIncentivizedInterstitial();
    // Asks the Java side to set up Vungle.
    void initVungleAds();

    bool isVungleAdsPlayable() const { return vunglePlayable; }
    int getApplovinLoadState() const { return applovinLoadState; }

private:
    FreeCoinClient();

    static std::unique_ptr<FreeCoinClient> _instance;

    bool vunglePlayable;
    int applovinLoadState = APPLOVIN_NOT_LOADED;
};

} // namespace slots_kelvo
