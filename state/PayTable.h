#pragma once

#include <string>
#include <vector>

namespace engine {
class Dictionary;
}

namespace slots_kelvo {

class Symbol;

// What a symbol name means to the scoring.
enum class SymbolRole : unsigned char { Plain, Wild, Wild2, Wild3, Scatter, Bonus };

// The machine's symbols numbered for the scoring, so that a window is
// compared and paid by small integers instead of names. Holds no
// references: the symbols must outlive every use of the table.
class PayTable {
public:
    static constexpr int kNone = -1;

    // Numbers every symbol of the machine's dictionary; `symbols` may be null.
    void assign(const engine::Dictionary* symbols);
    // Numbers one more name; a null `symbol` is a name that never pays.
    int add(const std::string& name, const Symbol* symbol);
    // The number of `name`, or kNone.
    int find(const std::string& name) const;
    // The number of `name`, numbering it as a name that never pays when the
    // machine lacks it, so that unknown names still differ from one another.
    int idOf(const std::string& name);
    // idOf of each name, in order.
    std::vector<int> idsOf(const std::vector<std::string>& names);

    SymbolRole role(int id) const { return roles[static_cast<size_t>(id)]; }
    bool isWild(int id) const;
    // The symbol's pay for a run of `count` (Symbol::getScore); 0 for a
    // name the machine lacks or for kNone.
    int pay(int id, int count) const;
    const std::string& name(int id) const { return names[static_cast<size_t>(id)]; }
    // The number of "Bonus", or kNone.
    int bonus() const { return bonusId; }

private:
    std::vector<std::string> names;
    std::vector<SymbolRole> roles;
    std::vector<const Symbol*> symbols;
    int bonusId = kNone;
};

} // namespace slots_kelvo
