/*
 * Builds the survivor map in order: take the preset's settings, generate into the attached state,
 * then pass the tile set to the catalogue if there is one.
 */
#include "session/SurvivorState.h"

#include "engine/core/Log.h"
#include "model/SurvivorSessionState.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "session/LevelSetup.h"

void SurvivorState::GenerateLevel() {
    if (!state) {
        engine::Log::Error("[SurvivorState] No survivor game to generate");
        return;
    }
    // Must come before generation, which reads this config.
    TakeCatalogueConfig(levelConfig_Default, EntitiesDatabase::SURVIVOR_DEFAULT_CONFIG);
    LevelSetup::GenerateLevelPerlin(*state, levelConfig_Default, height, width, seed);
    if (entitiesDatabase) entitiesDatabase->overrideTileset = tileset;
}
