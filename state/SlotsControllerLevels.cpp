/*
 * Holds the table of level rows and answers questions about experience, bonuses and bet multiples.
 * parseLevelInfo fills the table and getLevelInfo is the lookup used by the methods that need a
 * row. A row's userXpDiff is the experience for the step into that level, so progress at level 7
 * is measured against row 8. Where the player or a row is missing, the answers are neutral: zero,
 * the current level or a multiple of 1.
 */
#include "state/SlotsController.h"

#include "core/Utils.h"
#include "state/CommonConfig.h"
#include "state/LevelInfo.h"
#include "state/Me.h"
#include "state/ValueMapLookup.h"

namespace slots_kelvo {

namespace {

int low32(const Value& value) {
    // Keeps the low 32 bits instead of saturating: 4,294,967,301 gives 5.
    return static_cast<int>(static_cast<unsigned int>(value.asLongLong()));
}

} // namespace

void SlotsController::parseLevelInfo(const ValueVector& rows, bool replace) {
    if (replace) {
        for (LevelInfo* row : levels) {
            // The second list takes its reference before clear() drops the first, so pointers that
            // getLevelInfo has handed out survive a new table.
            replacedLevels.pushBack(row);
        }
        levels.clear();
    }
    for (const Value& element : rows) {
        const ValueMap& map = element.asValueMap();
        LevelInfo* row = LevelInfo::create();
        row->userLevel = low32(valueForKey(map, "userLevel"));
        row->maxBet = low32(valueForKey(map, "maxBet"));
        row->userXp = valueForKey(map, "userXp").asLongLong();
        row->userXpDiff = valueForKey(map, "userXpDiff").asLongLong();
        row->bonusBomb = low32(valueForKey(map, "bonusBomb"));
        row->bonusBoost2 = low32(valueForKey(map, "bonusBoost2"));
        row->bonusBoost5 = low32(valueForKey(map, "bonusBoost5"));
        row->specialBonus = low32(valueForKey(map, "specialBonus"));
        row->megaBonus = low32(valueForKey(map, "megaBonus"));
        row->bonusCoin = low32(valueForKey(map, "bonusCoin"));
        row->systemGiftCoin = low32(valueForKey(map, "systemGiftCoin"));
        levels.pushBack(row);
    }
}

LevelInfo* SlotsController::getLevelInfo(unsigned int level) {
    // The first match wins. After a parse with replace set to false, an older row therefore still
    // hides an appended one for the same level. The rows need no particular order.
    for (LevelInfo* row : levels) {
        if (static_cast<unsigned int>(row->userLevel) == level) {
            return row;
        }
    }
    return nullptr;
}

long long SlotsController::getExpByLevel(int level) {
    LevelInfo* row = getLevelInfo(static_cast<unsigned int>(level));
    return row ? row->userXpDiff : 0;
}

int SlotsController::getLevelBonus(int level) {
    LevelInfo* row = getLevelInfo(static_cast<unsigned int>(level));
    return row ? row->bonusCoin : 0;
}

std::string SlotsController::getCurrentLevelString() {
    return Utils::toStringWithComma(playerRecord ? playerRecord->xpLevel : 0);
}

// Rises by one level at most. If row 8 needs 500, a level 7 player gets 7 for 499, and 8 for both
// 500 and 5,000. currentLevelXp is not added here, so gained has to be the full amount to compare.
int SlotsController::getLevelByExp(long long gained) {
    if (!playerRecord) {
        return 0;
    }
    int level = playerRecord->xpLevel;
    LevelInfo* next = getLevelInfo(static_cast<unsigned int>(level) + 1u);
    // Without the next row there is no known threshold to cross.
    if (!next || gained < next->userXpDiff) {
        return level;
    }
    return level + 1;
}

float SlotsController::getCurrentExpPercentage(int gain) {
    LevelInfo* next = playerRecord ? getLevelInfo(static_cast<unsigned int>(playerRecord->xpLevel) + 1u) : nullptr;
    if (!next) {
        return 0.0f;
    }
    if (next->userXpDiff == 0) {
        // Nothing to earn: the bar is full.
        return 100.0f;
    }
    long long sum = playerRecord->currentLevelXp + gain;
    // Worked out in hundredths of a percent and cut to a whole number, which leaves two decimals:
    // 1 of 3 gives 3333 and then 33.33. The zero check above keeps the division valid.
    float ratio = static_cast<float>(sum) / static_cast<float>(next->userXpDiff) * 10000.0f;
    // Clamped before the conversion, which is undefined outside the int range.
    int hundredths = 0;
    if (ratio >= 10000.0f) {
        hundredths = 10000;
    } else if (ratio > 0.0f) {
        hundredths = static_cast<int>(ratio);
    }
    return static_cast<float>(hundredths) / 100.0f;
}

int SlotsController::getLevelMultiple() {
    if (!playerRecord || !commonConfig) {
        return 1;
    }
    const std::vector<int>& thresholds = commonConfig->multipleLevels;
    const std::vector<int>& multiples = commonConfig->multiples;
    int result = 1;
    // Uses the multiple of the last threshold reached, which relies on thresholds in ascending
    // order. With thresholds 10 and 20 and multiples 2 and 3, level 9 gives 1, level 10 gives 2
    // and level 25 gives 3. Entries without a partner in the other list are ignored.
    for (size_t i = 0; i < thresholds.size() && i < multiples.size(); ++i) {
        if (playerRecord->xpLevel < thresholds[i]) {
            break;
        }
        result = multiples[i];
    }
    return result;
}

} // namespace slots_kelvo
