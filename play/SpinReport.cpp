#include "play/SpinReport.h"

#include "core/SpinResult.h"
#include "state/LevelInfo.h"
#include "state/SlotsController.h"

#include <limits>

namespace slots_kelvo {

namespace {

int clampToInt(long long value) {
    if (value > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (value < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

constexpr int kBoostMultiplier = 5;

} // namespace

SpinReport makeSpinReport(const SpinResult& result, const SpinReportInput& input) {
    SlotsController* controller = SlotsController::getInstance();
    SpinReport report;
    report.theme = input.theme;
    long long win = result.totalWin;
    const long long stake = result.isFreeSpin ? 0 : input.totalBet;
    long long coinChange = win - stake;

    const long long expSymbols = static_cast<long long>(result.expCount) * input.expBet;
    long long xpChange = input.totalBet + expSymbols;
    long long betExp = input.totalBet;
    if (input.extraXp > 0) {
        // Single precision with the half added in double, as the server's own
        // experience arithmetic rounds.
        const float extraSymbols = static_cast<float>(expSymbols) * static_cast<float>(input.extraXp) / 100.0f;
        const float extraBet = static_cast<float>(
            static_cast<double>(static_cast<float>(input.totalBet) * static_cast<float>(input.extraXp) / 100.0f) + 0.5);
        xpChange = static_cast<long long>(extraBet + extraSymbols) + xpChange;
        betExp = static_cast<long long>(static_cast<float>(input.totalBet) + extraBet);
    }
    const int newLevel = controller->getLevelByExp(input.shownExp + xpChange);

    if (input.theme == "luxury") {
        const long long bonus = static_cast<long long>(result.bonusWin) * input.currentBet;
        coinChange += bonus;
        win += bonus;
    }

    const bool paid = !result.isFreeSpin;
    long long bombChange = result.respunReel != -1 ? -1 : 0;
    long long wildSpellChange = paid && result.wildSpellUsed ? -1 : 0;
    long long boost5Change = paid && result.multiplier == kBoostMultiplier ? -1 : 0;
    if (static_cast<unsigned int>(newLevel) > input.shownLevel) {
        // Only the final level's reward counts, however many levels are passed.
        if (LevelInfo* row = controller->getLevelInfo(static_cast<unsigned int>(newLevel))) {
            coinChange += row->bonusCoin;
            bombChange += row->bonusBomb;
            wildSpellChange += row->bonusBoost2;
            boost5Change += row->bonusBoost5;
        }
        report.levelChange = clampToInt(static_cast<long long>(static_cast<unsigned int>(newLevel)) - input.shownLevel);
    }

    report.coinChange = clampToInt(coinChange);
    report.xpChange = clampToInt(xpChange);
    report.wildSpellChange = clampToInt(wildSpellChange);
    report.boost5Change = clampToInt(boost5Change);
    report.bombChange = clampToInt(bombChange);
    const bool betReported = paid && betExp != 0;
    report.currentBet = betReported ? input.currentBet : 0;
    report.totalBet = betReported ? input.totalBet : 0;
    report.winCoin = clampToInt(win);
    report.betExp = clampToInt(betExp);
    return report;
}

} // namespace slots_kelvo
