/*
 * Sets up the Oz bonus game and draws its cards. The scores and percentages are parallel lists:
 * one index names a score and its chance in a row, and the last two indexes stand for the line
 * card and the witch card. drawWitchCards picks the tapped card by the row's full percentages,
 * fills the other places and moves the tapped card to the chosen place, while getGameCoins
 * flattens that into numbers. The scripted first spins are loaded separately, from JSON into stops
 * and strips.
 */
#include "state/SlotsController.h"

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "state/NumberListText.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdlib>

namespace slots_kelvo {

namespace {

const char* const kLogTag = "SlotsController";

// Each row of kRowProbs needs as many entries as this list, or drawWitchCards returns no cards for
// that row.
const char* const kScores = "5,10,15,20,25,30,40,50,60,80,100,120,150,-1,0";
const char* const kRowProbs[] = {
    "20,20,20,10,10,0,0,0,0,0,0,0,0,20,0",
    "0,0,0,21,20,5,5,4,0,0,0,0,0,10,35",
    "0,0,0,0,0,12,6,5,4,4,0,0,0,5,64",
    "0,0,0,0,0,0,0,6,4,4,3,2,1,0,80",
};
const char* const kLineCounts = "1,1,1,0";
const char* const kWitchCounts = "0,1,2,3";

// The first entry at which the running sum of `percents` reaches `roll`;
// the last entry when the row sums to less.
size_t drawEntry(const std::vector<int>& percents, long long roll) {
    // Rolls start at 1, so an entry of 0 percent is passed over. In the first row of kRowProbs the
    // sums run 20, 40, 60, 70, 80, so a roll of 45 gives entry 2, and a roll of 81 skips the zeros
    // to entry 13.
    long long sum = 0;
    for (size_t i = 0; i < percents.size(); ++i) {
        sum += percents[i];
        if (sum >= roll) {
            return i;
        }
    }
    return percents.size() - 1;
}

} // namespace

void SlotsController::parseOzGameConfig() {
    ozGameScores = getVectorInt(kScores, "ozgamescores");
    // The rows are appended below, so without this a second load would leave eight of them.
    ozGameProbs.clear();
    for (const char* row : kRowProbs) {
        ozGameProbs.push_back(getVectorInt(row, "gameProbs"));
    }
    ozALineCount = getVectorInt(kLineCounts, "alineCount");
    ozGameOverCount = getVectorInt(kWitchCounts, "gameOverCount");
}

void SlotsController::parseTestReelStrip(const rapidjson::Value& value) {
    scriptedStrips.clear();
    if (!value.IsArray()) {
        return;
    }
    for (const rapidjson::Value& reel : value.GetArray()) {
        scriptedStrips.push_back(getVectorString(reel));
    }
}

void SlotsController::parseTestRand(const rapidjson::Value& value) {
    scriptedStops.clear();
    if (!value.IsArray()) {
        return;
    }
    for (const rapidjson::Value& row : value.GetArray()) {
        // A row that is not a string still takes up a place, so the rows after it keep their
        // index.
        scriptedStops.push_back(row.IsString() ? readStopRow(row.GetString()) : std::vector<int>());
    }
}

void SlotsController::loadOzFirstSpins() {
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile("oz_init.json");
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    // The order matters: rapidjson's HasMember may only be asked of an object.
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("initreelstrips") ||
        !document.HasMember("initrand")) {
        engine::log(kLogTag, "\"oz_init.json\" is missing or broken: no scripted first spins");
        return;
    }
    parseTestReelStrip(document["initreelstrips"]);
    parseTestRand(document["initrand"]);
}

std::vector<WitchCard> SlotsController::drawWitchCards(int bonusWin, int row, int pick, int count) {
    const size_t n = ozGameScores.size();
    const size_t r = static_cast<size_t>(row);
    // Besides the ranges, this makes sure that n - 2 cannot wrap and that the percentages line up
    // with the scores.
    if (row < 0 || r >= ozGameProbs.size() || r >= ozALineCount.size() || r >= ozGameOverCount.size() || n < 2 ||
        ozGameProbs[r].size() != n || count < 1 || pick < 0 || pick >= count) {
        return {};
    }
    const std::vector<int>& percents = ozGameProbs[r];
    const size_t lineEntry = n - 2;
    const size_t witchEntry = n - 1;
    auto card = [&](size_t entry) {
        WitchCard drawn;
        drawn.worth = ozGameScores[entry];
        if (entry == lineEntry) {
            drawn.kind = WitchCard::Kind::Line;
        } else if (entry == witchEntry) {
            drawn.kind = WitchCard::Kind::Witch;
        } else if (drawn.worth > 0) {
            // Coin cards pay a multiple of the bonus win: a score of 15 with a bonusWin of 200 is
            // worth 3000. Line and witch cards keep their raw -1 and 0.
            drawn.worth *= bonusWin;
        }
        return drawn;
    };

    // The remainder lies between -99 and 99, so the roll lies between 1 and 100.
    const WitchCard first = card(drawEntry(percents, std::llabs(generateRandom() % 100) + 1));
    // The tapped card uses up one of its row's line or witch cards, so the rest are dealt one
    // fewer of that kind.
    int linesLeft = ozALineCount[r] - (first.kind == WitchCard::Kind::Line ? 1 : 0);
    int witchesLeft = ozGameOverCount[r] - (first.kind == WitchCard::Kind::Witch ? 1 : 0);
    // What the coin entries share: 100 - 10 - 35 = 55 in the second row, so rolls of 1 to 55 end
    // on a coin entry. The floor of 1 keeps the modulo below from dividing by zero.
    const long long coinPercent = std::max(100LL - percents[lineEntry] - percents[witchEntry], 1LL);

    std::vector<WitchCard> cards;
    // Remaining line and witch cards come first. The first draw gets the last place only if they
    // number fewer than `count`.
    for (int i = 0; i < count; ++i) {
        if (linesLeft > 0) {
            cards.push_back(card(lineEntry));
            --linesLeft;
        } else if (witchesLeft > 0) {
            cards.push_back(card(witchEntry));
            --witchesLeft;
        } else if (i == count - 1) {
            cards.push_back(first);
        } else {
            // Widened before the absolute value, as the lowest int has no positive counterpart in
            // int.
            const long long roll = std::llabs(static_cast<long long>(generateRandom())) % coinPercent + 1;
            cards.push_back(card(drawEntry(percents, roll)));
        }
    }
    // The cards not tapped come in random order; the tapped one shows the first draw.
    for (int i = count - 2; i > 0; --i) {
        std::swap(cards[static_cast<size_t>(i)], cards[static_cast<size_t>(std::abs(generateRandom() % (i + 1)))]);
    }
    // With five cards and pick 1, the shuffle moved places 0 to 3 only, and this swaps place 4
    // with place 1.
    std::swap(cards[static_cast<size_t>(pick)], cards[static_cast<size_t>(count - 1)]);
    return cards;
}

std::vector<long long> SlotsController::getGameCoins(int bonusWin, int row, int pick, int count) {
    std::vector<long long> worths;
    long long total = 0;
    for (const WitchCard& card : drawWitchCards(bonusWin, row, pick, count)) {
        worths.push_back(card.worth);
        if (card.kind == WitchCard::Kind::Coins && card.worth > 0) {
            total += card.worth;
        }
    }
    if (worths.empty()) {
        return {};
    }
    // Callers get count + 1 numbers, the total last: cards worth 3000, -1 and 0 return 3000, -1,
    // 0, 3000.
    worths.push_back(total);
    return worths;
}

} // namespace slots_kelvo
