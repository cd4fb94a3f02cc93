/*
 * Turns one spin's result and the values on screen into the changes reported for it, without
 * applying any of them. Coins start as win minus stake, then take the luxury bonus and any level
 * reward. Experience is worked out first because it decides the level, and the level decides the
 * reward. Running totals stay in 64 bits and are narrowed to int only when the report is filled
 * in.
 */
#include "play/SpinReport.h"

#include "core/SpinResult.h"
#include "play/ExperienceGain.h"
#include "state/LevelInfo.h"
#include "state/SaturatingInt.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

namespace {

constexpr int kBoostMultiplier = 5;

} // namespace

LevelReward& LevelReward::operator+=(const LevelReward& other) {
    coins += other.coins;
    // Widening one operand makes the addition 64-bit, so saturateToInt sees the true sum before it
    // is narrowed.
    bombs = saturateToInt(static_cast<long long>(bombs) + other.bombs);
    wildSpells = saturateToInt(static_cast<long long>(wildSpells) + other.wildSpells);
    boost5s = saturateToInt(static_cast<long long>(boost5s) + other.boost5s);
    return *this;
}

int multipliedWin(int win, int multiplier) {
    return saturateToInt(static_cast<long long>(win) * multiplier);
}

long long luxuryBonusCoins(long long bonusValue, int currentBet, int multiplier) {
    return saturatingProduct({bonusValue, currentBet, multiplier});
}

SpinReport makeSpinReport(const SpinResult& result, const SpinReportInput& input) {
    SlotsController* controller = SlotsController::getInstance();
    SpinReport report;
    report.theme = input.theme;
    long long win = result.totalWin;
    const long long stake = result.isFreeSpin ? 0 : input.totalBet;
    long long coinChange = win - stake;

    const ExperienceGain gain =
        experienceOf(input.totalBet, static_cast<long long>(result.expCount) * input.expBet, input.extraXp);
    const long long xpChange = gain.total();
    const int newLevel = controller->getLevelByExp(input.shownExp + xpChange);

    if (input.theme == "luxury") {
        const long long bonus = luxuryBonusCoins(result.bonusWin, input.currentBet, result.multiplier);
        coinChange = saturatingSum({coinChange, bonus});
        // The bonus goes into both figures, but a level reward later reaches coinChange alone.
        // With stake 100, win 250, bonus 40 and reward 1000, coinChange ends at 1190 and winCoin
        // at 290.
        win = saturatingSum({win, bonus});
    }

    // The re-spin of a column belongs to the spin that already paid its spells.
    const bool paid = !result.isFreeSpin;
    const bool chargesSpells = paid && result.respunReel == -1;
    // A respunReel of -1 means no column was re-spun; any other value costs one bomb and charges
    // no other spell.
    long long bombChange = result.respunReel != -1 ? -1 : 0;
    long long wildSpellChange = chargesSpells && result.wildSpellUsed ? -1 : 0;
    long long boost5Change = chargesSpells && result.multiplier == kBoostMultiplier ? -1 : 0;
    if (static_cast<unsigned int>(newLevel) > input.shownLevel) {
        report.newLevel = static_cast<unsigned int>(newLevel);
        // Only the final level's reward counts, however many levels are passed.
        if (LevelInfo* row = controller->getLevelInfo(report.newLevel)) {
            report.reward.coins = row->bonusCoin;
            report.reward.bombs = row->bonusBomb;
            report.reward.wildSpells = row->bonusBoost2;
            report.reward.boost5s = row->bonusBoost5;
        } else {
            report.rewardRowMissing = true;
        }
        coinChange = saturatingSum({coinChange, report.reward.coins});
        // Rewards add to the charges, so a re-spin reaching a level that gives 2 bombs reports +1.
        // With a missing row the reward stays zero, yet the level change is still reported.
        bombChange += report.reward.bombs;
        wildSpellChange += report.reward.wildSpells;
        boost5Change += report.reward.boost5s;
        report.levelChange = saturateToInt(static_cast<long long>(report.newLevel) - input.shownLevel);
    }

    report.coinChange = coinChange;
    report.xpChange = saturateToInt(xpChange);
    report.wildSpellChange = saturateToInt(wildSpellChange);
    report.boost5Change = saturateToInt(boost5Change);
    report.bombChange = saturateToInt(bombChange);
    const bool betReported = paid && gain.betShare != 0;
    report.currentBet = betReported ? input.currentBet : 0;
    report.totalBet = betReported ? input.totalBet : 0;
    report.winCoin = win;
    report.betExp = saturateToInt(gain.betShare);
    report.cellExp = gain.cellShare;
    return report;
}

} // namespace slots_kelvo
