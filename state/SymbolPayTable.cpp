/*
 * Numbers symbol names by their index in the parallel vectors names and entries, and keeps each
 * one's role and pays beside it. The dictionary's symbols come first, through assign or follow;
 * idOf then appends names the machine lacks, with a null symbol. Numbers stay valid until the
 * table is rebuilt, which follow does only when the dictionary no longer matches.
 */
#include "state/SymbolPayTable.h"

#include "core/Symbol.h"
#include "engine/base/Dictionary.h"

#include <algorithm>
#include <cstddef>

namespace slots_kelvo {

namespace {

// Matches whole names with their case, so "wild" is Plain.
SymbolRole roleOf(const std::string& name) {
    if (name == "Wild") {
        return SymbolRole::Wild;
    }
    if (name == "Wild2") {
        return SymbolRole::Wild2;
    }
    if (name == "Wild3") {
        return SymbolRole::Wild3;
    }
    if (name == "Scatter") {
        return SymbolRole::Scatter;
    }
    if (name == "Bonus") {
        return SymbolRole::Bonus;
    }
    return SymbolRole::Plain;
}

} // namespace

void SymbolPayTable::assign(const engine::Dictionary* dictionary) {
    names.clear();
    entries.clear();
    bonusId = kNone;
    if (!dictionary) {
        return;
    }
    names.reserve(dictionary->count());
    entries.reserve(dictionary->count());
    for (const auto& entry : *dictionary) {
        add(entry.first, static_cast<const Symbol*>(entry.second));
    }
}

void SymbolPayTable::follow(const engine::Dictionary* dictionary) {
    if (!numbers(dictionary)) {
        assign(dictionary);
    }
}

// Compares by position, since a symbol's number is its place in the dictionary's iteration order.
// With 10 symbols and 12 entries, the last two pass only if their symbols are null, as idOf leaves
// them.
bool SymbolPayTable::numbers(const engine::Dictionary* dictionary) const {
    size_t id = 0;
    if (dictionary) {
        // Keeps entries[id] in range during the walk below.
        if (dictionary->count() > entries.size()) {
            return false;
        }
        for (const auto& entry : *dictionary) {
            const auto* symbol = static_cast<const Symbol*>(entry.second);
            const Entry& kept = entries[id];
            // The same address may hold a newer symbol, so its table is compared too.
            if (kept.symbol != symbol || !symbol || kept.table != symbol->table || names[id] != entry.first) {
                return false;
            }
            ++id;
        }
    }
    // Names numbered beyond the dictionary's are those it lacks.
    return std::none_of(entries.begin() + static_cast<std::ptrdiff_t>(id), entries.end(),
                        [](const Entry& e) { return e.symbol != nullptr; });
}

int SymbolPayTable::add(const std::string& name, const Symbol* symbol) {
    const int id = static_cast<int>(names.size());
    Entry entry;
    entry.role = roleOf(name);
    entry.wild = entry.role == SymbolRole::Wild || entry.role == SymbolRole::Wild2 || entry.role == SymbolRole::Wild3;
    entry.symbol = symbol;
    if (symbol) {
        entry.table = symbol->table;
    }
    // Fills the pays for counts 0 to 8; a null symbol leaves them all 0.
    for (int count = 0; symbol && count < kKeptPays; ++count) {
        entry.pays[static_cast<size_t>(count)] = symbol->getScore(count);
    }
    names.push_back(name);
    entries.push_back(entry);
    if (entry.role == SymbolRole::Bonus && bonusId == kNone) {
        bonusId = id;
    }
    return id;
}

int SymbolPayTable::find(const std::string& name) const {
    for (size_t id = 0; id < names.size(); ++id) {
        const std::string& known = names[id];
        // Length and first letter tell most names apart without a library call.
        if (known.size() == name.size() && (name.empty() || known[0] == name[0]) && known == name) {
            return static_cast<int>(id);
        }
    }
    return kNone;
}

// May grow the table: with 10 names known, a new one becomes 10, and asking for it again finds 10.
int SymbolPayTable::idOf(const std::string& name) {
    const int id = find(name);
    return id != kNone ? id : add(name, nullptr);
}

std::vector<int> SymbolPayTable::idsOf(const std::vector<std::string>& lineNames) {
    std::vector<int> ids;
    ids.reserve(lineNames.size());
    for (const std::string& name : lineNames) {
        ids.push_back(idOf(name));
    }
    return ids;
}

// Takes the counts outside the kept range, negative ones included, and asks the symbol itself,
// which must therefore still be alive.
int SymbolPayTable::payBeyondKept(const Entry& entry, int count) {
    return entry.symbol ? entry.symbol->getScore(count) : 0;
}

} // namespace slots_kelvo
