/*
 * Folds game scores into a count, a sum, a sum of squares and the extremes, so no single score is
 * kept and partial figures can be combined later. The mean and its interval are worked out from
 * those sums on request, and figuresJson writes them out as text.
 */
#include "ScoreFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

void ScoreFigures::addGame(double score, long long bombsWon) {
    // The extremes are set before the count goes up: runs == 0 marks the first game, whose score
    // must replace the initial zeros.
    min = runs == 0 ? score : std::min(min, score);
    max = runs == 0 ? score : std::max(max, score);
    ++runs;
    sum += score;
    squares += score * score;
    bombs += bombsWon;
}

void ScoreFigures::add(const ScoreFigures& other) {
    // Empty figures hold min and max of 0, which would otherwise pull the merged extremes towards
    // zero.
    if (other.runs == 0) {
        return;
    }
    min = runs == 0 ? other.min : std::min(min, other.min);
    max = runs == 0 ? other.max : std::max(max, other.max);
    runs += other.runs;
    sum += other.sum;
    squares += other.squares;
    bombs += other.bombs;
}

double ScoreFigures::mean() const {
    return runs > 0 ? sum / static_cast<double>(runs) : 0.0;
}

double ScoreFigures::halfWidth95() const {
    if (runs < 2) {
        return 0.0;
    }
    const double n = static_cast<double>(runs);
    // Sample variance from the sums: scores 1 and 3 give (10 - 2 * 2 * 2) / 1 = 2, so the half
    // width is 1.96. Rounding can push nearly equal scores just below zero, and the clamp keeps
    // sqrt from returning NaN.
    const double variance = std::max(0.0, (squares - n * mean() * mean()) / (n - 1));
    return 1.959964 * std::sqrt(variance / n);
}

std::string jsonNumber(double value) {
    char text[64];
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", value);
    } else {
        std::snprintf(text, sizeof text, "%.6f", value);
    }
    return text;
}

std::string figuresJson(const std::string& game, int bonusCount, int bet, int multiplier, uint64_t seed,
                        bool paysBombs, const ScoreFigures& figures) {
    const double mean = figures.mean();
    const double half = figures.halfWidth95();
    std::string json = "{\"game\": \"" + game + "\", \"bonusCount\": " + std::to_string(bonusCount) +
                       ", \"bet\": " + std::to_string(bet) + ", \"multiplier\": " + std::to_string(multiplier) +
                       ", \"runs\": " + std::to_string(figures.runs) + ", \"seed\": " + std::to_string(seed);
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, ", \"meanScore\": %.6f, \"meanScoreCi95\": [%.6f, %.6f]", mean,
                  mean - half, mean + half);
    json += numbers;
    json += ", \"minScore\": " + jsonNumber(figures.min) + ", \"maxScore\": " + jsonNumber(figures.max);
    if (paysBombs) {
        std::snprintf(numbers, sizeof numbers, ", \"meanBombs\": %.6f",
                      figures.runs > 0 ? static_cast<double>(figures.bombs) / static_cast<double>(figures.runs) : 0.0);
        json += numbers;
    }
    return json + "}";
}
