// bonus-sim: plays many games of one machine's bonus over the game's own
// draw and prize functions and prints the spread of their scores (prize /
// bet x multiplier) as one JSON object; for a prize wheel, the means of
// what one spin pays.

#include "BonusRuns.h"
#include "ScoreFigures.h"
#include "SimOptions.h"
#include "WheelRuns.h"

#include "bonus/BonusLauncher.h"
#include "engine/base/Random.h"
#include "sim/RunSplit.h"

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
    // Jansson's getters pass null through and the loop over a null array runs zero times, so an
    // unreadable file or a missing key ends as "no bet" below.
    const json_t* bets = json_object_get(json_object_get(document, "commonConfigure"), "bets");
    int smallest = 0;
    size_t index = 0;
    const json_t* bet = nullptr;
    json_array_foreach(bets, index, bet) {
        const json_int_t value = json_integer_value(bet);
        // The range is checked on the wide integer before the cast to int. An entry that is not an
        // integer reads as 0 and is skipped, and smallest == 0 means none has been taken yet: 50,
        // 20, 100 leaves 20.
        if (value > 0 && value <= INT_MAX && (smallest == 0 || value < smallest)) {
            smallest = static_cast<int>(value);
        }
    }
    // The bets are borrowed from the document, so it is released only after the loop.
    json_decref(document);
    if (smallest == 0) {
        std::fprintf(stderr, "bonus-sim: no bet in %s\n", path.c_str());
    }
    return smallest;
}

// Each run on a thread of its own with its own seeded source; the figures
// are merged in run order, so a seed and a thread count give one output.
template <class Figures, class Play>
Figures playAll(const SimOptions& options, Play play) {
    // Sized before any thread starts and never resized, so each run writes its own slot and no
    // lock is needed.
    std::vector<Figures> parts(static_cast<size_t>(options.threads));
    std::vector<std::thread> threads;
    for (int run = 0; run < options.threads; ++run) {
        // The run number is captured by value because the loop goes on changing it; the rest can
        // be by reference since the threads are joined before this function returns.
        threads.emplace_back([&, run] {
            // Seeding happens inside the new thread and before play, because the games and wheels
            // draw from the source of the thread they run on.
            engine::useSeededRandom(sim::runSeed(options.seed, run));
            // The shares add up to the total: 10 runs over 4 threads are split 3, 3, 2, 2.
            parts[static_cast<size_t>(run)] = play(sim::runShare(options.runs, options.threads, run));
        });
    }
    Figures total;
    for (size_t run = 0; run < threads.size(); ++run) {
        // A part may be read only once its thread has ended. Joining by index rather than by
        // finishing time fixes the order of the floating-point additions, on which their rounding
        // depends.
        threads[run].join();
        total.add(parts[run]);
    }
    return total;
}

int spinWheels(const SimulatedWheel& wheel, const SimOptions& options) {
    // Refused rather than ignored, so nobody takes the figures for those of a particular player.
    if (!options.strategy.empty()) {
        std::fprintf(stderr, "bonus-sim: \"%s\" pays alike whatever the player does: no --strategy\n", wheel.tag);
        return 2;
    }
    WheelSetup setup;
    setup.bonusCount = options.bonusCount;
    setup.multiplier = options.multiplier;
    setup.specialBonus = options.specialBonus;
    setup.friends = options.friends;
    const WheelFigures figures =
        playAll<WheelFigures>(options, [&](long long spins) { return spinWheel(wheel, setup, spins); });
    std::printf("%s\n", wheelJson(wheel, setup, options.seed, figures).c_str());
    return 0;
}

} // namespace

// Exit codes: 2 for a command line that cannot be served, 1 when no bet could be found, 0 after
// printing the JSON object.
int main(int argc, char** argv) {
    std::string error;
    const std::optional<SimOptions> options = parseSimOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "bonus-sim: %s\n%s", error.c_str(), kSimUsage);
        return 2;
    }
    // Wheels have their own table, setup and output, so they are looked up first and leave here
    // before any game options are handled.
    if (const SimulatedWheel* wheel = simulatedWheel(options->game)) {
        return spinWheels(*wheel, *options);
    }
    const SimulatedGame* game = simulatedGame(options->game);
    if (!game) {
        // Both cases fail; the launcher's table only decides which message is true, a machine
        // whose game cannot be simulated or an unknown tag.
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
    setup.mode = options->mode;
    setup.stake = options->stake;
    if (setup.mode != "bonus" && !game->hasModes) {
        std::fprintf(stderr, "bonus-sim: \"%s\" has no --mode %s\n", options->game.c_str(), setup.mode.c_str());
        return 2;
    }
    // Filled in before the check below, so the strategy that is played is also the one reported in
    // the output.
    if (setup.strategy.empty() && !game->strategies.empty()) {
        setup.strategy = game->strategies.front();
    }
    // With an empty list any given strategy fails the search, and the first message is chosen; it
    // uses only the tag, and printf ignores the surplus argument.
    if (!setup.strategy.empty() &&
        std::find(game->strategies.begin(), game->strategies.end(), setup.strategy) == game->strategies.end()) {
        std::fprintf(stderr,
                     game->strategies.empty() ? "bonus-sim: \"%s\" pays alike whatever the player picks: no --strategy\n"
                                              : "bonus-sim: \"%s\" has no player \"%s\"\n",
                     options->game.c_str(), setup.strategy.c_str());
        return 2;
    }
    // The catalogue is read only when --bet is absent. A given bet is at least 1, so a value of 0
    // comes from smallestBet, which has already printed the reason.
    setup.bet = options->bet ? *options->bet : smallestBet();
    if (setup.bet <= 0) {
        return 1;
    }
    // The threads share game and setup by reference, so setup must be complete by now and stay
    // unchanged while they run.
    const ScoreFigures figures =
        playAll<ScoreFigures>(*options, [&](long long runs) { return playGames(*game, setup, runs); });
    JsonFields fields{{"unit", std::string("\"") + scoreUnit(*game, setup) + "\""}};
    if (game->hasModes) {
        fields.emplace_back("mode", "\"" + setup.mode + "\"");
        if (setup.mode == "double") {
            fields.emplace_back("stake", std::to_string(setup.stake));
        }
    }
    if (!setup.strategy.empty()) {
        fields.emplace_back("strategy", "\"" + setup.strategy + "\"");
    }
    std::printf("%s\n", figuresJson(options->game, setup.bonusCount, setup.bet, setup.multiplier, options->seed,
                                    game->paysBombs, figures, fields)
                            .c_str());
    return 0;
}
