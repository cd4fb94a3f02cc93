#include "SimOptions.h"

#include "cli/FlagReading.h"

const char* const kSimUsage =
    "usage: spin-sim --config FILE [--tag TAG] [--level N] [--lines N] [--bet-index N] [--wild-spell] [--wild3]\n"
    "                [--spins N] [--seed N] [--threads K]\n";

std::optional<SimOptions> parseSimOptions(int argc, char** argv, std::string& error) {
    SimOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--wild-spell") {
            options.wildSpell = true;
            continue;
        }
        if (flag == "--wild3") {
            options.wild3 = true;
            continue;
        }
        const char* value = nullptr;
        if (!cli::takeFlagValue(argc, argv, i, flag, value, error)) {
            return std::nullopt;
        }
        long long number = 0;
        auto numberIn = [&](long long low, long long high) {
            return cli::readFlagNumber(flag, value, low, high, number, error);
        };
        if (flag == "--config") {
            options.config = value;
        } else if (flag == "--tag") {
            options.tag = value;
        } else if (flag == "--level") {
            if (!numberIn(1, 100000)) return std::nullopt;
            options.level = static_cast<int>(number);
        } else if (flag == "--lines") {
            if (!numberIn(1, 1000)) return std::nullopt;
            options.lines = static_cast<int>(number);
        } else if (flag == "--bet-index") {
            if (!numberIn(0, 1000)) return std::nullopt;
            options.betIndex = static_cast<int>(number);
        } else if (flag == "--spins") {
            if (!numberIn(1, 1000000000000LL)) return std::nullopt;
            options.spins = number;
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
    if (options.config.empty()) {
        error = "--config is required";
        return std::nullopt;
    }
    if (options.tag.empty()) {
        std::string name = options.config.substr(options.config.find_last_of('/') + 1);
        options.tag = name.substr(0, name.find('.'));
    }
    return options;
}
