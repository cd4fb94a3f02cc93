#pragma once

#include <vector>

namespace slots_kelvo {

class LevelInfo;

// What the level-up panel lays out from the new level's row.

// The rewards' container: their icons stand on its middle line.
constexpr float LEVELUP_REWARDS_WIDTH = 548;
constexpr float LEVELUP_REWARDS_HEIGHT = 166;

// One reward icon: its picture, the count shown under it and its x in the container.
struct LevelupReward {
    const char* image;
    int count;
    float x;
};

// The coins always, then the bombs, wild spells and boosts x5 the row
// grants, spread by how many rewards are not 0.
std::vector<LevelupReward> levelupRewards(const LevelInfo& row);

// The stored prompts a new level raises: the rate-us prompt ("rate_us_try")
// at level 6 and every tenth level from 10, the social tip ("show_fb_dlg")
// every fifth level.
struct LevelupPrompts {
    bool rateUs;
    bool socialTip;
};
LevelupPrompts levelupPrompts(int level);

} // namespace slots_kelvo
