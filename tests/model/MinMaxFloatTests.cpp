/*
 * Checks that a float range draws the same value as the shared random source given equal bounds,
 * and how it prints.
 */
#include <gtest/gtest.h>

#include "model/MinMaxFloat.h"
#include "model/Rand.h"

TEST(MinMaxFloat, DrawsFromTheSharedSourceLikeTheFloatRange) {
    Rand::SetSeed(3, "test");
    const float drawn = MinMaxFloat(1.5f, 2.5f).Random();
    Rand::SetSeed(3, "test");
    EXPECT_EQ(drawn, Rand::Range(1.5f, 2.5f, "other"));
    EXPECT_GE(drawn, 1.5f);
    EXPECT_LE(drawn, 2.5f);
}

TEST(MinMaxFloat, Text) { EXPECT_EQ(MinMaxFloat(0.5f, 2.0f).ToString(), "min [0.5], max [2]"); }
