/*
 * Turns preset numbers into a map size, turn count and leaderboard id, and preset names into those
 * numbers. The steps are separate: a name is looked up first, and its number then goes to Sandbox
 * or Survivor.
 */
#include "session/ModePresets.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

ModePresets::Preset Make(std::int32_t preset, std::int32_t side, std::int32_t turns, std::string board) {
    ModePresets::Preset result;
    result.preset = preset;
    // Equal ends fix the size: side 16 gives 16 to 16 both ways, a square map.
    result.width = MinMaxInt(side, side);
    result.height = MinMaxInt(side, side);
    result.turnsCount = turns;
    result.leaderboardId = std::move(board);
    return result;
}

std::string Lower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

}  // namespace

ModePresets::Preset ModePresets::Sandbox(std::int32_t preset) {
    switch (preset) {
        case SANDBOX_SMALL:
            return Make(preset, 12, 40, "sandbox-small-preset");
        case SANDBOX_MEDIUM:
            return Make(preset, 16, 60, "sandbox-medium-preset");
        case SANDBOX_BIG:
            return Make(preset, 20, 80, "sandbox-big-preset");
        default:
            // An unrecognised number gets the small preset's size and turns, but no leaderboard
            // id.
            return Make(UNKNOWN, 12, 40, "");
    }
}

ModePresets::Preset ModePresets::Survivor(std::int32_t preset) {
    if (preset == SURVIVOR_DEFAULT) return Make(preset, 20, 80, "survivor-default-preset");
    return Make(UNKNOWN, 12, 40, "");
}

std::optional<std::int32_t> ModePresets::SandboxFromName(std::string_view name) {
    // Case is ignored, so "BIG" matches, but spaces are not trimmed.
    const std::string lower = Lower(name);
    if (lower == "small") return SANDBOX_SMALL;
    if (lower == "medium") return SANDBOX_MEDIUM;
    if (lower == "big") return SANDBOX_BIG;
    return std::nullopt;
}

std::optional<std::int32_t> ModePresets::SurvivorFromName(std::string_view name) {
    if (Lower(name) == "default") return SURVIVOR_DEFAULT;
    return std::nullopt;
}
