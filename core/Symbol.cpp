/*
 * Builds autoreleased symbols and looks up the pay of a run in their table.
 */
#include "core/Symbol.h"

namespace slots_kelvo {

Symbol* Symbol::create(const std::string& name, const std::vector<int>& table) {
    auto* symbol = new Symbol();
    symbol->init(name, table);
    symbol->autorelease();
    return symbol;
}

bool Symbol::init(const std::string& name, const std::vector<int>& table) {
    this->name = name;
    this->table = table;
    return true;
}

int Symbol::getScore(int count) const {
    // With a table of four entries, counts 2 to 5 read table[0] to table[3], while 1 and 6 give 0.
    if (count < 2 || static_cast<size_t>(count) > table.size() + 1) {
        return 0;
    }
    return table[static_cast<size_t>(count) - 2];
}

bool Symbol::equals(const Symbol* /*other*/) const {
    return false;
}

} // namespace slots_kelvo
