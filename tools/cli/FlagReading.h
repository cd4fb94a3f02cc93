#pragma once

// Reading "--flag VALUE" pairs of a tool's command line. Header-only: each
// tool includes it as "cli/FlagReading.h".

#include <cerrno>
#include <cstdlib>
#include <string>

namespace cli {

// Takes the value after argv[i] (moving i onto it) into `value`; false,
// with `error` saying so, when `flag` is the last word.
inline bool takeFlagValue(int argc, char** argv, int& i, const std::string& flag, const char*& value,
                          std::string& error) {
    if (i + 1 >= argc) {
        error = flag + " needs a value";
        return false;
    }
    value = argv[++i];
    return true;
}

// `value` as a whole number from `low` to `high` into `number`; false, with
// `error` naming `flag` and the range, otherwise.
inline bool readFlagNumber(const std::string& flag, const char* value, long long low, long long high,
                           long long& number, std::string& error) {
    char* end = nullptr;
    errno = 0;
    number = std::strtoll(value, &end, 10);
    if (errno == 0 && end != value && *end == '\0' && number >= low && number <= high) {
        return true;
    }
    error = flag + " takes a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    return false;
}

} // namespace cli
