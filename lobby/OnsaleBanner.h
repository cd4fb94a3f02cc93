#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Label;
class MenuItem;
class NotificationPayload;
} // namespace engine

namespace slots_kelvo {

class Ads;

// The lobby's on-sale banner: for a house ad that runs a countdown, a banner
// near the top-left showing the time left, counted down once a second. A tap
// posts "MSG_SHOW_ADS" with the ad, which opens its offer again. While the
// offer dialog is open it counts the ad itself (`Ads::inOfferDialog`) and the
// banner only follows. At 0 the banner hides; the next on-sale ad shows it
// again.
//
// The main layer adds one at Z and leaves it there: it takes its ads from
// "MSG_SHOW_ONSALE_ADS" (for its whole life) and the time spent in the
// background from "MSG_APP_RESUME" (while in the running scene). It holds
// one reference to the ad it shows, so the ad outlives the house-ad queue
// that made it. Engine thread only.
class OnsaleBanner : public engine::Node {
public:
    static constexpr int Z = 13;
    static constexpr const char* PICTURE = "bg_ad_onsale.png";
    static constexpr const char* FONT = "ft_white.fnt";
    static constexpr float STEP_SECONDS = 1.0f;
    static constexpr int STEP_MILLISECONDS = 1000;

    // Autoreleased, at (0, 0), showing nothing until the first ad.
    static OnsaleBanner* create();
    ~OnsaleBanner() override;

    void onEnter() override;
    void onExit() override;

    // Shows `ad` (replacing the ad shown before), building the banner on
    // first use, and takes the first second off at once.
    void showOnsaleAd(Ads* ad);
    // One step of the countdown; hides the banner once the time is over.
    void updateOnsaleAdCountTime(float dt);
    // Takes the time spent in the background off the ad's countdown, also
    // after the banner has been hidden; the label follows at the next step.
    void onAppResume(int milliseconds);

    Ads* getOnsaleAd() const { return onsaleAd; }
    // The banner, null until the first ad; a child of this node's menu.
    engine::MenuItem* getOnsaleItem() const { return onsaleItem; }
    engine::Label* getOnsaleLabel() const { return onsaleLabel; }
    bool isCounting() const;

private:
    OnsaleBanner() = default;

    bool buildBanner();
    void onTap();

    Ads* onsaleAd = nullptr;
    // Children of this node; the tree holds them.
    engine::MenuItem* onsaleItem = nullptr;
    engine::Label* onsaleLabel = nullptr;
};

} // namespace slots_kelvo
