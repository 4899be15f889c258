#pragma once

#include <string>

#include "model/LevelConfig.h"
#include "session/ModeState.h"

class SandboxSessionState;

// The sandbox mode settings, with the generator settings of its three map presets.
class SandboxState : public ModeState {
public:
    static constexpr std::int32_t PRESET_SMALL = 10;
    static constexpr std::int32_t PRESET_MEDIUM = 20;
    static constexpr std::int32_t PRESET_BIG = 30;

    std::string SaveName() const override { return "sandbox"; }
    std::string LogTag() const override { return "[SandboxState] "; }
    std::string DeleteMessage() const override { return "Sandbox Delete initiated!"; }

    // The preset's generator settings: Small, Medium, else Big.
    LevelConfig& ConfigForPreset();
    // Takes the catalogue's tuned settings of the three presets, then generates the sandbox game's map
    // from these settings and makes the tile set the catalogue's override. Does nothing (logged)
    // without a game state.
    void GenerateLevel();

    SandboxSessionState* state = nullptr;
    LevelConfig levelConfig_Small;
    LevelConfig levelConfig_Medium;
    LevelConfig levelConfig_Big;
};
