#include "BonusRuns.h"

#include "VampirePlayers.h"

#include "bonus/BonusPrize.h"
#include "bonus/candy/CandyRules.h"
#include "bonus/forest/FairyRules.h"
#include "bonus/fruit/FruitRules.h"
#include "bonus/grich/GoldRules.h"
#include "bonus/vampire/VampireRules.h"

#include <numeric>

using namespace slots_kelvo;

namespace {

GamePrize prizeOf(long long score, const GameSetup& setup) {
    return {bonusPrize(score, setup.bet, setup.multiplier), 0};
}

// The player opens as many baskets as the wheel gave, chosen at random.
GamePrize playFruit(const GameSetup& setup, const RandomDraw& draw) {
    const FruitRules::Round round = FruitRules::drawRound(draw);
    std::vector<int> baskets(FruitRules::BASKETS);
    std::iota(baskets.begin(), baskets.end(), 0);
    shuffleWith(baskets, draw);
    baskets.resize(static_cast<size_t>(round.lives));
    return prizeOf(FruitRules::score(round.fruits, FruitRules::scoreTableFor(setup.bonusCount), baskets), setup);
}

GamePrize playVampire(const GameSetup& setup, const RandomDraw& draw) {
    const std::vector<int> deck = VampireRules::drawDeck(draw);
    const VampireRules::PairTable& values = VampireRules::pairValuesFor(setup.bonusCount);
    const long long score =
        setup.strategy == "random" ? randomPlayerScore(deck, values, draw) : perfectPlayerScore(deck, values);
    return prizeOf(score, setup);
}

// The cards are turned in order; the kinds are drawn each on its own, so
// any order pays alike.
GamePrize playFairy(const GameSetup& setup, const RandomDraw& draw) {
    const std::vector<int> kinds = FairyRules::drawCards(draw);
    std::vector<int> order(kinds.size());
    std::iota(order.begin(), order.end(), 0);
    const FairyRules::Triple triple = FairyRules::firstTriple(kinds, order);
    const int value = triple.kind >= 0 ? FairyRules::kindValuesFor(setup.bonusCount)[static_cast<size_t>(triple.kind)] : 0;
    return prizeOf(value, setup);
}

// The first pot of every round; the pots of a round are alike to a player.
GamePrize playCandy(const GameSetup& setup, const RandomDraw& draw) {
    const std::vector<std::vector<int>> rounds = CandyRules::initRound(draw);
    return prizeOf(CandyRules::playRounds(rounds, CandyRules::tierMultiplierFor(setup.bonusCount), [](int) { return 0; }),
                   setup);
}

// The first hole of every round; the holes of a round are alike to a player.
GamePrize playGold(const GameSetup& setup, const RandomDraw& draw) {
    return prizeOf(GoldRules::play(setup.bonusCount, draw, [](const std::vector<int>&) { return 0; }).score, setup);
}

const SimulatedGame kGames[] = {
    {"fruit", playFruit, {}, false},
    {"vampire", playVampire, {"perfect", "random"}, false},
    {"forest", playFairy, {}, false},
    {"candy", playCandy, {}, false},
    {"grich", playGold, {}, false},
};

} // namespace

const SimulatedGame* simulatedGame(const std::string& tag) {
    for (const SimulatedGame& game : kGames) {
        if (tag == game.tag) {
            return &game;
        }
    }
    return nullptr;
}

ScoreFigures playGames(const SimulatedGame& game, const GameSetup& setup, long long runs) {
    const RandomDraw draw = engineRandom;
    const double unit = static_cast<double>(setup.bet) * setup.multiplier;
    ScoreFigures figures;
    for (long long run = 0; run < runs; ++run) {
        const GamePrize prize = game.play(setup, draw);
        figures.addGame(static_cast<double>(prize.coins) / unit, prize.bombs);
    }
    return figures;
}
