#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/random/PerlinNoise.h"

using engine::PerlinNoise;

// Golden values: generated maps of saved games depend on them. They were computed by a separate
// implementation of the documented formula with every operation rounded to single precision, whose
// permutation table reproduces Perlin's published value noise(3.14, 42, 7) = 0.13691995878400012.
TEST(PerlinNoise, GoldenValues) {
    const struct {
        float x, y, expected;
    } cases[] = {
        {0.0f, 0.0f, 0.5f},
        {0.5f, 0.5f, 0.375f},
        {0.25f, 0.75f, 0.461181640625f},
        {1.5f, 2.25f, 0.674560546875f},
        {3.14f, 42.0f, 0.5684600472450256f},
        {-0.3f, -7.7f, 0.42471566796302795f},
        {123.456f, 789.012f, 0.630210816860199f},
        {1000.37f, 1002.5f, 0.2833755314350128f},
        {512.6f, 17.2f, 0.47402408719062805f},
        {-255.9f, 300.1f, 0.4064004719257355f},
        {0.1f, 0.9f, 0.4961479902267456f},
        {1000.0f, 1000.0f, 0.5f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PerlinNoise::Noise(c.x, c.y), c.expected) << "at (" << c.x << ", " << c.y << ")";
    }
}

TEST(PerlinNoise, ValuesStayWithinZeroAndOne) {
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            float value = PerlinNoise::Noise(-50.0f + i * 0.37f, 20.0f + j * 0.29f);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_LT(lowest, 0.2f);  // the noise really spreads over the range
    EXPECT_GT(highest, 0.8f);
}

TEST(PerlinNoise, RepeatsEvery256UnitsAndIsHalfOnTheLattice) {
    EXPECT_EQ(PerlinNoise::Noise(3.25f, 7.5f), PerlinNoise::Noise(3.25f + 256.0f, 7.5f - 256.0f));
    for (float x : {-3.0f, 0.0f, 17.0f, 255.0f}) EXPECT_EQ(PerlinNoise::Noise(x, 4.0f), 0.5f);
}

TEST(PerlinNoise, OddInputsGiveASafeValue) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(PerlinNoise::Noise(std::nanf(""), 1.0f), 0.5f);
    EXPECT_EQ(PerlinNoise::Noise(1.0f, -inf), 0.5f);
    float huge = PerlinNoise::Noise(3.0e9f, -1.0e20f);
    EXPECT_GE(huge, 0.0f);
    EXPECT_LE(huge, 1.0f);
}
