/*
 * Adds up spin figures from separate runs and turns the sums into one JSON object. Rates, rtp and
 * interval are worked out only in toJson, from raw sums, so runs of unequal length merge without
 * weighting.
 */
#include "SpinFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// A new field needs its own line here, or the sums of forked runs lose it.
void SpinFigures::add(const SpinFigures& other) {
    spins += other.spins;
    totalBet += other.totalBet;
    totalWin += other.totalWin;
    squaredReturns += other.squaredReturns;
    hits += other.hits;
    freeSpinAwards += other.freeSpinAwards;
    bonusStarts += other.bonusStarts;
    fiveOfAKinds += other.fiveOfAKinds;
    freeSpinsPlayed += other.freeSpinsPlayed;
    freeSpinWin += other.freeSpinWin;
}

std::string SpinFigures::toJson() const {
    // With no spins, n is 1, so the rates come out as 0 instead of dividing by zero.
    const double n = spins > 0 ? static_cast<double>(spins) : 1.0;
    const double rtp = totalBet > 0 ? static_cast<double>(totalWin) / static_cast<double>(totalBet) : 0.0;
    // Every spin stakes the same total bet, so the rtp is the mean of the
    // per-spin returns and its interval the normal one around that mean.
    const double variance = spins > 1 ? std::max(0.0, (squaredReturns - n * rtp * rtp) / (n - 1)) : 0.0;
    // Example: 100 spins at bet 1 with ten wins of 9 give rtp 0.9, squaredReturns 810, variance
    // 729 / 99 = 7.36 and a half width of about 0.53.
    const double halfWidth = 1.959964 * std::sqrt(variance / n);
    // snprintf cuts longer text short without an error, leaving broken JSON, so added fields must
    // still fit.
    char text[640];
    std::snprintf(text, sizeof text,
                  "{\"spins\": %lld, \"totalBet\": %lld, \"totalWin\": %lld, \"rtp\": %.6f, "
                  "\"rtpCi95\": [%.6f, %.6f], \"hitRate\": %.6f, \"freeSpinRate\": %.6f, \"bonusRate\": %.6f, "
                  "\"fiveOfAKindRate\": %.6f, \"freeSpinsPlayed\": %lld, \"freeSpinWin\": %lld}",
                  spins, totalBet, totalWin, rtp, rtp - halfWidth, rtp + halfWidth, static_cast<double>(hits) / n,
                  static_cast<double>(freeSpinAwards) / n, static_cast<double>(bonusStarts) / n,
                  static_cast<double>(fiveOfAKinds) / n, freeSpinsPlayed, freeSpinWin);
    return text;
}
