/*
 * Steps the player's bet and line choice and works out the amounts staked from it. The bet is held
 * as an index into bets, in commonConfig, and the amounts are looked up on demand, so a new index
 * or line count shows in them at once. Stepping wraps round at both ends, and the wrap and the
 * maximum-bet methods respect the limit for the player's level. addBet and subBet also write the
 * index to UserDefault; the other methods here change it in memory only.
 */
#include "state/SlotsController.h"

#include "core/Utils.h"
#include "engine/storage/UserDefault.h"
#include "state/CommonConfig.h"
#include "state/LevelInfo.h"
#include "state/Me.h"

#include <algorithm>
#include <climits>

namespace slots_kelvo {

namespace {

const char* const kBetIndexKey = "bet_index";

int saturateToInt(long long value) {
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

void storeBetIndex(int index) {
    engine::UserDefault::getInstance()->setIntegerForKey(kBetIndexKey, index);
}

} // namespace

// Without a player or a row for the level the limit falls back to the first bet, so that one stays
// playable.
int SlotsController::getLevelBetLimit() {
    LevelInfo* row = playerRecord ? getLevelInfo(static_cast<unsigned int>(playerRecord->xpLevel)) : nullptr;
    if (row) {
        return row->maxBet;
    }
    return bets.empty() ? 0 : bets.front();
}

// An index outside the list reads as a bet of 0. That covers an index set before the bets arrived,
// or a list that has since become shorter.
int SlotsController::getCurrentBet() {
    if (!commonConfig || commonConfig->betIndex < 0 || static_cast<size_t>(commonConfig->betIndex) >= bets.size()) {
        return 0;
    }
    return bets[static_cast<size_t>(commonConfig->betIndex)];
}

int SlotsController::getTotalBet() {
    // Widened before multiplying, so 300,000 times 10,000 is computed in full and then capped at
    // INT_MAX instead of overflowing.
    return saturateToInt(static_cast<long long>(getCurrentBet()) * getCurrentLineCount());
}

std::string SlotsController::getCurrentBetString() {
    return Utils::toStringWithComma(getCurrentBet());
}

std::string SlotsController::getTotalBetString() {
    return Utils::toStringWithComma(getTotalBet());
}

int SlotsController::getCurrentLineCount() {
    return commonConfig ? commonConfig->lineCount : 0;
}

int SlotsController::getExpBet() {
    return saturateToInt(static_cast<long long>(expBet) * getCurrentBet());
}

bool SlotsController::isFixLine() {
    return fixLine;
}

bool SlotsController::isFixBet() {
    return fixBet;
}

void SlotsController::addLine() {
    if (!commonConfig) {
        return;
    }
    int k = commonConfig->lineCount + 1;
    if (k > maxLine) {
        k = 1;
    }
    commonConfig->lineCount = k;
    updateReelStripIndex();
}

void SlotsController::subLine() {
    if (!commonConfig) {
        return;
    }
    int k = commonConfig->lineCount - 1;
    if (k <= 0) {
        k = maxLine;
    }
    commonConfig->lineCount = k;
    updateReelStripIndex();
}

void SlotsController::addBet() {
    if (!commonConfig || bets.empty()) {
        return;
    }
    int limit = getLevelBetLimit();
    int i = commonConfig->betIndex + 1;
    // With bets 10, 50, 100 and a limit of 50, stepping up from index 1 meets 100 and wraps to
    // index 0.
    if (i < 0 || static_cast<size_t>(i) >= bets.size() || bets[static_cast<size_t>(i)] > limit) {
        i = 0;
    }
    commonConfig->betIndex = i;
    storeBetIndex(i);
}

void SlotsController::subBet() {
    if (!commonConfig || bets.empty()) {
        return;
    }
    int i = commonConfig->betIndex - 1;
    // With the same bets and limit, stepping down from index 0 lands on index 1. The upper check
    // catches an index left over from a longer list.
    if (i < 0 || static_cast<size_t>(i) >= bets.size()) {
        int limit = getLevelBetLimit();
        i = 0;
        // The highest allowed index; the lowest bet when none is allowed.
        while (static_cast<size_t>(i) + 1 < bets.size() && bets[static_cast<size_t>(i) + 1] <= limit) {
            ++i;
        }
    }
    commonConfig->betIndex = i;
    storeBetIndex(i);
}

void SlotsController::tryMaxBet() {
    if (!commonConfig) {
        return;
    }
    int limit = getLevelBetLimit();
    long long coins = playerRecord ? playerRecord->coins : 0;
    // Testing before decrementing lets the unsigned counter reach 0 and stop. With 1,000 coins and
    // 20 lines a bet of 100 needs 2,000 and is passed over, while 50 needs exactly 1,000 and is
    // taken. If nothing fits, the index stays as it was.
    for (size_t i = bets.size(); i-- > 0;) {
        long long stake = static_cast<long long>(bets[i]) * commonConfig->lineCount;
        if (bets[i] <= limit && coins >= stake) {
            commonConfig->betIndex = static_cast<int>(i);
            return;
        }
    }
}

void SlotsController::fixMaxBet() {
    if (!commonConfig || bets.empty()) {
        return;
    }
    int limit = getLevelBetLimit();
    int i = static_cast<int>(bets.size()) - 1;
    // Stops at index 0 even if that bet is over the limit, so the index is valid in any case.
    // Coins play no part here, unlike in tryMaxBet.
    while (i > 0 && bets[static_cast<size_t>(i)] > limit) {
        --i;
    }
    commonConfig->betIndex = i;
}

bool SlotsController::fixMaxBetForFreeSpinGift() {
    if (!fixBet || !commonConfig || commonConfig->betIndex != 0) {
        return false;
    }
    // True means that fixMaxBet ran, not that the bet rose: if only the first bet is allowed, the
    // index stays 0.
    fixMaxBet();
    return true;
}

void SlotsController::setBetIndex(int index) {
    if (!commonConfig) {
        return;
    }
    if (!bets.empty()) {
        // A gift may carry an index beyond this machine's bet list.
        index = std::max(0, std::min(index, static_cast<int>(bets.size()) - 1));
    }
    commonConfig->betIndex = index;
}

std::string SlotsController::getThemeKey(const std::string& format, const std::string& value) {
    std::string key = format;
    // Only the first "%s" is replaced, and a format without one comes back unchanged.
    size_t placeholder = key.find("%s");
    if (placeholder != std::string::npos) {
        key.replace(placeholder, 2, value);
    }
    return key;
}

} // namespace slots_kelvo
