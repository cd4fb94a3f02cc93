#include "BonusRuns.h"

#include "VampirePlayers.h"

#include "bonus/BonusPrize.h"
#include "bonus/candy/CandyRules.h"
#include "bonus/farm/FarmRules.h"
#include "bonus/forest/FairyRules.h"
#include "bonus/fruit/FruitRules.h"
#include "bonus/grich/GoldRules.h"
#include "bonus/oz/WitchRules.h"
#include "bonus/jurassic/DinosaurRules.h"
#include "bonus/ocean/OceanRules.h"
#include "bonus/pirates/PirateRules.h"
#include "bonus/vampire/VampireRules.h"
#include "bonus/vegas/CasinoRules.h"

#include "state/SlotsController.h"

#include <mutex>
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

// The card gamble: the same guess every time, until one is wrong or none
// is left; a bonus game pays its final amount, a double-win game the
// change of coins on its stake.
GamePrize playCasino(const GameSetup& setup, const RandomDraw& draw) {
    const CardGuess guess = setup.strategy == "colour" ? CardGuess::RED : CardGuess::SPADE;
    const bool bonus = setup.mode != "double";
    CasinoRules::Stakes stakes = bonus ? CasinoRules::bonusStart(setup.bonusCount) : CasinoRules::doubleStart(setup.stake);
    while (CasinoRules::mayGuess(stakes)) {
        CasinoRules::judge(stakes, guess, CasinoRules::drawSuit(draw));
    }
    if (!bonus) {
        return {CasinoRules::netChange(stakes, setup.stake), 0};
    }
    return {CasinoRules::bonusPrize(stakes, setup.multiplier, setup.bet), 0};
}

// The first card of every row; where a row's hidden cards lie does not
// depend on the tap. The score is in units of the bonus value (a base of 1).
GamePrize playWitch(const GameSetup& setup, const RandomDraw&) {
    static std::once_flag tables;
    std::call_once(tables, [] { SlotsController::getInstance()->parseOzGameConfig(); });
    WitchRules::Climb climb;
    while (!WitchRules::isOver(climb)) {
        WitchRules::pick(climb, WitchRules::controllerDraw(1, climb.currentRow, 0), 0);
    }
    return {WitchRules::prize(climb, setup.bet, setup.multiplier), 0};
}

const char* witchUnit(const GameSetup&) {
    return "base";
}

const char* casinoUnit(const GameSetup& setup) {
    return setup.mode == "double" ? "coin" : "bet";
}

// The first four bubbles; the field is shuffled before the picks, so any
// four pay alike.
GamePrize playOcean(const GameSetup& setup, const RandomDraw& draw) {
    const OceanRules::Field field = OceanRules::drawField(setup.bonusCount, draw);
    return {OceanRules::prize(field.values, {0, 1, 2, 3}, setup.bet, setup.multiplier), 0};
}

// Barrels in order until the second pirate; each item is drawn at its hit,
// so which barrel is shot does not matter.
GamePrize playPirates(const GameSetup& setup, const RandomDraw& draw) {
    PirateRules::Round round;
    while (!round.over()) {
        round.chooseHideItem(draw);
    }
    return {bonusPrize(round.gameScore, setup.bet, setup.multiplier, PirateRules::tierMultiplierFor(setup.bonusCount)),
            0};
}

// The tiles in order until a triple; each tile's kind is drawn on its own,
// so any order pays alike.
GamePrize playFarm(const GameSetup& setup, const RandomDraw& draw) {
    std::vector<int> order(FarmRules::TILES);
    std::iota(order.begin(), order.end(), 0);
    return {bonusPrize(FarmRules::play(FarmRules::drawTiles(draw), order), setup.bet, setup.multiplier,
                       FarmRules::tierMultiplierFor(setup.bonusCount)),
            0};
}

// The outcomes come in cracking order whichever egg is touched; the tier
// comes from the bet, not the bonus count.
GamePrize playDinosaur(const GameSetup& setup, const RandomDraw& draw) {
    const DinosaurRules::Round round = DinosaurRules::drawRound(DinosaurRules::tierFor(setup.bet), draw);
    const DinosaurRules::Found found =
        DinosaurRules::countOpened(round.eggResults, DinosaurRules::eggsOpened(round.eggResults));
    return {bonusPrize(found.score, setup.bet, setup.multiplier), bonusPrize(found.bombs, 1, setup.multiplier)};
}

const SimulatedGame kGames[] = {
    {"fruit", playFruit, {}, false},
    {"vampire", playVampire, {"perfect", "random"}, false},
    {"forest", playFairy, {}, false},
    {"candy", playCandy, {}, false},
    {"grich", playGold, {}, false},
    {"oz", playWitch, {}, false, witchUnit},
    {"vegas", playCasino, {"suit", "colour"}, false, casinoUnit, true},
    {"ocean", playOcean, {}, false},
    {"australia", playOcean, {}, false},
    {"pirates", playPirates, {}, false},
    {"farm", playFarm, {}, false},
    {"jurassic", playDinosaur, {}, true},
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

const char* scoreUnit(const SimulatedGame& game, const GameSetup& setup) {
    return game.unitOf ? game.unitOf(setup) : "bet";
}

ScoreFigures playGames(const SimulatedGame& game, const GameSetup& setup, long long runs) {
    const RandomDraw draw = engineRandom;
    const bool inCoins = std::string(scoreUnit(game, setup)) == "coin";
    const double unit = inCoins ? 1.0 : static_cast<double>(setup.bet) * setup.multiplier;
    ScoreFigures figures;
    for (long long run = 0; run < runs; ++run) {
        const GamePrize prize = game.play(setup, draw);
        figures.addGame(static_cast<double>(prize.coins) / unit, prize.bombs);
    }
    return figures;
}
