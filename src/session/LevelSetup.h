#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/LevelConfig.h"
#include "model/MinMaxInt.h"
#include "model/SandboxSessionState.h"
#include "model/SessionState.h"

// How a new game's state is made: a campaign level read from its tile-map document, or a sandbox or
// survivor map generated from a seed. Both overwrite the state in place.
//
// Level documents are stored column-mirrored and transposed: game cell (row i, col j) of a first layer
// W tiles wide and H high is the tile at tile column W-1-i and tile row H-1-j.
class LevelSetup {
public:
    // False, with the reason logged and the state untouched, for a document that cannot be a level: not
    // a tile map, no layer or tile set, a second layer without a second tile set, too little data.
    static bool FromMission(SessionState& state, std::string_view levelText,
                            std::string_view levelName = "level");
    // Why the document cannot be a level, or none.
    static std::optional<std::string> CheckLevel(std::string_view levelText,
                                                 std::string_view levelName = "level");

    // Seeds the shared random source with `seed`, draws the size (rows first) and generates the map.
    static void GenerateLevelPerlin(SandboxSessionState& state, LevelConfig& levelConfig,
                                    const MinMaxInt& rowsAmount, const MinMaxInt& colsAmount,
                                    std::int32_t seed);

    static Map::Surface TerrainForTile(std::int32_t localValue);
    static Map::Building BuildingForTile(std::int32_t localValue);
};
