/*
 * Runs SurvivorState::GenerateLevel on objects owned by the test, then reads the outcome from the
 * session state and the catalogue that the settings point at.
 */
#include <gtest/gtest.h>

#include "model/SurvivorSessionState.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "session/SurvivorState.h"

TEST(SurvivorStateTest, GeneratesTheSurvivorGameWithItsOneConfigAndTileset) {
    EntitiesDatabase catalogue;
    MissionSet moon;
    SurvivorSessionState game;
    SurvivorState settings;
    // The settings hold the addresses of locals declared before them, which therefore outlive
    // them.
    settings.state = &game;
    settings.entitiesDatabase = &catalogue;
    settings.tileset = &moon;
    // The size expected below is the lower bound of each range, 8 rows by 11 columns, so the upper
    // bounds 9 and 12 must never be picked.
    settings.height = MinMaxInt(8, 9);
    settings.width = MinMaxInt(11, 12);
    settings.levelConfig_Default.overrideExtraTerraformings = "survivor extra";
    settings.GenerateLevel();
    ASSERT_TRUE(game.surfaceState.has_value());
    EXPECT_EQ(game.surfaceState->rows, 8);
    EXPECT_EQ(game.surfaceState->cols, 11);
    EXPECT_EQ(game.overrideExtraTerraformingTag, "survivor extra");
    EXPECT_EQ(catalogue.overrideTileset, &moon);
    EXPECT_EQ(settings.SaveName(), "survivor");
    EXPECT_EQ(game.PathName(), "state_survivor");
}
