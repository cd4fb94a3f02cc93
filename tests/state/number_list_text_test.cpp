/*
 * Checks two readers of comma-separated numbers on tables of texts: readCountList stops at the
 * first piece that starts no number, while readStopRow puts 0 for such a piece and goes on.
 */
#include "state/NumberListText.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using slots_kelvo::readCountList;
using slots_kelvo::readStopRow;

namespace {

struct ListCase {
    const char* text;
    std::vector<int> expected;
};

TEST(NumberListTextTest, counts_read_until_no_number_starts) {
    // A blank may stand before a number but ends the list when it stands before a comma.
    const ListCase cases[] = {
        {"3,0,2", {3, 0, 2}},
        {"2, 1", {2, 1}},
        {"2 ,1", {2}},
        {"  4,-1,5", {4, -1, 5}},
        {"1,,2", {1}},
        {"7,", {7}},
        {"", {}},
        {"x,1", {}},
        {"99999999999,1", {INT_MAX, 1}},
    };
    for (const ListCase& c : cases) {
        EXPECT_EQ(readCountList(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(NumberListTextTest, stop_rows_read_every_piece_between_commas) {
    // A last comma adds no piece: "3,7," gives two numbers.
    const ListCase cases[] = {
        {"12,3,40,7,19", {12, 3, 40, 7, 19}},
        {"3,,7", {3, 0, 7}},
        {"3,7,", {3, 7}},
        {",3", {0, 3}},
        {" 5x,  6 ,a", {5, 6, 0}},
        {"-4,2", {-4, 2}},
        {"", {}},
        {"-99999999999", {INT_MIN}},
    };
    for (const ListCase& c : cases) {
        EXPECT_EQ(readStopRow(c.text), c.expected) << '"' << c.text << '"';
    }
}

} // namespace
