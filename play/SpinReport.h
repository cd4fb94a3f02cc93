#pragma once

#include <string>

namespace slots_kelvo {

class SpinResult;

// What reaching a new level gives, as a spin's report credits it: the
// level-table row of the level reached (nothing when the row is missing).
struct LevelReward {
    long long coins = 0;
    int bombs = 0;
    int wildSpells = 0;
    int boost5s = 0;

    LevelReward& operator+=(const LevelReward& other);
};

// The ten values of one spin's report to the server ("casino.userHandler.update"),
// in the order SlotsKelvoClient::update takes them.
struct SpinReport {
    long long coinChange = 0;
    int xpChange = 0;
    int levelChange = 0;
    int wildSpellChange = 0;
    int boost5Change = 0;
    int bombChange = 0;
    std::string theme;
    int currentBet = 0;
    int totalBet = 0;
    long long winCoin = 0;
    // Not sent: the bet's experience the experience bar shows at once, and
    // the cells' experience it shows when the result is presented.
    int betExp = 0;
    long long cellExp = 0;
    // Not sent: the level reached (0 without one), its reward included in
    // the changes above, and whether the level table lacked its row.
    unsigned int newLevel = 0;
    LevelReward reward;
    bool rewardRowMissing = false;
};

// What the report needs besides the result; read from the controller and
// the play screen by the reel layer.
struct SpinReportInput {
    std::string theme;
    int totalBet = 0;
    int currentBet = 0;
    int expBet = 0;
    // Extra experience in percent; 0 for none.
    int extraXp = 0;
    unsigned int shownLevel = 0;
    long long shownExp = 0;
};

// The report of `result` staked with `input.totalBet` (nothing is staked on
// a free spin, and a free spin or re-spin reports no bet). Spells are
// charged once per spin: by the paid spin that used them, never by its free
// spins or the bomb's re-spin of one of its columns. A level reached above
// the shown one (the controller's level table) adds that level's coins and
// spells. Coin sums are 64-bit; sums that leave their range are held at its
// ends rather than wrapping into a loss or a gain the player never made.
SpinReport makeSpinReport(const SpinResult& result, const SpinReportInput& input);

// A win times the spin's multiplier, computed in 64 bits and held at the int range.
int multipliedWin(int win, int multiplier);

// The coins of the "luxury" machine's bonus, which has no game: the line's
// bonus value times the current bet and the spin's multiplier, in 64 bits.
// The spin's report carries them and the bonus step shows them.
long long luxuryBonusCoins(long long bonusValue, int currentBet, int multiplier);

} // namespace slots_kelvo
