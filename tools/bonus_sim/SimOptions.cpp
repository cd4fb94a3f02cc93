#include "SimOptions.h"

#include "cli/FlagReading.h"

#include <climits>

const char* const kSimUsage =
    "usage: bonus-sim --game TAG [--bonus-count C] [--bet B] [--multiplier M] [--runs N] [--seed S]\n"
    "                 [--threads K] [--strategy NAME]\n";

std::optional<SimOptions> parseSimOptions(int argc, char** argv, std::string& error) {
    SimOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const char* value = nullptr;
        if (!cli::takeFlagValue(argc, argv, i, flag, value, error)) {
            return std::nullopt;
        }
        long long number = 0;
        auto numberIn = [&](long long low, long long high) {
            return cli::readFlagNumber(flag, value, low, high, number, error);
        };
        if (flag == "--game") {
            options.game = value;
        } else if (flag == "--strategy") {
            options.strategy = value;
        } else if (flag == "--bonus-count") {
            if (!numberIn(0, 5)) return std::nullopt;
            options.bonusCount = static_cast<int>(number);
        } else if (flag == "--bet") {
            if (!numberIn(1, INT_MAX)) return std::nullopt;
            options.bet = static_cast<int>(number);
        } else if (flag == "--multiplier") {
            if (!numberIn(1, INT_MAX)) return std::nullopt;
            options.multiplier = static_cast<int>(number);
        } else if (flag == "--runs") {
            if (!numberIn(1, 1000000000000LL)) return std::nullopt;
            options.runs = number;
        } else if (flag == "--seed") {
            if (!numberIn(0, INT64_MAX)) return std::nullopt;
            options.seed = static_cast<uint64_t>(number);
        } else if (flag == "--threads") {
            if (!numberIn(1, 256)) return std::nullopt;
            options.threads = static_cast<int>(number);
        } else {
            error = "unknown option " + flag;
            return std::nullopt;
        }
    }
    if (options.game.empty()) {
        error = "--game is required";
        return std::nullopt;
    }
    return options;
}
