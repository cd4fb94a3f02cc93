#pragma once

#include <string>

namespace slots_kelvo {

class SpinResult;

// The ten values of one spin's report to the server ("casino.userHandler.update"),
// in the order SlotsKelvoClient::update takes them.
struct SpinReport {
    int coinChange = 0;
    int xpChange = 0;
    int levelChange = 0;
    int wildSpellChange = 0;
    int boost5Change = 0;
    int bombChange = 0;
    std::string theme;
    int currentBet = 0;
    int totalBet = 0;
    int winCoin = 0;
    // Not sent: the bet's experience the experience bar shows at once.
    int betExp = 0;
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
// a free spin, and a free spin or re-spin reports no bet). A level reached
// above the shown one (the controller's level table) adds that level's coins
// and spells. Sums that leave the int range are held at its ends rather
// than wrapping into a loss or a gain the player never made.
SpinReport makeSpinReport(const SpinResult& result, const SpinReportInput& input);

} // namespace slots_kelvo
