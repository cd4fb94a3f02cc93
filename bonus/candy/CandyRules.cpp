/*
 * Draws the pots of all rounds up front and turns opened entries into points, keeping no state
 * between calls. Random numbers come from the draw passed in. The entries made by initRound index
 * the picture table directly and go through candyValue for their points.
 */
#include "bonus/candy/CandyRules.h"

#include "bonus/BonusPrize.h"

namespace slots_kelvo {

namespace {

// Rolls at most these give candies 0 .. 7; the rest candy 8.
const std::vector<int> kCandyBounds{8, 17, 30, 42, 56, 70, 82, 92};
// The tier multipliers of bonus counts 3, 4 and 5.
constexpr int kTierMultipliers[] = {1, 5, 20};
// Rounds 0 and 1 have no enough entry; rounds 2, 3, 4 one, two, three.
constexpr int kEnoughEntries[CandyRules::ROUNDS] = {0, 0, 1, 2, 3};

// One step before each round and one after the last. Down and up alternate, so the phone path
// covers 1215 across but ends just 24 lower.
const engine::Vec2 kPhoneWalks[] = {{248, -141}, {189, 106}, {185, -110}, {184, 110}, {193, -114}, {216, 125}};
const engine::Vec2 kTabletWalks[] = {{322, -177}, {207, 142}, {245, -142}, {241, 142}, {240, -142}, {262, 157}};

} // namespace

const std::array<int, CandyRules::CANDIES> CandyRules::candyScore{100, 50, 35, 30, 25, 20, 15, 10, 5};
const std::array<const char*, CandyRules::CANDIES + 1> CandyRules::candyTexture{
    "s_A.png", "s_B.png", "s_C.png", "s_D.png", "s_E.png", "s_F.png", "s_G.png", "s_H.png", "s_I.png",
    "candy_inner_9.png"};

int CandyRules::tierMultiplierFor(int bonusCount) {
    return kTierMultipliers[bonusTier(bonusCount)];
}

// Of the rolls 0 to 99, 8 still gives candy 0, 9 gives candy 1, and 93 or more passes the last
// bound and gives candy 8.
int CandyRules::generateRandomSpiriteNumber(const RandomDraw& draw) {
    return firstBoundReached(randomInRangeA(draw(), 0, 99), kCandyBounds);
}

std::vector<std::vector<int>> CandyRules::initRound(const RandomDraw& draw) {
    std::vector<std::vector<int>> rounds(ROUNDS);
    for (int round = 0; round < ROUNDS; ++round) {
        std::vector<int>& pots = rounds[static_cast<size_t>(round)];
        const int enough = kEnoughEntries[round];
        for (int pot = 0; pot < POTS - enough; ++pot) {
            pots.push_back(generateRandomSpiriteNumber(draw));
        }
        pots.insert(pots.end(), static_cast<size_t>(enough), ENOUGH);
        // Round 4 holds one candy followed by three enough entries until this shuffle; rounds
        // without them are in random order already.
        if (enough > 0) {
            shuffleWith(pots, draw);
        }
    }
    return rounds;
}

int CandyRules::candyValue(int entry, int tierMultiplier) {
    return entry >= 0 && entry < CANDIES ? candyScore[static_cast<size_t>(entry)] * tierMultiplier : 0;
}

engine::Vec2 CandyRules::walk(int n, bool tablet) {
    if (n < 0 || n > ROUNDS) {
        return engine::Vec2::ZERO;
    }
    return (tablet ? kTabletWalks : kPhoneWalks)[n];
}

} // namespace slots_kelvo
