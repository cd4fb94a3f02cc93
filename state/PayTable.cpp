/*
 * Gives each symbol name an id that indexes three parallel lists: name, role and symbol pointer.
 * assign rebuilds them in the dictionary's iteration order, and idOf appends names not yet known.
 * Ids stay valid until the next assign, since add only appends.
 */
#include "state/PayTable.h"

#include "core/Symbol.h"
#include "engine/base/Dictionary.h"

namespace slots_kelvo {

namespace {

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

void PayTable::assign(const engine::Dictionary* dictionary) {
    // Cleared before the null check, so a null dictionary leaves an empty table instead of the
    // previous symbols.
    names.clear();
    roles.clear();
    symbols.clear();
    bonusId = kNone;
    if (!dictionary) {
        return;
    }
    names.reserve(dictionary->count());
    roles.reserve(dictionary->count());
    symbols.reserve(dictionary->count());
    for (const auto& entry : *dictionary) {
        // The cast is unchecked: every value in the dictionary must be a Symbol.
        add(entry.first, static_cast<const Symbol*>(entry.second));
    }
}

int PayTable::add(const std::string& name, const Symbol* symbol) {
    const int id = static_cast<int>(names.size());
    names.push_back(name);
    roles.push_back(roleOf(name));
    symbols.push_back(symbol);
    // add does not look for duplicates; the first "Bonus" keeps bonusId, which matches find
    // returning the lowest id.
    if (roles.back() == SymbolRole::Bonus && bonusId == kNone) {
        bonusId = id;
    }
    return id;
}

int PayTable::find(const std::string& name) const {
    for (size_t id = 0; id < names.size(); ++id) {
        if (names[id] == name) {
            return static_cast<int>(id);
        }
    }
    return kNone;
}

int PayTable::idOf(const std::string& name) {
    const int id = find(name);
    // Adding may move the stored names, so a reference from name() must not be held across this
    // call.
    return id != kNone ? id : add(name, nullptr);
}

std::vector<int> PayTable::idsOf(const std::vector<std::string>& lineNames) {
    std::vector<int> ids;
    ids.reserve(lineNames.size());
    for (const std::string& name : lineNames) {
        ids.push_back(idOf(name));
    }
    return ids;
}

bool PayTable::isWild(int id) const {
    // role indexes unchecked, so kNone must not be passed here, unlike to pay.
    const SymbolRole r = role(id);
    return r == SymbolRole::Wild || r == SymbolRole::Wild2 || r == SymbolRole::Wild3;
}

int PayTable::pay(int id, int count) const {
    // bonus() may be kNone, and -1 would index outside the list.
    if (id == kNone) {
        return 0;
    }
    const Symbol* symbol = symbols[static_cast<size_t>(id)];
    return symbol ? symbol->getScore(count) : 0;
}

} // namespace slots_kelvo
