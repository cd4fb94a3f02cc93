/*
 * Turns random draws into a farm field and an order of opened tiles into a score. drawTiles makes
 * one weighted draw per tile, and Found gathers the opened tiles by kind until one kind reaches
 * three. play runs a whole order through Found without a scene and reads the score from the table
 * by the triple's kind.
 */
#include "bonus/farm/FarmRules.h"

#include "bonus/BonusPrize.h"

namespace slots_kelvo {

namespace {

// Rolls at most these give kinds 0 .. 6; the rest kind 7.
const std::vector<int> kKindBounds{8, 19, 32, 47, 61, 74, 86};

} // namespace

const std::array<int, FarmRules::KINDS> FarmRules::FARM_SCORE_ARRAY{500, 300, 200, 160, 120, 100, 80, 50};

int FarmRules::tierMultiplierFor(int bonusCount) {
    return ofTier(bonusCount, 1, 5, 10);
}

int FarmRules::generateRandomSpiriteNumber(const RandomDraw& draw) {
    // A roll of 8 still gives kind 0 and 9 gives kind 1; 87 to 99 pass the last bound and give
    // kind 7.
    return firstBoundReached(randomInRangeB(draw(), 0, 100), kKindBounds);
}

std::vector<int> FarmRules::drawTiles(const RandomDraw& draw) {
    std::vector<int> kinds;
    for (int tile = 0; tile < TILES; ++tile) {
        kinds.push_back(generateRandomSpiriteNumber(draw));
    }
    return kinds;
}

int FarmRules::Found::recordClicked(int tile, int kind) {
    // A kind out of range, or a tile opened after the triple, is not recorded and returns 0, so
    // tripleKind never changes once set. Tiles are not checked for repeats, so a caller must pass
    // each one once.
    if (kind < 0 || kind >= KINDS || over()) {
        return 0;
    }
    std::vector<int>& tiles = foundTiles[static_cast<size_t>(kind)];
    tiles.push_back(tile);
    const int count = static_cast<int>(tiles.size());
    if (count == TRIPLE) {
        tripleKind = kind;
    }
    return count;
}

int FarmRules::play(const std::vector<int>& kinds, const std::vector<int>& order) {
    Found found;
    for (const int tile : order) {
        // Tile numbers outside the field are skipped. Opening kinds 2, 5, 2, 2 stops at the fourth
        // tile and returns 200.
        if (tile >= 0 && static_cast<size_t>(tile) < kinds.size()) {
            found.recordClicked(tile, kinds[static_cast<size_t>(tile)]);
        }
        if (found.over()) {
            return FARM_SCORE_ARRAY[static_cast<size_t>(found.tripleKind)];
        }
    }
    return 0;
}

} // namespace slots_kelvo
