/*
 * Checks how a symbol turns a run length into a pay through its table, and what create hands back.
 */
#include "core/Symbol.h"

#include "engine/base/AutoreleasePool.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using slots_kelvo::Symbol;

TEST(Symbol, pays_runs_from_two_up_to_the_table_size_plus_one) {
    Symbol symbol;
    // A run of n pays entry n - 2: a run of 3 reads entry 1, which is 5, and a run of 5 reads
    // entry 3, which is 100. Runs of 1 and 6 fall outside the four entries and pay 0.
    symbol.init("Cherry", {0, 5, 20, 100});
    const struct {
        int count;
        int pay;
    } cases[] = {{-1, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 5}, {4, 20}, {5, 100}, {6, 0}, {7, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(symbol.getScore(c.count), c.pay);
    }
}

TEST(Symbol, an_empty_table_pays_nothing) {
    Symbol symbol;
    for (int count = -1; count <= 6; ++count) {
        EXPECT_EQ(symbol.getScore(count), 0) << count;
    }
}

TEST(Symbol, create_gives_an_autoreleased_symbol_with_defaults) {
    // Declared before create, so that the autoreleased symbol has a pool to land in.
    engine::AutoreleasePool pool;
    Symbol* symbol = Symbol::create("Wild", {2, 10});
    ASSERT_NE(symbol, nullptr);
    EXPECT_TRUE(engine::PoolManager::getInstance()->isObjectInPools(symbol));
    EXPECT_EQ(symbol->getName(), "Wild");
    EXPECT_EQ(symbol->getTable(), (std::vector<int>{2, 10}));
    EXPECT_EQ(symbol->level, 1);
    EXPECT_FALSE(symbol->equals(symbol));
}

} // namespace
