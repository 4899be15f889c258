/*
 * Pins down the hash, equality, text form and unpacking of a map cell.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "model/Coord.h"

TEST(Coord, HashFollowsTheSavedFormula) {
    struct Case {
        Coord cell;
        std::int32_t hash;
    };
    // The values fit 16337 + 31 * row + col: (1, 2) gives 16337 + 31 + 2 = 16370. The largest row
    // wraps at 32 bits, so its expected value is computed unsigned.
    const Case cases[] = {{{0, 0}, 16337},
                          {{1, 2}, 16370},
                          {{-1, 0}, 16306},
                          {{2147483647, 0}, static_cast<std::int32_t>(16337u + 31u * 2147483647u)}};
    for (const auto& c : cases) EXPECT_EQ(c.cell.Hash(), c.hash) << c.cell.ToString();
}

TEST(Coord, EqualityIsByValueAndOrderMatters) {
    EXPECT_EQ(Coord(1, 2), Coord(1, 2));
    EXPECT_NE(Coord(1, 2), Coord(2, 1));
    std::unordered_set<Coord> set{{1, 2}, {1, 2}, {2, 1}};
    EXPECT_EQ(set.size(), 2u);
}

TEST(Coord, TextAndDeconstruct) {
    EXPECT_EQ(Coord(3, -4).ToString(), "row [3], col [-4]");
    const auto [row, col] = Coord(7, 9).Deconstruct();
    EXPECT_EQ(row, 7);
    EXPECT_EQ(col, 9);
}
