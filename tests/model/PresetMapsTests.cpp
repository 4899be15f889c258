/*
 * Generates maps from the presets of the real catalogue and measures the surfaces they come out
 * with. Each preset's settings are copied from a catalogue loaded once, given the size from the
 * table at the end, and passed to the generator, which fills three grids. The shared source is
 * seeded again right before each generation, so a failing map can be made again from its seed. One
 * test judges each map by itself, the other judges shares summed over many maps.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/Grid.h"
#include "model/LevelConfig.h"
#include "model/MapGenerator.h"
#include "model/Rand.h"
#include "model/catalogue/CatalogueLoader.h"

// The generator settings of the sandbox and survivor presets (catalogue.json, "levelConfigs") make
// playable maps for any seed: land for a starship with room around it, some minerals and some water.

namespace {
using S = Map::Surface;

struct Preset {
    const char* name;
    int rows;
    int cols;
};

// The preset as the game loads it; none when the catalogue cannot be loaded.
std::optional<LevelConfig> ReadConfig(const std::string& name) {
    // Loaded on the first call and kept for all presets. Callers get a copy of the settings, so
    // changing Rows and Cols cannot leak into the next test.
    static const auto catalogue = CatalogueLoader::LoadFolder(COLONY_CONTENT_DIR);
    if (!catalogue.Ok()) return std::nullopt;
    const LevelConfig* config = catalogue.database->LevelConfigForPreset(name);
    if (config == nullptr) return std::nullopt;
    return *config;
}

// A land cell whose 5 x 5 block holds at least `room` cells a house or a solar plant can stand on.
bool HasStarshipSite(const Grid<S>& surface, int rows, int cols, int room) {
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (surface.At(r, c) != S::Land) continue;
            int buildable = 0;
            for (int i = r - 2; i <= r + 2; ++i) {
                for (int j = c - 2; j <= c + 2; ++j) {
                    // Cells beyond the edge count as not buildable. With a room of 16, a site in
                    // row 0 can never pass, since its block is cut to 3 x 5 = 15 cells; at (1, 1)
                    // the block is 4 x 4, so all 16 must be buildable.
                    if (i < 0 || j < 0 || i >= rows || j >= cols) continue;
                    const S s = surface.At(i, j);
                    buildable += s == S::Land || s == S::Wasteland ? 1 : 0;
                }
            }
            if (buildable >= room) return true;
        }
    }
    return false;
}

class PresetMaps : public ::testing::TestWithParam<Preset> {};

TEST_P(PresetMaps, EverySeedGivesRoomForAStarshipAndSomeOfEverySurface) {
    const Preset preset = GetParam();
    auto config = ReadConfig(preset.name);
    ASSERT_TRUE(config.has_value()) << preset.name;
    config->Rows = preset.rows;
    config->Cols = preset.cols;
    for (int seed = -40; seed < 40; ++seed) {
        // The factor spreads the seeds from -4189160 to 4084431, so negative seeds and zero are
        // covered too.
        const int drawn = seed * 104729;
        Rand::SetSeed(drawn, "generate level");
        Grid<S> surface;
        Grid<Map::Building> building;
        Grid<Map::Enabled> enabled;
        ASSERT_TRUE(MapGenerator::GenerateLevel(*config, surface, building, enabled));
        // Indexed by the surface's numeric value, so surface values must stay within 0 to 5.
        int counts[6] = {};
        for (int r = 0; r < preset.rows; ++r) {
            for (int c = 0; c < preset.cols; ++c) {
                ++counts[static_cast<int>(surface.At(r, c))];
                EXPECT_EQ(building.At(r, c), Map::Building::Empty);
            }
        }
        const int cells = preset.rows * preset.cols;
        EXPECT_TRUE(HasStarshipSite(surface, preset.rows, preset.cols, 16))
            << preset.name << " seed " << drawn;
        // Integer division sets the bound: a 12 x 12 map has 144 cells and needs at least 36 of
        // land.
        EXPECT_GE(counts[static_cast<int>(S::Land)], cells / 4) << preset.name << " seed " << drawn;
        EXPECT_GE(counts[static_cast<int>(S::Water)], 2) << preset.name << " seed " << drawn;
        EXPECT_GE(counts[static_cast<int>(S::Minerals)], 2) << preset.name << " seed " << drawn;
        EXPECT_EQ(counts[static_cast<int>(S::Empty)], 0);
    }
}

// Rock and wasteland shape the map: neither is missing on every seed, neither swallows it.
TEST_P(PresetMaps, RockAndWastelandAppearWithoutTakingOver) {
    const Preset preset = GetParam();
    auto config = ReadConfig(preset.name);
    ASSERT_TRUE(config.has_value());
    config->Rows = preset.rows;
    config->Cols = preset.cols;
    long rock = 0, waste = 0, total = 0;
    for (int seed = 1; seed <= 60; ++seed) {
        Rand::SetSeed(seed * 7727, "generate level");
        Grid<S> surface;
        Grid<Map::Building> building;
        Grid<Map::Enabled> enabled;
        MapGenerator::GenerateLevel(*config, surface, building, enabled);
        for (int r = 0; r < preset.rows; ++r) {
            for (int c = 0; c < preset.cols; ++c) {
                rock += surface.At(r, c) == S::Rock;
                waste += surface.At(r, c) == S::Wasteland;
                ++total;
            }
        }
    }
    // Shares are compared in whole numbers, without division. For the 12 x 12 preset, 60 maps give
    // 8640 cells, so rock must cover at least 260 of them (over 3 %) and at most 3023 (under 35
    // %).
    EXPECT_GT(rock * 100, total * 3) << preset.name << " rock share";
    EXPECT_LT(rock * 100, total * 35) << preset.name << " rock share";
    EXPECT_GT(waste * 100, total * 5) << preset.name << " wasteland share";
    EXPECT_LT(waste * 100, total * 40) << preset.name << " wasteland share";
}

// The preset name becomes part of the test name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Presets, PresetMaps,
                         ::testing::Values(Preset{"sandboxSmall", 12, 12}, Preset{"sandboxMedium", 16, 16},
                                           Preset{"sandboxBig", 20, 20}, Preset{"survivorDefault", 20, 20}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
