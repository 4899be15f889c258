/*
 * Checks that terrain generation depends only on the level configuration and the seed. Generate
 * seeds Rand and then fills three grids, so the tests can compare whole maps and also the number
 * of random draws used. The draw count matters as much as the result, because an extra draw shifts
 * the sequence for whatever is drawn after it. Fingerprints of a few maps guard against changes
 * that would alter terrain already tied to a seed.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "ModelTestSupport.h"
#include "model/MapGenerator.h"

using namespace modeltest;

namespace {
struct Generated {
    Grid<S> surface;
    Grid<B> building;
    Grid<E> enabled;
    bool ok = false;
};

Generated Generate(const LevelConfig& config, std::int32_t seed) {
    // Seeding has to come right before generation: it makes the map repeatable and starts the draw
    // count that the tests read afterwards.
    Rand::SetSeed(seed, "test");
    Generated g;
    g.ok = MapGenerator::GenerateLevel(config, g.surface, g.building, g.enabled);
    return g;
}

LevelConfig Sized(int rows, int cols) {
    LevelConfig config;
    config.Rows = rows;
    config.Cols = cols;
    return config;
}

// FNV-1a over the surface values row by row: the fingerprint of a generated terrain.
std::uint32_t Fingerprint(const Grid<S>& grid) {
    // The hash depends on cell order and on the numeric values of S, so renumbering that enum
    // changes a fingerprint even when the terrain is the same.
    std::uint32_t h = 2166136261u;
    for (S s : grid.cells) {
        h ^= static_cast<std::uint32_t>(s);
        h *= 16777619u;
    }
    return h;
}
}  // namespace

TEST(MapGenerator, DefaultsDrawTwoOffsetsAndTwoHundredFiftyPairsEach) {
    const Generated g = Generate(LevelConfig{}, 7);
    ASSERT_TRUE(g.ok);
    // That is 2 + 500 + 500 = 1002 draws, with two draws to a pair.
    EXPECT_EQ(Rand::DrawCount(), 2 + 2 * 250 + 2 * 250);
    EXPECT_EQ(g.surface.rows, 50);
    EXPECT_EQ(g.surface.cols, 50);
    for (B b : g.building.cells) EXPECT_EQ(b, B::Empty);
    for (E e : g.enabled.cells) EXPECT_EQ(e, E::Enabled);
}

TEST(MapGenerator, NoiseThresholdsHaveOpenUpperBounds) {
    const LevelConfig config;
    // 0.25 and 0.5 are exact as floats, so these rows test the boundaries themselves: each belongs
    // to the band above it, while 1.0 still counts as Land.
    const std::pair<float, S> table[] = {
        {0.0f, S::Rock},         {0.2499f, S::Rock}, {0.25f, S::Wasteland},
        {0.4999f, S::Wasteland}, {0.5f, S::Land},    {1.0f, S::Land},
    };
    for (const auto& [noise, surface] : table)
        EXPECT_EQ(MapGenerator::SurfaceForNoise(config, noise), surface) << noise;
}

TEST(MapGenerator, CellSharesRoundTiesToEven) {
    EXPECT_EQ(MapGenerator::CellShare(12, 12, 0.1f), 14);  // 14.4
    // An exact tie is what tells the rounding rules apart, since rounding half up would give 3
    // here.
    EXPECT_EQ(MapGenerator::CellShare(5, 5, 0.1f), 2);     // 2.5 -> 2
    EXPECT_EQ(MapGenerator::CellShare(7, 5, 0.1f), 4);     // 3.5 -> 4
    EXPECT_EQ(MapGenerator::CellShare(50, 50, 0.0f), 0);
}

TEST(MapGenerator, ZeroFrequenciesDrawOnlyTheOffsets) {
    LevelConfig config = Sized(8, 9);
    config.MineralsFrequency = 0.0f;
    config.WatersFrequency = 0.0f;
    const Generated g = Generate(config, 3);
    EXPECT_EQ(Rand::DrawCount(), 2);
    for (S s : g.surface.cells) EXPECT_TRUE(s == S::Rock || s == S::Wasteland || s == S::Land);
}

TEST(MapGenerator, ScatteredCellsOnlyReplaceLandAndWasteland) {
    LevelConfig config = Sized(16, 16);
    config.MineralsFrequency = 0.0f;
    config.WatersFrequency = 0.0f;
    const Generated plain = Generate(config, 11);
    config.MineralsFrequency = 0.3f;
    config.WatersFrequency = 0.3f;
    // The same seed gives the same noise terrain only if the offsets are drawn before the
    // scattered cells. That is what allows a comparison cell by cell.
    const Generated scattered = Generate(config, 11);
    for (std::size_t i = 0; i < plain.surface.cells.size(); ++i) {
        const S before = plain.surface.cells[i];
        const S after = scattered.surface.cells[i];
        if (before == S::Rock) {
            EXPECT_EQ(after, S::Rock);
        } else if (after != before) {
            EXPECT_TRUE(after == S::Minerals || after == S::Water);
        }
    }
}

TEST(MapGenerator, ASeedGivesTheSameMapEveryTime) {
    // These maps are restored from their seed after a restart: a change here breaks saved games.
    struct Golden {
        int rows, cols;
        std::int32_t seed;
        std::uint32_t fingerprint;
    };
    const Golden goldens[] = {
        {12, 12, 1, 271940506u},
        {16, 16, 42, 1993294531u},
        {20, 20, 12345, 1257369079u},
        {50, 50, -7, 4247357594u},
    };
    for (const Golden& golden : goldens) {
        const Generated first = Generate(Sized(golden.rows, golden.cols), golden.seed);
        const Generated second = Generate(Sized(golden.rows, golden.cols), golden.seed);
        EXPECT_EQ(first.surface, second.surface);
        EXPECT_EQ(Fingerprint(first.surface), golden.fingerprint)
            << golden.rows << "x" << golden.cols << " seed " << golden.seed;
    }
    EXPECT_NE(Generate(Sized(16, 16), 1).surface, Generate(Sized(16, 16), 2).surface);
    // The noise gives a varied terrain, not one surface everywhere.
    const Generated big = Generate(Sized(20, 20), 12345);
    // Indexed by the numeric value of S, which therefore has to stay below 6.
    int kinds[6] = {};
    for (S s : big.surface.cells) ++kinds[static_cast<int>(s)];
    for (S s : {S::Land, S::Wasteland, S::Rock, S::Minerals, S::Water})
        EXPECT_GT(kinds[static_cast<int>(s)], 0);
}

TEST(MapGenerator, SizesBelowTwoAreRefused) {
    for (const auto& [rows, cols] : {std::pair{1, 5}, std::pair{5, 1}, std::pair{0, 0}, std::pair{-3, 4}}) {
        LogRecorder log;
        const Generated g = Generate(Sized(rows, cols), 1);
        EXPECT_FALSE(g.ok);
        EXPECT_TRUE(g.surface.cells.empty());
        // The refusal comes before the first draw, so a rejected size does not advance the random
        // sequence.
        EXPECT_EQ(Rand::DrawCount(), 0);
        EXPECT_TRUE(log.Contains("at least 2 rows and 2 columns"));
    }
}
