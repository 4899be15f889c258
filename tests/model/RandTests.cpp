/*
 * Pins the behaviour of the shared random source: which values a seed gives, and which calls use
 * up a draw. The source is global state, so a test sets a seed, or resets the source, before it
 * draws. Comparing sequences after the same seed shows how far the source has advanced.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ModelTestSupport.h"
#include "engine/random/Pcg32.h"
#include "model/Rand.h"

// Golden draws: part of the save format. A saved turn seed must replay exactly these on every machine.
TEST(Rand, GoldenIntegerDrawsForFixedSeeds) {
    struct Case {
        std::int32_t seed;
        std::int32_t min;
        std::int32_t max;
        std::vector<std::int32_t> expected;
    };
    // The seeds cover positive, zero and negative. The upper bound is exclusive: between 12 and 14
    // only 12 and 13 come out.
    const Case cases[] = {
        {12345, 0, 10, {5, 0, 7, 8, 7, 5, 5, 0}},
        {0, 0, 100, {4, 59, 75, 94, 52, 35}},
        {-7, 12, 14, {13, 12, 12, 13, 12, 12}},
    };
    for (const auto& c : cases) {
        Rand::SetSeed(c.seed, "test");
        std::vector<std::int32_t> got;
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            got.push_back(Rand::Range(c.min, c.max, "golden"));
        EXPECT_EQ(got, c.expected) << "seed " << c.seed;
    }
}

TEST(Rand, GoldenFloatDrawsUseSinglePrecisionSpan) {
    Rand::SetSeed(42, "test");
    const float a = Rand::Range(0.0f, 1.0f, "f");
    const float b = Rand::Range(-2.5f, 7.25f, "f");
    // Each float draw must take exactly one double from a generator with the same seed. The span
    // is subtracted in float, scaled in double, and the result narrowed to float.
    engine::Pcg32 reference(42);
    const double r1 = reference.NextDouble();
    const double r2 = reference.NextDouble();
    EXPECT_EQ(a, static_cast<float>(r1 * 1.0 + 0.0));
    EXPECT_EQ(b, static_cast<float>(r2 * static_cast<double>(7.25f - -2.5f) + -2.5));
    // The literals pin the generator itself; the reference above would change along with it.
    EXPECT_FLOAT_EQ(a, 0.44214481f);
    EXPECT_FLOAT_EQ(b, -0.19668567f);
}

TEST(Rand, EqualBoundsAnswerTheBoundAndStillAdvance) {
    Rand::SetSeed(99, "test");
    EXPECT_EQ(Rand::Range(0, 0, "x"), 0);
    // The empty range has used up the first draw, so this one must match the second draw of a
    // fresh run, not the first.
    const int afterEmpty = Rand::Range(0, 1000, "x");
    Rand::SetSeed(99, "test");
    const int first = Rand::Range(0, 1000, "x");
    const int second = Rand::Range(0, 1000, "x");
    EXPECT_EQ(afterEmpty, second);
    EXPECT_NE(afterEmpty, first);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Rand::Range(5, 6, "x"), 5);
}

TEST(Rand, SameSeedReplaysAndTagsDoNotChangeDraws) {
    Rand::SetSeed(2024, "a");
    std::vector<int> first;
    for (int i = 0; i < 10; ++i) first.push_back(Rand::Range(-50, 50, "one"));
    Rand::SetSeed(2024, "b");
    std::vector<int> second;
    for (int i = 0; i < 10; ++i) second.push_back(Rand::Range(-50, 50, "another tag"));
    EXPECT_EQ(first, second);
    EXPECT_EQ(Rand::CurrentSeedFrom(), "b");
    EXPECT_EQ(Rand::DrawCount(), 10);
}

TEST(Rand, ReversedRangeIsLoggedAndAnswersTheLowerBoundWithoutDrawing) {
    Rand::SetSeed(1, "test");
    modeltest::LogRecorder log;
    EXPECT_EQ(Rand::Range(5, 3, "bad"), 5);
    // Unlike equal bounds, a reversed range must leave the sequence where it was.
    EXPECT_EQ(Rand::DrawCount(), 0);
    EXPECT_TRUE(log.Contains("is below min"));
}

TEST(Rand, DrawBeforeAnySeedingWarnsAndBehavesLikeSeedZero) {
    // Earlier tests may have seeded the source, so it has to be put back to its unseeded state
    // first.
    Rand::Reset();
    std::vector<int> unseeded;
    {
        modeltest::LogRecorder log;
        for (int i = 0; i < 5; ++i) unseeded.push_back(Rand::Range(0, 1000, "x"));
        EXPECT_TRUE(log.Contains("Rand.Range called before SetSeed was set. Initializing default seed 0..."));
        EXPECT_EQ(log.levels.at(0), engine::LogLevel::Warning);
    }
    EXPECT_EQ(Rand::CurrentSeedFrom(), "Auto-initialized");
    Rand::SetSeed(0, "test");
    std::vector<int> seeded;
    for (int i = 0; i < 5; ++i) seeded.push_back(Rand::Range(0, 1000, "x"));
    EXPECT_EQ(unseeded, seeded);
}
