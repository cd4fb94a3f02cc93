#pragma once

#include <cstdint>
#include <string>

// Running sums over games' scores (a prize over bet x multiplier), which
// merge by adding: the figures of several runs are those of one run of all
// their games.
struct ScoreFigures {
    long long runs = 0;
    double sum = 0;
    double squares = 0;
    double min = 0;
    double max = 0;
    long long bombs = 0;

    void addGame(double score, long long bombsWon);
    void add(const ScoreFigures& other);
    double mean() const;
    // The half width of the mean's normal 95 % interval.
    double halfWidth95() const;
};

// A number as JSON: whole numbers without a fraction, others with six places.
std::string jsonNumber(double value);



// The JSON object bonus-sim prints; `paysBombs` adds "meanBombs".
std::string figuresJson(const std::string& game, int bonusCount, int bet, int multiplier, uint64_t seed,
                        bool paysBombs, const ScoreFigures& figures);
