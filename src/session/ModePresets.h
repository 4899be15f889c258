#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/MinMaxInt.h"

// The map presets of the generated modes: the size, the turn count and the leaderboard of each. The
// mode panels offer them and a new game of a mode takes one into the mode's settings.
class ModePresets {
public:
    static constexpr std::int32_t UNKNOWN = -1;
    static constexpr std::int32_t SANDBOX_SMALL = 10;
    static constexpr std::int32_t SANDBOX_MEDIUM = 20;
    static constexpr std::int32_t SANDBOX_BIG = 30;
    static constexpr std::int32_t SURVIVOR_DEFAULT = 10;

    // One preset: `height` ranges over rows and `width` over columns, as in the mode settings.
    struct Preset {
        std::int32_t preset = UNKNOWN;
        MinMaxInt width;
        MinMaxInt height;
        std::int32_t turnsCount = 0;
        std::string leaderboardId;  // empty for an unknown preset
    };

    // Unknown values give the small map without a leaderboard.
    static Preset Sandbox(std::int32_t preset);
    static Preset Survivor(std::int32_t preset);

    // "small", "medium", "big" (any case) for the sandbox, "default" for the survivor; none otherwise.
    static std::optional<std::int32_t> SandboxFromName(std::string_view name);
    static std::optional<std::int32_t> SurvivorFromName(std::string_view name);
};
