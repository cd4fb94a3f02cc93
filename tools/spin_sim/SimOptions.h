#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The command line of spin-sim.
struct SimOptions {
    std::string config;
    // Empty: the configuration file's name without folder and extension.
    std::string tag;
    int level = 10;
    // Unset: every line of the machine.
    std::optional<int> lines;
    // Unset: the index the machine opens with.
    std::optional<int> betIndex;
    bool wildSpell = false;
    bool wild3 = false;
    long long spins = 100000;
    uint64_t seed = 1;
    int threads = 1;
};

// Reads argv; on a mistake, `error` says what is wrong and the result is empty.
std::optional<SimOptions> parseSimOptions(int argc, char** argv, std::string& error);

extern const char* const kSimUsage;
