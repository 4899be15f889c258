/*
 * Checks how sandbox settings become a generated level. GenerateLevel picks one of three generator
 * configurations by preset, writes its results into the session state that the settings point to,
 * and passes the seed and tileset on.
 */
#include <gtest/gtest.h>

#include "model/SandboxSessionState.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "session/SandboxState.h"

namespace {

// The settings keep a pointer to `game`, which therefore has to outlive them. Each configuration
// gets its own tag, so the tag found in the game afterwards tells which one was used.
SandboxState Settings(SandboxSessionState& game, std::int32_t preset) {
    SandboxState settings;
    settings.state = &game;
    settings.mapPreset = preset;
    settings.height = MinMaxInt(10, 12);
    settings.width = MinMaxInt(14, 16);
    settings.seed = 5;
    settings.levelConfig_Small.overrideTerraformings = "small";
    settings.levelConfig_Medium.overrideTerraformings = "medium";
    settings.levelConfig_Big.overrideTerraformings = "big";
    return settings;
}

}  // namespace

TEST(SandboxStateTest, ThePresetChoosesTheGeneratorSettings) {
    // A preset that matches none of the three, such as -1, uses the big configuration.
    const std::pair<std::int32_t, const char*> cases[] = {
        {SandboxState::PRESET_SMALL, "small"},
        {SandboxState::PRESET_MEDIUM, "medium"},
        {SandboxState::PRESET_BIG, "big"},
        {-1, "big"},
    };
    for (const auto& [preset, config] : cases) {
        SandboxSessionState game;
        SandboxState settings = Settings(game, preset);
        settings.GenerateLevel();
        EXPECT_EQ(game.overrideTerraformingTag, config) << preset;
    }
}

TEST(SandboxStateTest, GeneratingDrawsRowsFromHeightAndColumnsFromWidthAndSetsTheTileset) {
    EntitiesDatabase catalogue;
    MissionSet mars;
    SandboxSessionState game;
    SandboxState settings = Settings(game, SandboxState::PRESET_SMALL);
    settings.entitiesDatabase = &catalogue;
    settings.tileset = &mars;
    settings.GenerateLevel();
    ASSERT_TRUE(game.surfaceState.has_value());
    EXPECT_GE(game.surfaceState->rows, 10);
    // The upper bound is exclusive: height 10 to 12 gives 10 or 11 rows.
    EXPECT_LT(game.surfaceState->rows, 12);
    EXPECT_GE(game.surfaceState->cols, 14);
    EXPECT_LT(game.surfaceState->cols, 16);
    EXPECT_EQ(catalogue.overrideTileset, &mars);
    EXPECT_EQ(settings.levelConfig_Small.Seed, 5);

    // The same seed run into a fresh state must give an equal surface.
    SandboxSessionState again;
    settings.state = &again;
    settings.GenerateLevel();
    EXPECT_EQ(*again.surfaceState, *game.surfaceState);
}
