/*
 * Runs a table of factor lists through saturatingProduct(), which limits results to the 64-bit
 * range.
 */
#include "state/SaturatingInt.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>

namespace {

struct ProductCase {
    const char* name;
    std::initializer_list<long long> factors;
    long long product;
};

TEST(SaturatingProduct, multiplies_in_64_bits_and_stops_at_the_range_with_the_product_s_sign) {
    // An overflow must not end the calculation early: a later 0 still makes the product 0, and a
    // later -1 turns LLONG_MAX into LLONG_MIN.
    const ProductCase cases[] = {
        {"a prize beyond 32 bits", {7000, 100000, 5}, 3500000000LL},
        {"no factors", {}, 1},
        {"a zero after an overflow", {LLONG_MAX, 2, 0}, 0},
        {"too large", {LLONG_MAX / 2, 3}, LLONG_MAX},
        {"too large and negative", {-(LLONG_MAX / 2), 3, 1}, LLONG_MIN},
        {"the sign of a late factor", {LLONG_MAX, 2, -1}, LLONG_MIN},
        {"two negatives", {-4, -5}, 20},
    };
    for (const ProductCase& c : cases) {
        EXPECT_EQ(slots_kelvo::saturatingProduct(c.factors), c.product) << c.name;
    }
}

} // namespace
