#pragma once

#include <string>

// Running sums over paid spins, which merge by adding: the figures of
// several independent runs are those of one run of all their spins. A paid
// spin's win includes the wins of the free spins it led to.
struct SpinFigures {
    long long spins = 0;
    long long totalBet = 0;
    long long totalWin = 0;
    // Sum of the squared win-to-bet ratios, for the spread of the rtp.
    double squaredReturns = 0.0;
    long long hits = 0;
    long long freeSpinAwards = 0;
    long long bonusStarts = 0;
    long long fiveOfAKinds = 0;
    long long freeSpinsPlayed = 0;
    // The part of totalWin that free spins won.
    long long freeSpinWin = 0;

    void add(const SpinFigures& other);
    // One JSON object: spins, totals, rtp with its 95 % confidence interval and the rates.
    std::string toJson() const;
};
