/*
 * Binds each flag to a field of one SimOptions, lets cli::Flags walk argv, then checks that a game
 * was named. A flag that is not given leaves its field at the initial value.
 */
#include "SimOptions.h"

#include "cli/FlagReading.h"

#include <climits>

const char* const kSimUsage =
    "usage: bonus-sim --game TAG [--bonus-count C] [--bet B] [--multiplier M] [--runs N] [--seed S]\n"
    "                 [--threads K] [--strategy NAME] [--mode bonus|double] [--stake S]\n"
    "                 [--special-bonus COINS] [--friends F]\n";

std::optional<SimOptions> parseSimOptions(int argc, char** argv, std::string& error) {
    SimOptions options;
    cli::Flags flags;
    flags.text("--game", options.game)
        .text("--strategy", options.strategy)
        .choice("--mode", {"bonus", "double"}, options.mode)
        .number("--stake", 1, 1000000000000000LL, options.stake)
        .number("--bonus-count", 0, 5, options.bonusCount)
        .number("--bet", 1, INT_MAX, options.bet)
        .number("--multiplier", 1, INT_MAX, options.multiplier)
        .number("--runs", 1, 1000000000000LL, options.runs)
        .number("--special-bonus", 0, INT_MAX, options.specialBonus)
        .number("--friends", 0, INT_MAX, options.friends)
        .seedAndThreads(options.seed, options.threads);
    if (!flags.read(argc, argv, error)) {
        return std::nullopt;
    }
    // Flags has no notion of a required flag, so this is checked after reading; an explicitly
    // empty --game is refused too. An absent --bet stays unset, which main takes as a request for
    // the catalogue's smallest.
    if (options.game.empty()) {
        error = "--game is required";
        return std::nullopt;
    }
    return options;
}
