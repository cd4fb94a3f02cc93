#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace slots_kelvo {

// The device's copy of the player record kept by the game server. It changes
// when a server reply is applied to it (SlotsController::parseMe and
// parseUploadSpinResultCallbackData); between replies the lobby counts
// collectCoinLeftTime down and the daily-bonus dialog clears dailyBonusCount.
// Screens read the fields directly.
class Me : public engine::Ref {
public:
    // Returns an autoreleased record holding the initial values, or nullptr.
    static Me* create();

    std::string deviceId;
    std::string facebookId;
    std::string facebookEmail;
    std::string commonXmlUrl;
    long long coins = 0;
    long long xp = 0;
    // Experience earned within the current level.
    long long currentLevelXp = 0;
    int xpLevel = 0;
    int wildSpell = 0;
    int boost5 = 0;
    int bomb = 0;
    long long createTime = 0;
    long long lastLoginTime = 0;
    long long lastPurchaseTime = 0;
    long long lastCollectCoinTime = 0;
    // Milliseconds until the collect bonus can be taken.
    long long collectCoinLeftTime = 0;
    // Collects taken in the current cycle; the lobby offers the wheel at 4.
    int collectCoinCount = 0;
    bool collectAccelerated = false;
    long long lastPresentGiftTime = 0;
    // 0 or less: the daily system gift can be taken.
    long long presentGiftLeftTime = 0;
    // Day of the daily bonus waiting to be collected; -1 means none.
    int dailyBonusCount = -1;

private:
    Me() = default;
};

} // namespace slots_kelvo
