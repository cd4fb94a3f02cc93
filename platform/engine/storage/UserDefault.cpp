/*
 * Answers reads from a map filled once at construction and writes each change to the database as
 * well. A getter looks its key up with find() and passes the value through a converter, giving the
 * default when either step fails. Setters reduce their argument to one of the three stored kinds
 * and hand it to store(). The converters build on each other: toInteger() and toBool() fall back
 * on toReal(), which parses text when it has to.
 */
#include "engine/storage/UserDefault.h"

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

UserDefault* instance = nullptr;

// Whole-text parses: "12abc" is not a number.
bool parseInteger(const std::string& text, long long& value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    // strtoll reports overflow through errno and does not clear it on success, so an old error
    // would make a good number look out of range.
    errno = 0;
    value = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

bool parseReal(const std::string& text, double& value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return *end == '\0';
}

// The shortest decimal text that reads back as exactly `value`.
template <typename Real>
std::string shortestText(Real value) {
    // The longest result, such as "-1.7976931348623157e+308", takes 24 characters and the
    // terminator.
    char buffer[40];
    // Tries one more digit each time until the text reads back equal: 0.1f stops at "0.1" with one
    // digit.
    for (int digits = 1; digits < std::numeric_limits<Real>::max_digits10; ++digits) {
        std::snprintf(buffer, sizeof(buffer), "%.*g", digits, static_cast<double>(value));
        if (static_cast<Real>(std::strtod(buffer, nullptr)) == value) {
            return buffer;
        }
    }
    // max_digits10 digits (9 for float, 17 for double) are enough for any finite value, so no
    // check is needed. NaN also ends here, since it never compares equal.
    std::snprintf(buffer, sizeof(buffer), "%.*g", std::numeric_limits<Real>::max_digits10, static_cast<double>(value));
    return buffer;
}

bool toReal(const StoredSetting& stored, double& value) {
    if (const long long* integer = std::get_if<long long>(&stored)) {
        // Integers beyond 2^53 in size may be rounded to a nearby double.
        value = static_cast<double>(*integer);
        return true;
    }
    if (const double* real = std::get_if<double>(&stored)) {
        value = *real;
        return true;
    }
    return parseReal(std::get<std::string>(stored), value);
}

bool toInteger(const StoredSetting& stored, int& value) {
    long long integer = 0;
    const std::string* text = std::get_if<std::string>(&stored);
    if (const long long* storedInteger = std::get_if<long long>(&stored)) {
        integer = *storedInteger;
    } else if (!text || !parseInteger(*text, integer)) {
        // Reached by a stored double and by text that is no whole number: "12.7" fails
        // parseInteger(), becomes 12.7 and ends as 12. The negated comparison below also turns
        // away NaN, for which a plain "too large" test would be false.
        double real = 0.0;
        // Truncates like a cast, but only where the cast is defined.
        if (!toReal(stored, real) || !(std::fabs(real) < 2147483648.0)) {
            return false;
        }
        integer = static_cast<long long>(real);
    }
    // A stored integer can be wider than int: 3000000000 is refused, so the getter gives its
    // default and not a wrapped number.
    if (integer < std::numeric_limits<int>::min() || integer > std::numeric_limits<int>::max()) {
        return false;
    }
    value = static_cast<int>(integer);
    return true;
}

bool toBool(const StoredSetting& stored, bool& value) {
    if (const std::string* text = std::get_if<std::string>(&stored)) {
        // Only these exact spellings count as words. Other text must be a number: "0" is false,
        // "0.5" is true, and "TRUE" does not convert.
        if (*text == "true" || *text == "false") {
            value = *text == "true";
            return true;
        }
    }
    double real = 0.0;
    if (!toReal(stored, real)) {
        return false;
    }
    value = real != 0.0;
    return true;
}

std::string toText(const StoredSetting& stored) {
    if (const long long* integer = std::get_if<long long>(&stored)) {
        return std::to_string(*integer);
    }
    if (const double* real = std::get_if<double>(&stored)) {
        return shortestText(*real);
    }
    return std::get<std::string>(stored);
}

} // namespace

UserDefault* UserDefault::getInstance() {
    if (!instance) {
        instance = new UserDefault();
    }
    return instance;
}

void UserDefault::destroyInstance() {
    delete instance;
    instance = nullptr;
}

UserDefault::UserDefault() {
    std::string path = FileUtils::getInstance()->getWritablePath() + "UserDefault.sqlite";
    _database = SettingsDatabase::open(path);
    if (_database) {
        // The table is read only here; a change made to the file by another connection later does
        // not show up in this object.
        _values = _database->loadAll();
    } else {
        log("UserDefault", "keeping settings in memory only: they will be lost when the game ends");
    }
}

// The pointer leads into `_values` and ends with the entry, so it must not be kept across a delete
// of that key.
const StoredSetting* UserDefault::find(const std::string& key) const {
    auto found = _values.find(key);
    return found == _values.end() ? nullptr : &found->second;
}

void UserDefault::store(const std::string& key, StoredSetting value) {
    if (_database) {
        // Has to come before the move below, which may leave `value` empty.
        _database->put(key, value);
    }
    // Kept even when the write failed, so this run still sees what it set.
    _values[key] = std::move(value);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const StoredSetting* stored = find(key);
    bool value = defaultValue;
    return stored && toBool(*stored, value) ? value : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const StoredSetting* stored = find(key);
    int value = defaultValue;
    return stored && toInteger(*stored, value) ? value : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const {
    const StoredSetting* stored = find(key);
    double value = defaultValue;
    // The result of toReal() must decide, not `value`: parsing "12abc" fails but has already
    // written 12 there.
    return stored && toReal(*stored, value) ? value : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const StoredSetting* stored = find(key);
    return stored ? toText(*stored) : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    // Stored as 1 or 0, so a bool reads as the text "1" or "0", not "true" or "false".
    store(key, static_cast<long long>(value ? 1 : 0));
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    store(key, static_cast<long long>(value));
}

// A plain cast would store 0.1f as 0.10000000149011612, and the double and text getters would show
// that. getFloatForKey() still returns the same float, because shortestText() accepts only a text
// that casts back to it.
void UserDefault::setFloatForKey(const std::string& key, float value) {
    // Stored as the float's shortest text reads, so 0.1f reads back as 0.1 in every kind.
    store(key, std::strtod(shortestText(value).c_str(), nullptr));
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    store(key, value);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    store(key, value);
}

void UserDefault::deleteValueForKey(const std::string& key) {
    if (_database) {
        _database->erase(key);
    }
    // The key leaves memory whatever erase() returned, so this run no longer sees it.
    _values.erase(key);
}

void UserDefault::flush() {
    if (_database) {
        _database->checkpoint();
    }
}

} // namespace engine
