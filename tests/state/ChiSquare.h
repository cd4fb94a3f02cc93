#pragma once

#include <cmath>
#include <vector>

// Pearson's statistic of observed counts against expected ones.
inline double chiSquare(const std::vector<double>& observed, const std::vector<double>& expected) {
    double sum = 0.0;
    for (size_t i = 0; i < observed.size(); ++i) {
        const double d = observed[i] - expected[i];
        sum += d * d / expected[i];
    }
    return sum;
}

// Far above any fair outcome with `degrees` degrees of freedom (about ten
// standard deviations), far below what a biased or frozen draw gives.
inline double looseChiSquareBound(int degrees) {
    return degrees + 10.0 * std::sqrt(2.0 * degrees);
}
