#pragma once

#include <algorithm>
#include <climits>
#include <initializer_list>

namespace slots_kelvo {

// Wins are summed in 64 bits and kept in 32-bit fields; beyond the range
// they stop at its end instead of wrapping to a negative win.
inline int saturateToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// The product of `factors` in 64 bits; one that leaves the range stops at
// its end with the product's sign instead of wrapping.
inline long long saturatingProduct(std::initializer_list<long long> factors) {
    bool negative = false;
    for (const long long factor : factors) {
        if (factor == 0) {
            return 0;
        }
        negative = negative != (factor < 0);
    }
    long long product = 1;
    for (const long long factor : factors) {
        if (__builtin_mul_overflow(product, factor, &product)) {
            return negative ? LLONG_MIN : LLONG_MAX;
        }
    }
    return product;
}

// The sum of `terms` in 64 bits; one that leaves the range stops at its end.
inline long long saturatingSum(std::initializer_list<long long> terms) {
    long long sum = 0;
    for (const long long term : terms) {
        if (__builtin_add_overflow(sum, term, &sum)) {
            return term < 0 ? LLONG_MIN : LLONG_MAX;
        }
    }
    return sum;
}

} // namespace slots_kelvo
