/*
 * Covers integer ranges drawing from the shared random source or from a caller's own generator,
 * and their text form.
 */
#include <gtest/gtest.h>

#include "engine/random/Pcg32.h"
#include "model/MinMaxInt.h"
#include "model/Rand.h"

TEST(MinMaxInt, DrawsStayInsideTheHalfOpenRange) {
    Rand::SetSeed(7, "test");
    const MinMaxInt range(3, 7);
    bool sawMin = false;
    for (int i = 0; i < 500; ++i) {
        const int v = range.Random("range");
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 7);
        sawMin = sawMin || v == 3;
    }
    EXPECT_TRUE(sawMin);
}

TEST(MinMaxInt, GivenGeneratorLeavesTheSharedSourceUntouched) {
    Rand::SetSeed(11, "test");
    engine::Pcg32 own(5);
    const MinMaxInt range(0, 100);
    for (int i = 0; i < 3; ++i) range.Random(own);
    EXPECT_EQ(Rand::DrawCount(), 0);
    // A second generator with the same seed is needed because own has already moved on by three
    // draws.
    engine::Pcg32 same(5);
    EXPECT_EQ(range.Random(same), engine::Pcg32(5).NextInt(0, 100));
}

TEST(MinMaxInt, Text) { EXPECT_EQ(MinMaxInt(-1, 4).ToString(), "min [-1], max [4]"); }
