#pragma once

#include "dialogs/PayDialogLayer.h"

namespace engine {
class Label;
class NotificationPayload;
class Touch;
} // namespace engine

namespace slots_kelvo {

class Ads;

// One promotional offer: its downloaded picture as the background, an
// optional countdown near its lower right corner, a close corner at the top
// right, and a touch anywhere else carries out the offer's click action:
// open the spell store, buy the offer's item, or open the coin store. The
// lobby and the play screen add it at z 17. It posts "MSG_SHOW_NEXT_ADS"
// once when the player closes it (the corner, the back key, the result
// panel's OK), never when it opens a store (the store posts it on closing).
class AdLayer : public PayDialogLayer {
public:
    // The close corner's size, at the picture's top-right corner.
    static constexpr float CLOSE_CORNER = 150;

    // An autoreleased offer dialog of `ads` (held while the dialog lives),
    // or null when it has no picture.
    static AdLayer* create(Ads* ads);
    ~AdLayer() override;

    void onExit() override;
    // The back key closes the offer while it may be closed, with "MSG_SHOW_NEXT_ADS".
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void onPayResult(PAYCODE code) override;
    using PayDialogLayer::init;
    virtual bool init(Ads* ads);

    // The one-second step of the countdown.
    void updateCountTime(float dt);
    // "MSG_APP_RESUME": the milliseconds away come off the countdown.
    void onAppResume(const engine::NotificationPayload& away);

    engine::Label* getCountdownLabel() const { return countdownLabel; }
    // Where a player taps to close the offer: inside the close corner at the
    // picture's top right, in world coordinates.
    engine::Vec2 closeCornerPoint() const;

private:
    AdLayer();

    void onTouchEnded(engine::Touch* touch);
    void carryOutClick();
    // "MSG_SHOW_NEXT_ADS", at most once for the dialog.
    void postNextAdsOnce();
    void closeWithNextAds();

    engine::Label* countdownLabel = nullptr;
    Ads* offer = nullptr;
    // Clicks act only on the offer itself: not while it buys, not on the result.
    bool offerShown = true;
    bool nextAdsPosted = false;
};

} // namespace slots_kelvo
