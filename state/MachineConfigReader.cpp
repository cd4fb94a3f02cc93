/*
 * Turns a machine's JSON document into a MachineConfig, or into a text that names the first thing
 * wrong. Small readers each fetch one key, check its type and return an error text, empty for
 * success; `readDocument` chains them and stops at the first error. The strip sets depend on the
 * symbols and both lists of bounds, so those are read earlier. After an error the configuration
 * may be partly filled, so test `error` before using `config`.
 */
#include "state/MachineConfigReader.h"

#include "state/NumberListText.h"
#include "state/SlotsController.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <set>

namespace slots_kelvo {

namespace {

using Json = rapidjson::Value;

// Far beyond any real strip; keeps a mistyped count from exhausting memory.
constexpr long long kMaxReelLength = 10000;

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Indexes in the messages count from 0, as the arrays do.
std::string entry(const char* key, size_t index) {
    return quoted(key) + " entry " + std::to_string(index);
}

// Each reader leaves its output alone when the key is missing (the model's
// 0, false or empty) and returns what is wrong, or the empty text.

std::string readInt(const Json& object, const char* key, int& out) {
    auto member = object.FindMember(key);
    if (member == object.MemberEnd()) {
        return {};
    }
    // IsInt refuses 3000000000, which needs more than 32 bits, and also 2.0, which the parser
    // keeps as a double.
    if (!member->value.IsInt()) {
        return quoted(key) + " is not a 32-bit integer";
    }
    out = member->value.GetInt();
    return {};
}

std::string readBool(const Json& object, const char* key, bool& out) {
    auto member = object.FindMember(key);
    if (member == object.MemberEnd()) {
        return {};
    }
    // The numbers 0 and 1 are refused too; there is no conversion to a truth value.
    if (!member->value.IsBool()) {
        return quoted(key) + " is not true or false";
    }
    out = member->value.GetBool();
    return {};
}

// `array` stays null when the key is missing.
std::string findArray(const Json& object, const char* key, const Json*& array) {
    // Null comes back for a missing key and for a wrong type alike; only the returned text tells
    // them apart, so callers test both.
    array = nullptr;
    auto member = object.FindMember(key);
    if (member == object.MemberEnd()) {
        return {};
    }
    if (!member->value.IsArray()) {
        return quoted(key) + " is not an array";
    }
    array = &member->value;
    return {};
}

std::string readIntArray(const Json& object, const char* key, std::vector<int>& out) {
    const Json* array = nullptr;
    std::string error = findArray(object, key, array);
    if (!error.empty() || !array) {
        return error;
    }
    // All entries are checked before the conversion, so a bad one leaves `out` untouched and the
    // converter meets integers only.
    for (rapidjson::SizeType i = 0; i < array->Size(); ++i) {
        if (!(*array)[i].IsInt()) {
            return entry(key, i) + " is not a 32-bit integer";
        }
    }
    out = SlotsController::getVectorInt(*array);
    return {};
}

std::string readStringArray(const Json& object, const char* key, std::vector<std::string>& out) {
    const Json* array = nullptr;
    std::string error = findArray(object, key, array);
    if (!error.empty() || !array) {
        return error;
    }
    for (rapidjson::SizeType i = 0; i < array->Size(); ++i) {
        if (!(*array)[i].IsString()) {
            return entry(key, i) + " is not a text";
        }
    }
    out = SlotsController::getVectorString(*array);
    return {};
}

std::string readSymbols(const Json& document, std::vector<MachineConfig::SymbolEntry>& out) {
    const Json* array = nullptr;
    std::string error = findArray(document, "symbols", array);
    if (!error.empty() || !array) {
        return error;
    }
    std::set<std::string> names;
    for (rapidjson::SizeType i = 0; i < array->Size(); ++i) {
        const Json& item = (*array)[i];
        const std::string where = entry("symbols", i);
        if (!item.IsObject()) {
            return where + " is not an object";
        }
        auto name = item.FindMember("name");
        // The order of the tests matters: the value may be read only once the member is known to
        // exist, and its length only once it is known to be a text.
        if (name == item.MemberEnd() || !name->value.IsString() || name->value.GetStringLength() == 0) {
            return where + " has no \"name\" text";
        }
        MachineConfig::SymbolEntry symbol;
        // Passing the length keeps a name whole even if it contains a zero character.
        symbol.name.assign(name->value.GetString(), name->value.GetStringLength());
        // Strips hold symbol names, not indexes, so two symbols of one name could not be told
        // apart on a reel.
        if (!names.insert(symbol.name).second) {
            return where + " repeats the name " + quoted(symbol.name);
        }
        error = readIntArray(item, "table", symbol.table);
        if (error.empty()) {
            error = readInt(item, "level", symbol.level);
        }
        // The inner readers know only their key, so the entry is put in front here, as in:
        // "symbols" entry 2 ("Bonus"): "level" is not a 32-bit integer.
        if (!error.empty()) {
            return where + " (" + quoted(symbol.name) + "): " + error;
        }
        out.push_back(std::move(symbol));
    }
    return {};
}

std::string readPaylines(const Json& document, std::vector<std::vector<int>>& out) {
    std::vector<std::string> texts;
    std::string error = readStringArray(document, "lines", texts);
    if (!error.empty()) {
        return error;
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::string& text = texts[i];
        const std::string where = entry("lines", i) + " (" + quoted(text) + ")";
        // The characters stand for the reels in order, so the length must be exactly five.
        if (text.size() != static_cast<size_t>(kReelCount)) {
            return where + " does not give one row per reel";
        }
        std::vector<int> rows;
        for (char cell : text) {
            // With three rows only '0', '1' and '2' pass. "01210" becomes the rows 0, 1, 2, 1, 0.
            if (cell < '0' || cell >= '0' + kRowCount) {
                return where + " has a row outside 0 to " + std::to_string(kRowCount - 1);
            }
            rows.push_back(cell - '0');
        }
        out.push_back(std::move(rows));
    }
    return {};
}

// Positions that a reel string gives, or -1 when they are too many.
long long reelLength(const std::vector<int>& counts) {
    long long length = 0;
    for (int count : counts) {
        // A negative count adds no positions: 3, -2, 4 make a length of 7.
        length += std::max(count, 0);
        // Testing inside the loop bounds the running sum to the limit plus one int, so it cannot
        // overflow however many counts follow.
        if (length > kMaxReelLength) {
            return -1;
        }
    }
    return length;
}

// Checks a set while it is still text and counts, before its strips are built, so an oversized
// count is refused before memory is spent on its positions.
std::string checkStripSet(const Json& set, size_t index, size_t symbolCount) {
    const std::string where = "\"reelstrips\" set " + std::to_string(index);
    if (!set.IsArray()) {
        return where + " is not an array";
    }
    if (set.Size() != static_cast<rapidjson::SizeType>(kReelCount)) {
        return where + " has " + std::to_string(set.Size()) + " reels, not " + std::to_string(kReelCount);
    }
    long long firstLength = 0;
    for (rapidjson::SizeType reel = 0; reel < set.Size(); ++reel) {
        const std::string reelWhere = where + " reel " + std::to_string(reel);
        if (!set[reel].IsString()) {
            return reelWhere + " is not a text";
        }
        const std::vector<int> counts = readCountList(set[reel].GetString());
        // Counts follow the order of the symbols, so a surplus count would have no symbol to name.
        // Fewer are accepted: three counts on a machine of five symbols say nothing of the last
        // two.
        if (counts.size() > symbolCount) {
            return reelWhere + " counts " + std::to_string(counts.size()) + " symbols, the machine has " +
                   std::to_string(symbolCount);
        }
        const long long length = reelLength(counts);
        if (length < 0) {
            return reelWhere + " is longer than " + std::to_string(kMaxReelLength) + " positions";
        }
        // Also reached when every count is 0 or negative. A machine without symbols cannot get
        // past these two tests: any count is one too many, and no count leaves the reel empty.
        if (length == 0) {
            return reelWhere + " is empty";
        }
        // Reel 0 sets the length that the other four must match. It is above 0 here, since an
        // empty reel has already returned.
        if (reel == 0) {
            firstLength = length;
        } else if (length != firstLength) {
            return reelWhere + " has " + std::to_string(length) + " positions, reel 0 has " +
                   std::to_string(firstLength);
        }
    }
    return {};
}

std::string readStripSets(const Json& document, MachineConfig& config) {
    const Json* sets = nullptr;
    std::string error = findArray(document, "reelstrips", sets);
    if (!error.empty()) {
        return error;
    }
    // Unlike the other keys, this one is required: without strips there is nothing to draw from.
    if (!sets) {
        return "no \"reelstrips\"";
    }
    // A list of n bounds makes n + 1 ranges, and every level range is paired with every line
    // range. Two level bounds and one line bound need 3 * 2 = 6 sets; with no bounds, one set is
    // still needed.
    const size_t needed = (config.reelStripLevels.size() + 1) * (config.reelStripLines.size() + 1);
    // Sets beyond the needed number are accepted, but they are checked and stored like the rest,
    // so a broken spare set still fails the document.
    if (sets->Size() < needed) {
        return "\"reelstrips\" has " + std::to_string(sets->Size()) + " sets, the bounds of \"reelstriplevel\" and "
               "\"reelstripline\" need " + std::to_string(needed);
    }
    std::vector<std::string> names;
    for (const MachineConfig::SymbolEntry& symbol : config.symbols) {
        // The names keep the document order, because a reel's counts are matched to symbols by
        // position.
        names.push_back(symbol.name);
    }
    for (rapidjson::SizeType i = 0; i < sets->Size(); ++i) {
        // Must come before the parse below, which is given only sets that passed.
        error = checkStripSet((*sets)[i], i, names.size());
        if (!error.empty()) {
            return error;
        }
        config.reelStripSets.push_back(SlotsController::parseReelStrip((*sets)[i], names));
    }
    return {};
}

std::string checkCounts(const MachineConfig& config) {
    // Tested before the cast: a negative value would turn into a huge unsigned one and give a
    // misleading message about paylines.
    if (config.maxLine < 0) {
        return "\"maxline\" is negative";
    }
    const size_t maxLine = static_cast<size_t>(config.maxLine);
    // More paylines than "maxline" are allowed, fewer are not. When "maxline" is missing it is 0,
    // and both comparisons pass even with empty lists.
    if (config.paylines.size() < maxLine) {
        return "\"lines\" has " + std::to_string(config.paylines.size()) + " paylines, fewer than \"maxline\" " +
               std::to_string(maxLine);
    }
    if (config.lineColors.size() < maxLine) {
        return "\"lines_colors\" has " + std::to_string(config.lineColors.size()) +
               " colours, fewer than \"maxline\" " + std::to_string(maxLine);
    }
    return {};
}

std::string checkRequiredSymbols(const MachineConfig& config) {
    // The draw counts them on every spin; the wilds are optional.
    for (const char* name : {"Scatter", "Bonus"}) {
        // The match is exact, so "scatter" does not stand in for "Scatter".
        auto found = std::find_if(config.symbols.begin(), config.symbols.end(),
                                  [name](const MachineConfig::SymbolEntry& symbol) { return symbol.name == name; });
        if (found == config.symbols.end()) {
            return std::string("no ") + quoted(name) + " among the symbols";
        }
    }
    return {};
}

std::string readDocument(const Json& document, MachineConfig& config) {
    // Each step runs only while the ones before found nothing wrong.
    std::string error = readInt(document, "maxline", config.maxLine);
    if (error.empty()) error = readBool(document, "fixline", config.fixLine);
    if (error.empty()) error = readBool(document, "fixbet", config.fixBet);
    if (error.empty()) error = readInt(document, "expbet", config.expBet);
    if (error.empty()) error = readSymbols(document, config.symbols);
    if (error.empty()) error = readPaylines(document, config.paylines);
    if (error.empty()) error = readStringArray(document, "lines_colors", config.lineColors);
    if (error.empty()) error = readIntArray(document, "reelstriplevel", config.reelStripLevels);
    if (error.empty()) error = readIntArray(document, "reelstripline", config.reelStripLines);
    // Uses the symbols and both bounds read above; moved before them, it would compute too few
    // needed sets and find no names.
    if (error.empty()) error = readStripSets(document, config);
    // Compares values from several keys, so it has to wait until the paylines and colours are in.
    if (error.empty()) error = checkCounts(config);
    if (error.empty()) error = checkRequiredSymbols(config);
    return error;
}

} // namespace

MachineConfigReading readMachineConfig(const std::string& text) {
    MachineConfigReading reading;
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError()) {
        reading.error = std::string("not JSON: ") + rapidjson::GetParseError_En(document.GetParseError()) +
                        " (at offset " + std::to_string(document.GetErrorOffset()) + ")";
        return reading;
    }
    // An array or a bare number is valid JSON too, but the member lookups in the readers require
    // an object.
    if (!document.IsObject()) {
        reading.error = "not a JSON object";
        return reading;
    }
    // Both parts are handed back even on failure: `config` then holds whatever was read before the
    // faulty key.
    reading.error = readDocument(document, reading.config);
    return reading;
}

} // namespace slots_kelvo
