#pragma once

// Reading a tool's command line: each flag is declared with the field its
// value goes into, then read() walks argv. Header-only: each tool includes
// it as "cli/FlagReading.h".

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// The flags of one tool. The fields given must outlive the object.
class Flags {
public:
    // "--name VALUE", the value as it stands.
    Flags& text(const std::string& name, std::string& field) {
        return add(name, true, [&field](const std::string&, const char* value, std::string&) {
            field = value;
            return true;
        });
    }
    // "--name VALUE", the value one of `choices`.
    Flags& choice(const std::string& name, std::vector<std::string> choices, std::string& field) {
        return add(name, true,
                   [&field, choices = std::move(choices)](const std::string& flag, const char* value,
                                                          std::string& error) {
                       for (const std::string& choice : choices) {
                           if (choice == value) {
                               field = value;
                               return true;
                           }
                       }
                       error = flag + " is " + listed(choices) + ", not " + value;
                       return false;
                   });
    }
    // "--name N", a whole number from `low` to `high` into an integer field
    // or an optional one.
    template <typename Field>
    Flags& number(const std::string& name, long long low, long long high, Field& field) {
        return add(name, true, [&field, low, high](const std::string& flag, const char* value, std::string& error) {
            long long number = 0;
            if (!readFlagNumber(flag, value, low, high, number, error)) {
                return false;
            }
            field = static_cast<typename Stored<Field>::type>(number);
            return true;
        });
    }
    // "--name" alone: sets `field`.
    Flags& onOff(const std::string& name, bool& field) {
        return add(name, false, [&field](const std::string&, const char*, std::string&) {
            field = true;
            return true;
        });
    }
    // The flags every simulator takes: the seed of its random source and
    // how many runs play at once.
    Flags& seedAndThreads(uint64_t& seed, int& threads) {
        return number("--seed", 0, INT64_MAX, seed).number("--threads", 1, 256, threads);
    }

    // Reads argv after the program's name into the fields; false, with
    // `error` saying what is wrong, at the first unknown flag, missing value
    // or value out of its range.
    bool read(int argc, char** argv, std::string& error) const {
        for (int i = 1; i < argc; ++i) {
            const std::string flag = argv[i];
            const Flag* known = find(flag);
            const char* value = nullptr;
            if (known && !known->takesValue) {
                known->store(flag, value, error);
                continue;
            }
            if (!takeFlagValue(argc, argv, i, flag, value, error)) {
                return false;
            }
            if (!known) {
                error = "unknown option " + flag;
                return false;
            }
            if (!known->store(flag, value, error)) {
                return false;
            }
        }
        return true;
    }

private:
    using Store = std::function<bool(const std::string& flag, const char* value, std::string& error)>;
    struct Flag {
        std::string name;
        bool takesValue;
        Store store;
    };
    template <typename Field> struct Stored {
        using type = Field;
    };
    template <typename Field> struct Stored<std::optional<Field>> {
        using type = Field;
    };

    Flags& add(const std::string& name, bool takesValue, Store store) {
        _flags.push_back({name, takesValue, std::move(store)});
        return *this;
    }
    const Flag* find(const std::string& name) const {
        for (const Flag& flag : _flags) {
            if (flag.name == name) {
                return &flag;
            }
        }
        return nullptr;
    }
    // "a, b or c".
    static std::string listed(const std::vector<std::string>& words) {
        std::string text;
        for (size_t i = 0; i < words.size(); ++i) {
            text += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
        }
        return text;
    }

    std::vector<Flag> _flags;
};

} // namespace cli
