/*
 * Fills a session state for a new game, from a campaign level's text or from the map generator. A
 * level is parsed and checked before the state is touched; then the state is reset, its three
 * grids are filled cell by cell and the level's properties replace some of the reset values. The
 * generated path seeds the random source, resets the state, draws a size and moves the finished
 * grids in. CheckLevel shares the reading step with FromMission, so it answers the same reason
 * that FromMission would log.
 */
#include "session/LevelSetup.h"

#include <iterator>

#include "engine/core/Log.h"
#include "model/LevelDescription.h"
#include "model/MapGenerator.h"
#include "model/Rand.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "session/SessionStateStore.h"

using engine::Log;

namespace {

// FromMission later indexes layers, tile sets and tile data and dereferences firstgid without
// testing them again, so it depends on each check here. Answers the first reason found, or none
// for a usable level.
std::optional<std::string> Check(const LevelDescription& level) {
    if (level.layers.empty()) return std::string("it has no tile layer");
    if (level.tilesets.empty()) return std::string("it has no tile set");
    const LevelDescription::Layer& terrain = level.layers[0];
    // Width becomes rows and height becomes cols because the document is transposed: a layer 30
    // wide and 20 high gives 30 rows and 20 columns.
    const std::int32_t rows = terrain.width;
    const std::int32_t cols = terrain.height;
    if (rows <= 0 || cols <= 0 || rows > SessionStateStore::MAX_SIDE || cols > SessionStateStore::MAX_SIDE) {
        return "its terrain layer is " + std::to_string(rows) + " x " + std::to_string(cols) +
               " tiles (each side must be 1 to " + std::to_string(SessionStateStore::MAX_SIDE) + ")";
    }
    if (!level.tilesets[0].firstgid) return std::string("its first tile set has no firstgid");
    // Comes after the range test, since a negative side cast to size_t would turn into a huge
    // number.
    const std::size_t cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    if (terrain.data.size() < cells)
        return "the terrain layer holds fewer than " + std::to_string(cells) + " tiles";
    // The building layer is measured against the terrain's cell count, not its own size. Layers
    // past the second are ignored, here and in FromMission.
    if (level.layers.size() >= 2) {
        if (level.tilesets.size() < 2)
            return std::string("it has a building layer without a second tile set");
        if (!level.tilesets[1].firstgid) return std::string("its second tile set has no firstgid");
        if (level.layers[1].data.size() < cells)
            return "the building layer holds fewer than " + std::to_string(cells) + " tiles";
    }
    return std::nullopt;
}

// Writes the error only when it returns nothing. FormatError is the one exception turned into a
// reason; others pass on to the caller.
std::optional<LevelDescription> Read(std::string_view text, std::string_view name, std::string& error) {
    try {
        LevelDescription level = LevelDescription::Parse(text, name);
        if (std::optional<std::string> why = Check(level)) {
            error = "[" + std::string(name) + "] " + *why;
            return std::nullopt;
        }
        return level;
    } catch (const LevelDescription::FormatError& bad) {
        error = bad.what();
        return std::nullopt;
    }
}

// The tile's value in its tile set; ids are outside data, so the difference is taken without overflow.
std::int32_t LocalValue(std::int32_t globalId, std::int32_t firstGid) {
    const std::int64_t local = static_cast<std::int64_t>(globalId) - firstGid;
    // With firstgid 7, id 9 gives 2, while id 0 gives -7 and so becomes -1, which both tile tables
    // answer with Empty.
    return local < 0 || local > 255 ? -1 : static_cast<std::int32_t>(local);
}

// The resource a level property sets, or none.
std::optional<Game::Resource> StartResource(const std::string& name) {
    // Names must match exactly, case included; "people" sets the Workers resource.
    if (name == "food") return Game::Resource::Food;
    if (name == "minerals") return Game::Resource::Mineral;
    if (name == "people") return Game::Resource::Workers;
    if (name == "water") return Game::Resource::Water;
    return std::nullopt;
}

// A new map starts a new game: turn 0, no resources, nothing taken or built this turn (last game's
// extra shape and lab trades do not carry over), no objective met, an empty ledger.
void StartFresh(SessionState& state) {
    state.turnNumber = 0;
    state.turnSeed = 0;
    // emplace leaves a newly constructed value behind, even where there was none; FromMission
    // needs that when it dereferences resourceState.
    state.resourceState.emplace();
    state.turnBartersTaken.emplace();
    state.turnTerraformBartersTaken.emplace();
    state.turnBuildedCoords.emplace();
    state.completedObjectives.clear();
    state.rewardedObjectives.clear();
    state.settlersTaken = false;
    state.terraformingApplied = false;
    state.extraTerraformingApplied = false;
    if (state.score)
        state.score->Clear();
    else
        state.score.emplace();
}

}  // namespace

Map::Surface LevelSetup::TerrainForTile(std::int32_t localValue) {
    using S = Map::Surface;
    // The terrain tile set's order; its fifth tile is a second land.
    constexpr S kTiles[] = {S::Rock, S::Land, S::Water, S::Wasteland, S::Land, S::Minerals};
    // Value 5 is Minerals; 6 and above, like the -1 from LocalValue, give Empty.
    return localValue >= 0 && localValue < static_cast<std::int32_t>(std::size(kTiles)) ? kTiles[localValue]
                                                                                        : S::Empty;
}

Map::Building LevelSetup::BuildingForTile(std::int32_t localValue) {
    using B = Map::Building;
    // The building tile set's order, which lists tunnels before cables.
    constexpr B kTiles[] = {B::Starship, B::House,  B::Solar,          B::Farm,        B::Factory,
                            B::Pump,     B::Tunnel, B::Communications, B::TerraformLab};
    // Value 0 is the Starship and 8 the TerraformLab; anything outside that range gives Empty.
    return localValue >= 0 && localValue < static_cast<std::int32_t>(std::size(kTiles)) ? kTiles[localValue]
                                                                                        : B::Empty;
}

std::optional<std::string> LevelSetup::CheckLevel(std::string_view levelText, std::string_view levelName) {
    std::string error;
    if (Read(levelText, levelName, error)) return std::nullopt;
    return error;
}

bool LevelSetup::FromMission(SessionState& state, std::string_view levelText, std::string_view levelName) {
    std::string error;
    std::optional<LevelDescription> level = Read(levelText, levelName, error);
    if (!level) {
        Log::Error("[SessionState] Level cannot be read: " + error);
        return false;
    }
    const LevelDescription::Layer& terrain = level->layers[0];
    const int rows = terrain.width;
    const int cols = terrain.height;
    // Has to come before the property loop, whose turn and resource values it would otherwise
    // wipe.
    StartFresh(state);
    state.surfaceState = Grid<Map::Surface>(rows, cols, Map::Surface::Empty);
    // Without a building layer this grid stays Empty throughout.
    state.buildingState = Grid<Map::Building>(rows, cols, Map::Building::Empty);
    state.enabledState = Grid<Map::Enabled>(rows, cols, Map::Enabled::Enabled);
    const bool hasBuildings = level->layers.size() >= 2;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            // Undoes the mirrored, transposed storage. With 3 rows and 2 columns, cell (0, 0)
            // reads (2-1-0)*3 + (3-1-0) = 5, the last tile, and cell (2, 1) reads index 0. The
            // result stays below rows times cols, which Check compared with the data size.
            const std::size_t index =
                static_cast<std::size_t>(cols - 1 - j) * rows + static_cast<std::size_t>(rows - 1 - i);
            state.surfaceState->At(i, j) =
                TerrainForTile(LocalValue(terrain.data[index], *level->tilesets[0].firstgid));
            if (!hasBuildings) continue;
            const Map::Building building =
                BuildingForTile(LocalValue(level->layers[1].data[index], *level->tilesets[1].firstgid));
            state.buildingState->At(i, j) = building;
            // A lab stands on the map from the start but has to be switched on by the player.
            if (building == Map::Building::TerraformLab)
                state.enabledState->At(i, j) = Map::Enabled::SwitchedOff;
        }
    }
    for (const LevelDescription::Property& property : level->properties) {
        const std::optional<Game::Resource> resource = StartResource(property.name);
        // Other property names are skipped without a warning. If a name occurs twice, the later
        // usable value wins.
        if (!resource && property.name != "turn") continue;
        if (!property.isInteger) {
            // Read as 0 it would start the mission with nothing; the author meant some number.
            Log::Warning("[SessionState] Level " + std::string(levelName) + ": property \"" + property.name +
                         "\" holds " + property.written +
                         ", which is not a usable whole number; it is ignored");
            // The value from StartFresh stays, so an unusable "turn" leaves the game at turn 0.
            continue;
        }
        if (resource)
            (*state.resourceState)[*resource] = property.value;
        else
            state.turnNumber = property.value;
    }
    state.generatedMissionType = Mission::MissionType::Campaign;
    // Drops a tile set that a generated game may have left in the database, so it does not carry
    // over into the campaign level.
    if (state.entitiesDatabase) state.entitiesDatabase->overrideTileset = nullptr;
    return true;
}

void LevelSetup::GenerateLevelPerlin(SandboxSessionState& state, LevelConfig& levelConfig,
                                     const MinMaxInt& rowsAmount, const MinMaxInt& colsAmount,
                                     std::int32_t seed) {
    // Seeding must come before the first draw, and rows are drawn before cols; another order would
    // give a different map for the same seed.
    Rand::SetSeed(seed, "generate level");
    StartFresh(state);

    int rows = rowsAmount.Random("sandbox perlin rows");
    int cols = colsAmount.Random("sandbox perlin cols");
    // Tested after both draws, so cutting one side does not shift the random sequence.
    if (rows > SessionStateStore::MAX_SIDE || cols > SessionStateStore::MAX_SIDE) {
        Log::Error("[SandboxState] Generated map of " + std::to_string(rows) + " x " + std::to_string(cols) +
                   " is too large; cut to " + std::to_string(SessionStateStore::MAX_SIDE));
        rows = std::min(rows, SessionStateStore::MAX_SIDE);
        cols = std::min(cols, SessionStateStore::MAX_SIDE);
    }
    // The generator gets its size and seed through the config, so the drawn and possibly cut
    // values are written back first.
    levelConfig.Rows = rows;
    levelConfig.Cols = cols;
    levelConfig.Seed = seed;
    state.overrideTerraformingTag = levelConfig.overrideTerraformings;
    state.overrideExtraTerraformingTag = levelConfig.overrideExtraTerraformings;

    Grid<Map::Surface> surface(rows, cols, Map::Surface::Land);
    Grid<Map::Building> building(rows, cols, Map::Building::Starship);
    Grid<Map::Enabled> enabled(rows, cols, Map::Enabled::Enabled);
    // Works on local grids that are moved in afterwards, so the state never holds a half-generated
    // map.
    MapGenerator::GenerateLevel(levelConfig, surface, building, enabled);
    state.surfaceState = std::move(surface);
    state.buildingState = std::move(building);
    state.enabledState = std::move(enabled);
}
