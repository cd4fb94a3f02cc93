/*
 * Binds the spin simulator's flags to one SimOptions and reads argv into it. A configuration file
 * is required, and its name supplies the tag when none is given.
 */
#include "SimOptions.h"

#include "cli/FlagReading.h"

const char* const kSimUsage =
    "usage: spin-sim --config FILE [--tag TAG] [--level N] [--lines N] [--bet-index N] [--wild-spell] [--wild3]\n"
    "                [--spins N] [--seed N] [--threads K]\n";

std::optional<SimOptions> parseSimOptions(int argc, char** argv, std::string& error) {
    SimOptions options;
    cli::Flags flags;
    flags.text("--config", options.config)
        .text("--tag", options.tag)
        .number("--level", 1, 100000, options.level)
        .number("--lines", 1, 1000, options.lines)
        .number("--bet-index", 0, 1000, options.betIndex)
        .onOff("--wild-spell", options.wildSpell)
        .onOff("--wild3", options.wild3)
        .number("--spins", 1, 1000000000000LL, options.spins)
        .seedAndThreads(options.seed, options.threads);
    if (!flags.read(argc, argv, error)) {
        return std::nullopt;
    }
    if (options.config.empty()) {
        error = "--config is required";
        return std::nullopt;
    }
    // The tag is the file name up to its first dot: "data/wolf.min.json" gives "wolf". Without a
    // slash find_last_of returns npos, and adding 1 wraps to 0, so the whole name is kept.
    if (options.tag.empty()) {
        std::string name = options.config.substr(options.config.find_last_of('/') + 1);
        options.tag = name.substr(0, name.find('.'));
    }
    return options;
}
