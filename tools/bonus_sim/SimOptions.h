#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The command line of bonus-sim.
struct SimOptions {
    // The machine tag of the launcher's table.
    std::string game;
    int bonusCount = 3;
    // Unset: the smallest bet of the catalogue.
    std::optional<int> bet;
    int multiplier = 1;
    long long runs = 10000;
    uint64_t seed = 1;
    int threads = 1;
    // Empty: the game's own player (the first of its strategies).
    std::string strategy;
};

// Reads argv; on a mistake, `error` says what is wrong and the result is empty.
std::optional<SimOptions> parseSimOptions(int argc, char** argv, std::string& error);

extern const char* const kSimUsage;
