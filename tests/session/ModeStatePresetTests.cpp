/*
 * Checks which generator settings a mode's GenerateLevel uses. The fixture gives a catalogue four
 * recognisable configs, one for each preset; a test then points a SandboxState or SurvivorState at
 * the catalogue and at a game, calls GenerateLevel, and looks at the map and tag that arrive in
 * the game. The expected map comes from calling LevelSetup directly with the same config, size and
 * seed. One test leaves the catalogue empty, and the last uses the shipped catalogue instead.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "model/SandboxSessionState.h"
#include "model/SurvivorSessionState.h"
#include "model/catalogue/CatalogueLoader.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "session/LevelSetup.h"
#include "session/SandboxState.h"
#include "session/SurvivorState.h"

// The mode settings generate their maps with the catalogue's tuned settings of the chosen preset.

namespace {

// One fixed seed for all maps here, because two maps can be compared only when they were generated
// from the same one.
constexpr std::int32_t kSeed = 9001;

// Generator settings far enough from the built-in ones that a map shows the difference.
LevelConfig Tuned(float noiseScale, const char* tag) {
    LevelConfig config;
    config.NoiseScale = noiseScale;
    // The rock range ends where the wasteland range begins, at 0.4, so the two neither overlap nor
    // leave a gap.
    config.RockRange = {0.0f, 0.4f};
    config.WastelandRange = {0.4f, 0.55f};
    config.MineralsFrequency = 0.2f;
    config.WatersFrequency = 0.03f;
    // The tag ends up in the game's overrideTerraformingTag, which tells a test which config was
    // used without comparing maps.
    config.overrideTerraformings = tag;
    return config;
}

// A 12 x 12 sandbox of the preset on `catalogue`, generating into `game`.
SandboxState SandboxSettings(EntitiesDatabase* catalogue, SandboxSessionState& game, std::int32_t preset) {
    SandboxState settings;
    // The settings keep plain pointers to the catalogue and the game, so both have to outlive the
    // returned object.
    settings.entitiesDatabase = catalogue;
    settings.state = &game;
    settings.mapPreset = preset;
    // Equal ends give exactly that size, so the map is 12 x 12 whatever the seed.
    settings.height = MinMaxInt(12, 12);
    settings.width = MinMaxInt(12, 12);
    settings.seed = kSeed;
    return settings;
}

class ModeStatePresetTest : public ::testing::Test {
protected:
    // Each preset gets its own noise scale and tag, so settings taken from the wrong preset cannot
    // pass unnoticed.
    void SetUp() override {
        catalogue.levelConfigs[std::string(EntitiesDatabase::SANDBOX_SMALL_CONFIG)] = Tuned(3.0f, "small");
        catalogue.levelConfigs[std::string(EntitiesDatabase::SANDBOX_MEDIUM_CONFIG)] = Tuned(4.0f, "medium");
        catalogue.levelConfigs[std::string(EntitiesDatabase::SANDBOX_BIG_CONFIG)] = Tuned(5.0f, "big");
        catalogue.levelConfigs[std::string(EntitiesDatabase::SURVIVOR_DEFAULT_CONFIG)] = Tuned(6.0f, "harsh");
    }

    // The map the session's own generation makes from `config`, with the settings' size and seed.
    static Grid<Map::Surface> Direct(LevelConfig config, const ModeState& settings) {
        // The config is taken by value because the generator writes the size, seed and so on into
        // it; the caller's config, often the catalogue's own entry, stays as it was.
        SandboxSessionState game;
        LevelSetup::GenerateLevelPerlin(game, config, settings.height, settings.width, settings.seed);
        return *game.surfaceState;
    }

    EntitiesDatabase catalogue;
};

}  // namespace

TEST_F(ModeStatePresetTest, AGeneratedSandboxMapUsesThePresetsTunedSettings) {
    SandboxSessionState game;
    SandboxState settings = SandboxSettings(&catalogue, game, SandboxState::PRESET_SMALL);
    settings.GenerateLevel();
    ASSERT_TRUE(game.surfaceState.has_value());
    const LevelConfig& tuned = *catalogue.LevelConfigForPreset(EntitiesDatabase::SANDBOX_SMALL_CONFIG);
    EXPECT_EQ(*game.surfaceState, Direct(tuned, settings));
    // Shows that the equality above means something: the default settings must give a different
    // map for this size and seed.
    EXPECT_NE(*game.surfaceState, Direct(LevelConfig(), settings));
    EXPECT_EQ(game.overrideTerraformingTag, "small");
    // The record holds the tuned settings with the size and seed of this map.
    EXPECT_FLOAT_EQ(settings.levelConfig_Small.NoiseScale, 3.0f);
    // The tuned config had no size or seed of its own; generation filled them in, in the mode's
    // copy.
    EXPECT_EQ(settings.levelConfig_Small.Rows, 12);
    EXPECT_EQ(settings.levelConfig_Small.Seed, kSeed);
}

TEST_F(ModeStatePresetTest, EachSandboxPresetTakesItsOwnSettings) {
    // An unknown preset must not fail; it falls back to the big settings.
    const std::pair<std::int32_t, const char*> cases[] = {
        {SandboxState::PRESET_SMALL, "small"},
        {SandboxState::PRESET_MEDIUM, "medium"},
        {SandboxState::PRESET_BIG, "big"},
        {ModeState::PRESET_UNKNOWN, "big"},
    };
    for (const auto& [preset, tag] : cases) {
        SandboxSessionState game;
        SandboxState settings = SandboxSettings(&catalogue, game, preset);
        settings.GenerateLevel();
        EXPECT_EQ(game.overrideTerraformingTag, tag) << preset;
    }
}

TEST_F(ModeStatePresetTest, ASurvivorMapUsesTheSurvivorPresetsSettings) {
    SurvivorSessionState game;
    SurvivorState settings;
    settings.entitiesDatabase = &catalogue;
    settings.state = &game;
    settings.height = MinMaxInt(20, 20);
    settings.width = MinMaxInt(20, 20);
    settings.seed = kSeed;
    settings.GenerateLevel();
    ASSERT_TRUE(game.surfaceState.has_value());
    // Direct generates into a sandbox game, yet the maps must be equal: the surface depends on
    // config, size and seed, not on the mode.
    EXPECT_EQ(*game.surfaceState,
              Direct(*catalogue.LevelConfigForPreset(EntitiesDatabase::SURVIVOR_DEFAULT_CONFIG), settings));
    EXPECT_EQ(game.overrideTerraformingTag, "harsh");
}

TEST_F(ModeStatePresetTest, WithoutTheCataloguesPresetTheRecordsOwnSettingsStay) {
    // With no preset to copy, GenerateLevel has to keep the settings already in the mode's own
    // record.
    catalogue.levelConfigs.clear();
    SandboxSessionState game;
    SandboxState settings = SandboxSettings(&catalogue, game, SandboxState::PRESET_MEDIUM);
    // 2.5 and "own" differ from everything SetUp puts into the catalogue, so they can only come
    // from this record.
    settings.levelConfig_Medium = Tuned(2.5f, "own");
    settings.GenerateLevel();
    EXPECT_EQ(game.overrideTerraformingTag, "own");
    EXPECT_FLOAT_EQ(settings.levelConfig_Medium.NoiseScale, 2.5f);
}

TEST(ModeStatePresetShippedTest, TheShippedSmallPresetShapesTheSmallSandboxMap) {
    // The loaded result owns the database and the settings hold only a pointer to it, so it has to
    // stay alive to the end of the test.
    auto loaded = CatalogueLoader::LoadFolder(COLONY_CONTENT_DIR);
    ASSERT_TRUE(loaded.Ok());
    SandboxSessionState game;
    SandboxState settings = SandboxSettings(loaded.database.get(), game, SandboxState::PRESET_SMALL);
    settings.GenerateLevel();
    ASSERT_TRUE(game.surfaceState.has_value());
    const LevelConfig& tuned = *loaded.database->LevelConfigForPreset(EntitiesDatabase::SANDBOX_SMALL_CONFIG);
    SandboxSessionState direct;
    // A copy, since the generator writes into the config it is given and the catalogue's entry is
    // still compared below.
    LevelConfig config = tuned;
    LevelSetup::GenerateLevelPerlin(direct, config, settings.height, settings.width, kSeed);
    EXPECT_EQ(*game.surfaceState, *direct.surfaceState);
    EXPECT_EQ(game.overrideTerraformingTag, tuned.overrideTerraformings);
}
