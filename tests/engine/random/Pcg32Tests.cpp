/*
 * Pins the exact number stream of a seeded generator and its mapping to integer ranges and
 * doubles. A generator moves forward with each draw, so the expected values hold only for this
 * order of calls.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/random/Pcg32.h"

using engine::Pcg32;

// Golden vectors: these values are part of the save format. If one changes, every saved turn seed
// replays differently. They were computed with an independent implementation of PCG32 that
// reproduces the published reference stream (initstate 42, initseq 54 -> 0xa15c02b7, 0x7b47f409).
TEST(Pcg32, GoldenOutputsForFixedSeeds) {
    struct Case {
        std::int32_t seed;
        std::vector<std::uint32_t> expected;
    };
    // The seeds cover zero, both signs and both ends of the range. The lowest int is written as a
    // subtraction because 2147483648 does not fit an int.
    const Case cases[] = {
        {0, {174444157u, 2543941438u, 3225358906u, 4049947941u, 2241886354u}},
        {42, {1898997482u, 1014631766u, 4096008554u, 633901381u, 1139273534u}},
        {-7, {4100181854u, 1847051215u, 1209466297u, 3021403800u, 798955301u}},
        {2147483647, {1151477265u, 1224671184u, 3902309504u, 415410489u, 4227648143u}},
        {-2147483647 - 1, {1429141487u, 830459550u, 3366197131u, 3885023307u, 1506256282u}},
    };
    for (const auto& c : cases) {
        Pcg32 rng(c.seed);
        for (auto value : c.expected) EXPECT_EQ(rng.NextUInt32(), value) << "seed " << c.seed;
    }
}

TEST(Pcg32, GoldenRangeMapping) {
    // One generator serves all the checks below, so adding or removing a draw shifts every later
    // value.
    Pcg32 rng(12345);
    std::vector<int> tens;
    for (int i = 0; i < 8; ++i) tens.push_back(rng.NextInt(0, 10));
    EXPECT_EQ(tens, (std::vector<int>{5, 0, 7, 8, 7, 5, 5, 0}));
    std::vector<int> signedRange;
    for (int i = 0; i < 4; ++i) signedRange.push_back(rng.NextInt(-5, 5));
    EXPECT_EQ(signedRange, (std::vector<int>{1, 3, 4, -3}));
    EXPECT_EQ(rng.NextInt(0, 0), 0);
    // This range is 4294967295 wide, more than an int can hold, so the width must be computed
    // unsigned or wider.
    EXPECT_EQ(rng.NextInt(-2147483647 - 1, 2147483647), -2059423570);
}

TEST(Pcg32, GoldenDoubles) {
    Pcg32 rng(99);
    EXPECT_DOUBLE_EQ(rng.NextDouble(), 0.967624343233183);
    EXPECT_DOUBLE_EQ(rng.NextDouble(), 0.9076201571151614);
    EXPECT_DOUBLE_EQ(rng.NextDouble(), 0.802422197535634);
}

TEST(Pcg32, EmptyRangeAnswersMinAndStillAdvances) {
    Pcg32 a(5), b(5);
    // The empty range still uses up one number, just as the plain draw on b does, so both
    // generators stay in step.
    EXPECT_EQ(a.NextInt(0, 0), 0);
    b.NextUInt32();
    EXPECT_EQ(a.NextUInt32(), b.NextUInt32());
    Pcg32 c(5);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(c.NextInt(5, 6), 5);
}

TEST(Pcg32, InvertedRangeIsAnError) {
    Pcg32 rng(1);
    // Only min above max throws; equal bounds are the empty range and answer min.
    EXPECT_THROW(rng.NextInt(3, 2), std::invalid_argument);
}
