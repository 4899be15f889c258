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
    LevelSetup::GenerateLevelPerlin(*state, ConfigForPreset(), height, width, seed);
    if (entitiesDatabase) entitiesDatabase->overrideTileset = tileset;
}
