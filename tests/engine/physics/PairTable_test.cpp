/*
 * Checks that a pair table finds a pair's index by its two ids after Rebuild, and stops finding
 * pairs that were erased or cleared.
 */
#include <gtest/gtest.h>

#include "engine/physics/PairTable.h"

namespace {

using engine::PairTable;

// Enough pairs to grow the hash past its first size, with ids that share low bits.
TEST(PairTableTest, FindsEveryPairAfterARebuildAndNoneThatIsNotThere) {
    PairTable table;
    EXPECT_EQ(table.Find(1, 2), PairTable::kNone);
    for (uint32_t i = 0; i < 200; ++i)
        table.pairs().push_back({uint64_t(i) << 32, (uint64_t(i) << 32) + 1, i, i + 1, 0});
    table.Rebuild();
    for (uint32_t i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table.Find(uint64_t(i) << 32, (uint64_t(i) << 32) + 1), i);
        // The order of the two ids is part of the key.
        EXPECT_EQ(table.Find((uint64_t(i) << 32) + 1, uint64_t(i) << 32), PairTable::kNone);
    }
    table.pairs().erase(table.pairs().begin());
    table.Rebuild();
    EXPECT_EQ(table.Find(0, 1), PairTable::kNone);
    // Erasing the first pair shifted the rest, so pair 5 is now at index 4.
    EXPECT_EQ(table.Find(uint64_t(5) << 32, (uint64_t(5) << 32) + 1), 4u);
    table.Clear();
    EXPECT_TRUE(table.pairs().empty());
    EXPECT_EQ(table.Find(uint64_t(5) << 32, (uint64_t(5) << 32) + 1), PairTable::kNone);
}

}  // namespace
