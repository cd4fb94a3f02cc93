/*
 * Turns a level's row into the reward icons of the level-up panel, with their places, and a level
 * number into the prompts it raises, with no state kept between calls.
 */
#include "play/LevelupLayout.h"

#include "state/LevelInfo.h"

namespace slots_kelvo {

namespace {

constexpr float kCoinsRight = 10;
constexpr int kRateUsLevel = 6;
constexpr int kRateUsEvery = 10;
constexpr int kSocialTipEvery = 5;

struct Spread {
    float spacing;
    float first;
};

// The spacing and first place of the icons, by how many rewards are not 0.
Spread spreadFor(int granted) {
    const float middle = LEVELUP_REWARDS_WIDTH / 2;
    switch (granted) {
    case 1:
        return {0, middle};
    case 2:
        return {230, middle - 115};
    case 3:
        return {200, middle - 200};
    // Four rewards stand at 50, 200, 350 and 500, the coins' own shift of 10 aside.
    default:
        return {150, 50};
    }
}

} // namespace

std::vector<LevelupReward> levelupRewards(const LevelInfo& row) {
    const int granted = (row.bonusCoin != 0) + (row.bonusBomb != 0) + (row.bonusBoost2 != 0) + (row.bonusBoost5 != 0);
    const Spread spread = spreadFor(granted);
    const float s = spread.spacing;
    const float x0 = spread.first;
    std::vector<LevelupReward> rewards{{"ic_bonus_coin.png", row.bonusCoin, x0 + kCoinsRight}};
    if (row.bonusBomb != 0) {
        rewards.push_back({"bt_bomb_nor.png", row.bonusBomb, x0 + s});
    }
    if (row.bonusBoost2 != 0) {
        rewards.push_back({"bt_wild_nor.png", row.bonusBoost2, row.bonusBomb == 0 ? x0 + s : x0 + 2 * s});
    }
    if (row.bonusBoost5 != 0) {
        // With coins, bombs and boosts x5, x0 is 274 - 200 = 74 and the boosts stand third, at
        // 474; with coins and boosts x5 alone, they stand second, at 159 + 230 = 389.
        const float x = granted == 2 ? x0 + s : granted == 4 ? x0 + 3 * s : x0 + 2 * s;
        rewards.push_back({"bt_boost5_nor.png", row.bonusBoost5, x});
    }
    return rewards;
}

LevelupPrompts levelupPrompts(int level) {
    // Level 10 raises both prompts, level 15 only the social tip. The check against 9 keeps level
    // 0 from raising the rate-us prompt.
    return {level == kRateUsLevel || (level > 9 && level % kRateUsEvery == 0), level % kSocialTipEvery == 0};
}

} // namespace slots_kelvo
