/*
 * Checks the translation of store result codes into the game's internal codes, one table row at a
 * time. Different store codes may share an internal code, as 1 and -1005 both give 20002, so the
 * mapping cannot be reversed. Unlisted codes fall back to 20001.
 */
#include "app/platform/PaymentCode.h"

#include <gtest/gtest.h>

namespace {

struct StoreCodeCase {
    int storeCode;
    int internalCode;
};

TEST(PaymentCode, every_store_code_maps_to_its_internal_code_and_the_rest_to_20001) {
    const StoreCodeCase cases[] = {
        {0, 20000},     {1, 20002},     {3, 20003},     {4, 20004},     {5, 20005},     {6, 20006},
        {7, 20007},     {8, 20008},     {-1001, 20009}, {-1002, 20010}, {-1003, 20011}, {-1004, 20012},
        {-1005, 20002}, {-1006, 20013}, {-1007, 20014}, {-1008, 20006}, {-1009, 20015}, {-1010, 20016},
        // Not in the table: service unavailable, the neighbours of both ranges, the extremes.
        {2, 20001},     {9, 20001},     {-1, 20001},    {-1000, 20001}, {-1011, 20001}, {20000, 20001},
        {INT32_MIN, 20001}, {INT32_MAX, 20001},
    };
    for (const StoreCodeCase& c : cases) {
        EXPECT_EQ(slots_kelvo::mapping_to_internal_code(c.storeCode), c.internalCode) << "store code " << c.storeCode;
    }
}

} // namespace
