#pragma once

#include <array>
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
class SymbolPayTable {
public:
    static constexpr int kNone = -1;

    // Numbers every symbol of the machine's dictionary; `symbols` may be null.
    void assign(const engine::Dictionary* symbols);
    // assign, unless the table already numbers exactly those symbols with
    // their present pay tables: a table kept from spin to spin is checked
    // in a few comparisons instead of being rebuilt.
    void follow(const engine::Dictionary* symbols);
    // Numbers one more name; a null `symbol` is a name that never pays.
    int add(const std::string& name, const Symbol* symbol);
    // The number of `name`, or kNone.
    int find(const std::string& name) const;
    // The number of `name`, numbering it as a name that never pays when the
    // machine lacks it, so that unknown names still differ from one another.
    int idOf(const std::string& name);
    // idOf of each name, in order.
    std::vector<int> idsOf(const std::vector<std::string>& names);

    SymbolRole role(int id) const { return entries[static_cast<size_t>(id)].role; }
    bool isWild(int id) const { return entries[static_cast<size_t>(id)].wild; }
    // The symbol's pay for a run of `count` (Symbol::getScore); 0 for a
    // name the machine lacks or for kNone.
    int pay(int id, int count) const {
        if (id == kNone) {
            return 0;
        }
        const Entry& entry = entries[static_cast<size_t>(id)];
        return count >= 0 && count < kKeptPays ? entry.pays[static_cast<size_t>(count)] : payBeyondKept(entry, count);
    }
    const std::string& name(int id) const { return names[static_cast<size_t>(id)]; }
    // The number of "Bonus", or kNone.
    int bonus() const { return bonusId; }

private:
    // Pays of runs up to a full line are kept at hand: the scoring reads
    // them for every line of every window.
    static constexpr int kKeptPays = 9;

    struct Entry {
        SymbolRole role = SymbolRole::Plain;
        bool wild = false;
        const Symbol* symbol = nullptr;
        // The symbol's table when it was numbered, to tell a changed one.
        std::vector<int> table;
        std::array<int, kKeptPays> pays{};
    };

    static int payBeyondKept(const Entry& entry, int count);
    bool numbers(const engine::Dictionary* symbols) const;

    std::vector<std::string> names;
    std::vector<Entry> entries;
    int bonusId = kNone;
};

} // namespace slots_kelvo
