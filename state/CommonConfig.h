#pragma once

#include "core/Value.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace slots_kelvo {

class Gift;
class SlotTheme;

// The scalar part of the server's common configuration, kept for the whole
// process and updated in place by every configuration reply
// (`SlotsController::parseCommonConfig`). It also carries the line count,
// bet index and machine being played. Held by the controller with one
// reference; engine thread only.
class CommonConfig : public engine::Ref {
public:
    // The ads positions of the game, in the order a reply is read.
    static const std::array<const char*, 9> kAdsPositionNames;
    static constexpr int kDefaultCollectDurationMs = 180000;

    // Needs the process-wide controller: the system gift is described by it.
    CommonConfig();
    ~CommonConfig() override;

    // The network list of an ads position, after the platform side has had
    // the chance to override it; an override is kept for later calls. A
    // position without a record gets an empty one. The list lives in the
    // process-wide controller's configuration (this one when there is none).
    std::vector<std::string>& getAdsPositionConfig(const std::string& position);

    // Replaces `adsPositions` with the nine positions of a reply; each value
    // is a comma-separated list of networks, an absent one the empty text
    // (a list of one empty name, which no network matches).
    void setAdsPositions(const ValueMap& reply);
    // "level:multiple" pairs separated by commas; an entry without ":" is
    // skipped so that both lists stay the same length.
    void setLevelMultiples(const std::string& text);
    // A period in hours, kept in milliseconds truncated toward zero; periods
    // beyond the 32-bit range are clamped, negative or non-numeric ones give
    // the default of three minutes.
    void setCollectDuration(const Value& hours);

    int latestVersion = 1;
    int lineCount = 0;
    int betIndex = 2;
    // The machine whose reel model is loaded; not owned.
    SlotTheme* currentTheme = nullptr;
    // Highest unlock level of any machine received since start; never lowered.
    int maxUnlockLevel = 0;
    // Owned (one reference).
    Gift* systemGift = nullptr;
    // "applovin" or "vungle" start a rewarded-video network; anything else none.
    std::string freeCoinPlatform;
    int freeCoinBalance = 0;
    bool allThemeUnlocked = false;
    int freeCoins = 500;
    int collectDurationMs = kDefaultCollectDurationMs;
    int collectCoins = 300;
    // Level thresholds and the reward multiple of each; always the same length.
    std::vector<int> multipleLevels;
    std::vector<int> multiples;
    // Position name to `AdsPFConfig`; never null, held with one reference.
    engine::Dictionary* adsPositions = nullptr;
};

} // namespace slots_kelvo
