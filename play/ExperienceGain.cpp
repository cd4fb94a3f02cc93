/*
 * Splits a spin's experience into two whole-number shares, truncating fractions.
 */
#include "play/ExperienceGain.h"

namespace slots_kelvo {

ExperienceGain experienceOf(long long totalBet, long long cellExp, int extraXp) {
    long long total = totalBet + cellExp;
    long long betShare = totalBet;
    if (extraXp > 0) {
        const float percent = static_cast<float>(extraXp);
        const float extraCells = static_cast<float>(cellExp) * percent / 100.0f;
        const float extraBet = static_cast<float>(
            static_cast<double>(static_cast<float>(totalBet) * percent / 100.0f) + 0.5);
        total += static_cast<long long>(extraBet + extraCells);
        betShare = static_cast<long long>(static_cast<float>(totalBet) + extraBet);
    }
    ExperienceGain gain;
    gain.betShare = betShare;
    // Taken as the remainder, so truncation never breaks the sum: bet 100, cells 50 and 10 percent
    // give total 165, bet share 110, cell share 55.
    gain.cellShare = total - betShare;
    return gain;
}

} // namespace slots_kelvo
