/*
 * Checks where the farm's eighteen tiles and their animals stand, first at chosen places and then
 * as a whole pattern of rows.
 */
#include "bonus/farm/FarmLayout.h"

#include <gtest/gtest.h>

#include <map>

namespace {

namespace layout = slots_kelvo::farm_layout;

TEST(FarmLayout, tiles_stand_at_their_places_and_animals_20_lower_and_tablets_raise_both_by_280) {
    const struct {
        int tile;
        bool tablet;
        float middle;
        engine::Vec2 tile_at;
        engine::Vec2 animal_at;
    } cases[] = {
        {0, false, 960, {760, 800}, {760, 780}},     {0, true, 1024, {824, 1080}, {824, 1060}},
        {8, false, 960, {1460, 650}, {1460, 630}},   {8, true, 1024, {1524, 930}, {1524, 910}},
        {9, false, 960, {560, 500}, {560, 480}},     {13, true, 1024, {1424, 780}, {1424, 760}},
        {17, false, 960, {1260, 350}, {1260, 330}}, {17, true, 1024, {1324, 630}, {1324, 610}},
    };
    // The x follows the middle that is passed in: tile 0 stands 200 left of it, at 760 for 960 and
    // at 824 for 1024. The tablet flag changes only the height, from 800 to 1080.
    for (const auto& c : cases) {
        EXPECT_EQ(layout::tilePlace(c.tile, c.middle, c.tablet), c.tile_at) << "tile " << c.tile << " " << c.tablet;
        EXPECT_EQ(layout::animalPlace(c.tile, c.middle, c.tablet), c.animal_at) << "animal " << c.tile << " " << c.tablet;
    }
}

TEST(FarmLayout, the_tiles_form_rows_of_three_six_five_and_four_200_apart) {
    // Rows are keyed by height and then by x. Two tiles in one place would share a key and leave
    // their row too short.
    std::map<float, std::map<float, int>> rows;
    for (int tile = 0; tile < 18; ++tile) {
        const engine::Vec2 at = layout::tilePlace(tile, 0, false);
        ++rows[at.y][at.x];
        EXPECT_EQ(layout::tilePlace(tile, 0, true), at + engine::Vec2(0, 280)) << "only higher on a tablet: " << tile;
    }
    const std::map<float, size_t> sizes{{800, 3}, {650, 6}, {500, 5}, {350, 4}};
    // Must hold before the loop, and each height must be a known one, since looking up another
    // would throw.
    ASSERT_EQ(rows.size(), sizes.size());
    for (const auto& [y, row] : rows) {
        ASSERT_EQ(row.size(), sizes.at(y)) << "row at " << y << " (a tile twice in one place?)";
        // Starts at the second tile because each is compared with its left neighbour; the map
        // keeps them sorted by x.
        for (auto it = std::next(row.begin()); it != row.end(); ++it) {
            EXPECT_FLOAT_EQ(it->first - std::prev(it)->first, 200) << "row at " << y;
        }
    }
}

} // namespace
