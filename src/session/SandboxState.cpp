/*
 * Refreshes the sandbox presets from the catalogue and generates the map with the one that
 * mapPreset selects.
 */
#include "session/SandboxState.h"

#include "engine/core/Log.h"
#include "model/SandboxSessionState.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "session/LevelSetup.h"

LevelConfig& SandboxState::ConfigForPreset() {
    if (mapPreset == PRESET_SMALL) return levelConfig_Small;
    if (mapPreset == PRESET_MEDIUM) return levelConfig_Medium;
    return levelConfig_Big;
}

void SandboxState::GenerateLevel() {
    if (!state) {
        engine::Log::Error("[SandboxState] No sandbox game to generate");
        return;
    }
    // All three are refreshed before ConfigForPreset picks one by reference, so whichever preset
    // is chosen, the generator gets the catalogue's values.
    TakeCatalogueConfig(levelConfig_Small, EntitiesDatabase::SANDBOX_SMALL_CONFIG);
    TakeCatalogueConfig(levelConfig_Medium, EntitiesDatabase::SANDBOX_MEDIUM_CONFIG);
    TakeCatalogueConfig(levelConfig_Big, EntitiesDatabase::SANDBOX_BIG_CONFIG);
    LevelSetup::GenerateLevelPerlin(*state, ConfigForPreset(), height, width, seed);
    if (entitiesDatabase) entitiesDatabase->overrideTileset = tileset;
}
