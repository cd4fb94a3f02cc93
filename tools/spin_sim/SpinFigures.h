#pragma once

#include <string>

// Running sums over paid spins, which merge by adding: the figures of
// several independent runs are those of one run of all their spins.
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

    void add(const SpinFigures& other);
    // One JSON object: spins, totals, rtp with its 95 % confidence interval and the rates.
    std::string toJson() const;
};
