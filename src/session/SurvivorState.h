#pragma once

#include <string>

#include "model/LevelConfig.h"
#include "session/ModeState.h"

class SurvivorSessionState;

// The survivor mode settings, with the generator settings of its one map preset.
class SurvivorState : public ModeState {
public:
    static constexpr std::int32_t PRESET_DEFAULT = 10;

    std::string SaveName() const override { return "survivor"; }
    std::string LogTag() const override { return "[SurvivorState] "; }
    std::string DeleteMessage() const override { return "Survivor Delete initiated!"; }

    // Takes the catalogue's tuned settings of the preset, then generates the survivor game's map from
    // these settings and makes the tile set the catalogue's override. Does nothing (logged) without a
    // game state.
    void GenerateLevel();

    SurvivorSessionState* state = nullptr;
    LevelConfig levelConfig_Default;
};
