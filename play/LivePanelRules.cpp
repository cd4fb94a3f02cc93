/*
 * Turns a live room's times, ranks and player counts into texts, picture names and proportions.
 * The functions keep no state, so they can be called in any order. Durations and player counts are
 * tested before they serve as divisors, and proportions are clamped to their range.
 */
#include "play/LivePanelRules.h"

#include "core/Utils.h"

#include <algorithm>

namespace slots_kelvo {

namespace live_panel {

std::string countdownText(int64_t leftMs) {
    if (leftMs >= LAST_SECONDS_MS) {
        return Utils::toCountdownString(leftMs, true);
    }
    if (leftMs > 0) {
        // The division drops the fraction: 10999 ms gives "10", and 999 ms already gives "0".
        return Utils::to_string(static_cast<long long>(leftMs / 1000));
    }
    return "0";
}

int timeLeftPercent(int64_t leftMs, int32_t durationMs) {
    if (durationMs <= 0) {
        return 100;
    }
    // Multiplying first keeps the fraction: 30000 of 120000 ms gives 25.
    return static_cast<int>(std::clamp<int64_t>(leftMs * 100 / durationMs, 0, 100));
}

const char* timeBarPicture(int64_t leftMs, int percentLeft) {
    // Red is tested first, so it wins whatever the percentage.
    if (leftMs < LAST_SECONDS_MS) {
        return "bg_live_prg_red.png";
    }
    return percentLeft < YELLOW_BELOW_PERCENT ? "bg_live_prg_yellow.png" : "bg_live_prg_green.png";
}

float prizeZonePercent(int32_t prizeRankEnd, int32_t playerNumber) {
    if (playerNumber <= 0) {
        return 0;
    }
    const int32_t winners = std::clamp(prizeRankEnd, 0, playerNumber);
    return static_cast<float>(winners) / static_cast<float>(playerNumber) * 100;
}

float rankHeight(int32_t rank, int32_t playerNumber) {
    if (playerNumber <= 0) {
        return 0;
    }
    if (playerNumber == 1) {
        return 1;
    }
    // Rank 2 of 5 gives 3 / 4 = 0.75. A lone player would divide by zero, hence the case above.
    const float f = static_cast<float>(playerNumber - static_cast<int64_t>(rank)) / static_cast<float>(playerNumber - 1);
    return std::clamp(f, 0.0f, 1.0f);
}

const char* rankBadgePicture(int32_t rank, int32_t prizeRankEnd, bool ownWithoutPoints) {
    if (ownWithoutPoints) {
        return "bg_live_rank_zero.png";
    }
    switch (rank) {
    case 1: return "ic_live_rank1.png";
    case 2: return "ic_live_rank2.png";
    case 3: return "ic_live_rank3.png";
    default: return rank <= prizeRankEnd ? "bg_live_rank_prize.png" : "bg_live_rank.png";
    }
}

bool rankNumberShown(int32_t rank, bool ownWithoutPoints) { return rank >= 4 && !ownWithoutPoints; }

bool refreshDue(int32_t nowMs, int32_t lastMs, int32_t intervalMs) {
    // Unsigned subtraction survives the wrap: from 2147483647 to -2147483648 is 1 ms.
    const auto elapsed = static_cast<int32_t>(static_cast<uint32_t>(nowMs) - static_cast<uint32_t>(lastMs));
    return elapsed >= intervalMs || elapsed < 0;
}

std::string bandText(int32_t rankStart, int32_t rankEnd) {
    const std::string first = "#" + Utils::to_string(rankStart);
    return rankStart == rankEnd ? first : first + " to #" + Utils::to_string(rankEnd);
}

const char* topMedalPicture(int32_t rank) {
    switch (rank) {
    case 2: return "ic_leaderboard_rank2.png";
    case 3: return "ic_leaderboard_rank3.png";
    default: return "ic_leaderboard_rank1.png";
    }
}

} // namespace live_panel

} // namespace slots_kelvo
