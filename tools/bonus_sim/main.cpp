// bonus-sim: plays many games of one machine's bonus over the game's own
// draw and prize functions and prints the spread of their scores (prize /
// bet x multiplier) as one JSON object.

#include "BonusRuns.h"
#include "ScoreFigures.h"
#include "SimOptions.h"

#include "bonus/BonusLauncher.h"
#include "engine/base/Random.h"

#include <jansson.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// The smallest bet of the catalogue's common configuration; 0 when unreadable.
int smallestBet() {
    const std::string path = std::string(KELVO_FIXTURES_DIR) + "/common_configure.json";
    json_error_t error;
    json_t* document = json_load_file(path.c_str(), 0, &error);
    const json_t* bets = json_object_get(json_object_get(document, "commonConfigure"), "bets");
    int smallest = 0;
    size_t index = 0;
    const json_t* bet = nullptr;
    json_array_foreach(bets, index, bet) {
        const json_int_t value = json_integer_value(bet);
        if (value > 0 && value <= INT_MAX && (smallest == 0 || value < smallest)) {
            smallest = static_cast<int>(value);
        }
    }
    json_decref(document);
    if (smallest == 0) {
        std::fprintf(stderr, "bonus-sim: no bet in %s\n", path.c_str());
    }
    return smallest;
}

// The generator of run k, derived from the seed so that runs differ.
uint64_t runSeed(uint64_t seed, int run) {
    return seed ^ (0x9E3779B97F4A7C15ULL * static_cast<uint64_t>(run + 1));
}

long long runGames(const SimOptions& options, int run) {
    return options.runs / options.threads + (run < options.runs % options.threads ? 1 : 0);
}

// Each run on a thread of its own with its own seeded source; the figures
// are merged in run order, so a seed and a thread count give one output.
ScoreFigures playAll(const SimulatedGame& game, const GameSetup& setup, const SimOptions& options) {
    std::vector<ScoreFigures> parts(static_cast<size_t>(options.threads));
    std::vector<std::thread> threads;
    for (int run = 0; run < options.threads; ++run) {
        threads.emplace_back([&, run] {
            engine::useSeededRandom(runSeed(options.seed, run));
            parts[static_cast<size_t>(run)] = playGames(game, setup, runGames(options, run));
        });
    }
    ScoreFigures total;
    for (size_t run = 0; run < threads.size(); ++run) {
        threads[run].join();
        total.add(parts[run]);
    }
    return total;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<SimOptions> options = parseSimOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "bonus-sim: %s\n%s", error.c_str(), kSimUsage);
        return 2;
    }
    const SimulatedGame* game = simulatedGame(options->game);
    if (!game) {
        const bool known = slots_kelvo::bonusGameOf(options->game) != slots_kelvo::BonusGameKind::NONE;
        std::fprintf(stderr, known ? "bonus-sim: the bonus game of \"%s\" is not built yet\n"
                                   : "bonus-sim: no machine of the launcher's table is tagged \"%s\"\n",
                     options->game.c_str());
        return 2;
    }
    GameSetup setup;
    setup.bonusCount = options->bonusCount;
    setup.multiplier = options->multiplier;
    setup.strategy = options->strategy;
    if (setup.strategy.empty() && !game->strategies.empty()) {
        setup.strategy = game->strategies.front();
    }
    if (!setup.strategy.empty() &&
        std::find(game->strategies.begin(), game->strategies.end(), setup.strategy) == game->strategies.end()) {
        std::fprintf(stderr,
                     game->strategies.empty() ? "bonus-sim: \"%s\" pays alike whatever the player picks: no --strategy\n"
                                              : "bonus-sim: \"%s\" has no player \"%s\"\n",
                     options->game.c_str(), setup.strategy.c_str());
        return 2;
    }
    setup.bet = options->bet ? *options->bet : smallestBet();
    if (setup.bet <= 0) {
        return 1;
    }
    const ScoreFigures figures = playAll(*game, setup, *options);
    std::printf("%s\n", figuresJson(options->game, setup.bonusCount, setup.bet, setup.multiplier, options->seed,
                                    game->paysBombs, figures)
                            .c_str());
    return 0;
}
