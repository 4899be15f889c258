// Game: whether a building may be built, its placement with payment, slots and construction scores.
#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "model/Game.h"
#include "model/ScoreChange.h"
#include "model/ScoreUI.h"

namespace {
bool InList(const std::vector<Map::Surface>& list, Map::Surface surface) {
    return std::find(list.begin(), list.end(), surface) != list.end();
}
}  // namespace

// Judges the type without a cell. The order of the tests matters: the first failure is returned,
// and shortages of energy or workers are looked at only after uniqueness, the starship and every
// cost have passed. DoBuild relies on this when it accepts those two results.
Game::CanBuildResult Game::CanBuild(Map::Building building, bool extraCheckForWorkers,
                                    bool extraCheckForEnergy) const {
    const BuildingInfo& info = GetInfo(building);
    if (info.uniqueConstruction && map.GetBuildingsCount(building, false) > 0) {
        return CanBuildResult::SingleBuildingAllowed;
    }
    if (building != Map::Building::Starship && !starshipPlaced) return CanBuildResult::StarshipMissing;
    for (const Amount& cost : info.construction) {
        if (!HasCounters(cost.resource)) continue;
        // Costs are negative: a stock of 30 with a cost of -40 gives -10 and is refused, while -30
        // leaves 0 and passes.
        if (cost.amount + GetSystem(cost.resource).current < 0) return CanBuildResult::NotEnoughResource;
    }
    for (const Amount& production : info.production) {
        // Only entries that consume can cause a shortage. They are weighed against update, the
        // energy change per turn or the free workers, not against the stock.
        if (production.amount >= 0) continue;
        if (extraCheckForEnergy && production.resource == Resource::Energy &&
            production.amount + GetSystem(Resource::Energy).update < 0) {
            return CanBuildResult::NotEnoughEnergy;
        }
        if (extraCheckForWorkers && production.resource == Resource::Workers &&
            production.amount + GetSystem(Resource::Workers).update < 0) {
            return CanBuildResult::NotEnoughFreeWorkers;
        }
    }
    return CanBuildResult::Success;
}

// Judges one cell without looking at costs. A missing starship or an occupied cell returns at
// once; after that, later tests overwrite the result, so NotInSpecificCell outranks
// SingleBuildingAllowed, which outranks WrongTerrain.
Game::CanBuildResult Game::CanBuild(int row, int col, Map::Building building) const {
    if (building != Map::Building::Starship && !starshipPlaced) return CanBuildResult::StarshipMissing;
    const BuildingInfo& info = GetInfo(building);
    const Map::Building standing = map.GetBuilding(row, col);
    if (standing != Map::Building::Empty) {
        bool allowed = false;
        // Links can be built over: a tunnel gives way to any other type with a Tunnels connection,
        // and Communications to a Tunnels type or to a Cables type other than itself. Other
        // standing buildings block the cell.
        if (standing == Map::Building::Tunnel) {
            allowed = building != Map::Building::Tunnel && info.connections == Communications::Tunnels;
        } else if (standing == Map::Building::Communications) {
            allowed =
                info.connections == Communications::Tunnels ||
                (info.connections == Communications::Cables && building != Map::Building::Communications);
        }
        if (!allowed) return CanBuildResult::TileOccupiedByBuilding;
    }
    CanBuildResult result = CanBuildResult::WrongTerrain;
    if (InList(info.terrain, map.GetSurface(row, col))) {
        result = info.requireWaterFeature && !map.GetFeature(row, col, Map::Feature::Water)
                     ? CanBuildResult::WrongTerrain
                     : CanBuildResult::Success;
    }
    if (info.uniqueConstruction && map.GetBuildingsCount(building, false) > 0) {
        result = CanBuildResult::SingleBuildingAllowed;
    }
    if (!InSpecificBuildCells(row, col)) result = CanBuildResult::NotInSpecificCell;
    return result;
}

bool Game::InSpecificBuildCells(int row, int col) const {
    return SpecificBuildCells.empty() || std::find(SpecificBuildCells.begin(), SpecificBuildCells.end(),
                                                   Coord(row, col)) != SpecificBuildCells.end();
}

// Building over a link charges the difference only. With prices as negative numbers, -30 over a
// link of -10 costs -20; -5 over -10 would come to +5, and min cuts it to 0, so nothing is
// refunded.
int Game::GetConstructionMineralsPrice(int row, int col, Map::Building building) const {
    const int price = GetInfo(building).ConstructionCost(Resource::Mineral);
    const Map::Building standing = map.GetBuilding(row, col);
    if (standing == Map::Building::Communications || standing == Map::Building::Tunnel) {
        const int old = GetInfo(standing).ConstructionCost(Resource::Mineral);
        return std::min(0, price - old);
    }
    return price;
}

int Game::GetConstructionScore(int row, int col) const {
    const Map::Building building = map.GetBuilding(row, col);
    return building == Map::Building::Empty ? 0 : GetInfo(building).constructionScore;
}

// The table argument picks which settings list is read, so levels and level scores share one
// lookup. A table {0, 1, 2} gives 2 for two neighbours and 0 for three.
int Game::NeighbourTableEntry(int row, int col, std::vector<std::int32_t> BuildingInfo::*table) const {
    const Map::Building building = map.GetBuilding(row, col);
    if (building == Map::Building::Empty) return 0;
    const std::vector<std::int32_t>& entries = GetInfo(building).*table;
    const auto n = static_cast<std::size_t>(map.GetNeighbours(row, col));
    return n < entries.size() ? entries[n] : 0;
}

int Game::GetLevel(int row, int col) const { return NeighbourTableEntry(row, col, &BuildingInfo::levels); }

int Game::GetLevelScore(int row, int col) const {
    return NeighbourTableEntry(row, col, &BuildingInfo::levelScores);
}

// Runs in fixed stages: the checks, then payment, the map change with its links, scores, figures
// and the event. Nothing refuses the build once payment starts, so a false answer means that no
// game state was changed.
bool Game::DoBuild(int row, int col, Map::Building building) {
    const CanBuildResult typeCheck = CanBuild(building, true, false);
    if (typeCheck != CanBuildResult::Success && typeCheck != CanBuildResult::NotEnoughEnergy &&
        typeCheck != CanBuildResult::NotEnoughFreeWorkers) {
        engine::Log::Info("Ain't enough resources for this");
        return false;
    }
    // Test the cell before anything is paid: a refused cell must not cost resources or a slot.
    const CanBuildResult cellCheck =
        map.InRange(row, col) ? CanBuild(row, col, building) : CanBuildResult::WrongTerrain;
    if (cellCheck != CanBuildResult::Success) {
        engine::Log::Info("Can't build " + engine::EnumName(building) + " at " + Coord(row, col).ToString() +
                          ": " + engine::EnumName(cellCheck));
        return false;
    }
    if (turnConstructionsCount < 1) {
        engine::Log::Info("Can't build - not enough constructions count [" +
                          std::to_string(turnConstructionsCount) + "] on this turn [" +
                          std::to_string(turnNumber) + "]");
        return false;
    }
    const BuildingInfo info = GetInfo(building);  // a copy: handlers below may register settings
    if (info.starbase) starshipPlaced = true;
    // Payment must precede UpdateBuilding, because the mineral price depends on what still stands
    // on the cell. Afterwards a tunnel laid over Communications would be compared with itself and
    // cost nothing.
    for (const Amount& cost : info.construction) {
        if (cost.resource == Resource::Mineral) {
            System& minerals = GetSystem(Resource::Mineral);
            minerals.current = ClampAmount(std::int64_t{minerals.current} +
                                           GetConstructionMineralsPrice(row, col, building));
        } else if (HasCounters(cost.resource)) {
            System& stock = GetSystem(cost.resource);
            stock.current = ClampAmount(std::int64_t{stock.current} + cost.amount);
        }
    }
    if (!info.starbase && !DoNotDecrementTurnConstructionsCount) turnConstructionsCount -= 1;
    if (info.providesFeature == GameFeature::TerraformingBuy) TerraformingLabCoord = Coord(row, col);
    turnBuildedCoords.insert(Coord(row, col));

    // Map events can call back into the handlers subscribed in the constructor,
    // RecomputeStatsCompletely among them, while the change is half done. The mode marks that
    // stretch and has to return to UpdateAll before the closing recompute.
    recomputeStatsMode = StatsUpdateMode::UpdateLogicOnly;
    notConnectedBuildingsBeforeConstructionList = map.GetNotConnectedBuildingsList();
    map.UpdateBuilding(row, col, building);
    BuildingCheckCommunications(row, col);
    BuildingCheckWater(row, col);
    map.RecomputeFeaturesCompletely();
    if (info.supressWaterFeature) map.RecomputeSurfaceWithWaterFeature(row, col);
    if (building != Map::Building::Empty) AwardConstructionScores(row, col, building);

    recomputeStatsMode = StatsUpdateMode::UpdateAll;
    RecomputeStatsCompletely();
    // Raised last, so subscribers find the payment, links, scores and figures already settled.
    actionConstructionFinished.Raise(building, row, col);
    return true;
}

// Scores the new building first, then walks the buildings the map lists, because one placement can
// change the neighbour counts, and so the levels, of others. AddScore's answer decides whether
// subscribers hear of a score.
void Game::AwardConstructionScores(int row, int col, Map::Building building) {
    const int constructionScore = GetConstructionScore(row, col);
    if (constructionScore > 0) {
        const ScoreChange change(constructionScore, ScoreReason::BuildingConstruction,
                                 ScoreContext::ForBuildingConstruction(
                                     turnNumber, row, col, building, map.GetBuildingsCount(building, false)));
        if (ScoreUI::AddScore(change)) actionScoreUpdate.Raise();
    }

    std::vector<Map::BuildingInfo> buildings = std::move(_scoreBuildings);
    std::vector<BuildingLevelInfo> levels = std::move(_scoreLevels);
    // The taken lists still hold the previous call's entries; clearing drops them and keeps their
    // storage for reuse.
    buildings.clear();
    levels.clear();
    map.GetBuildingInfos(buildings, false, false);
    for (const Map::BuildingInfo& entry : buildings) {
        const int level = GetLevel(entry.row, entry.col);
        if (level >= 1) levels.push_back({entry.building, level, entry.row, entry.col});
    }
    std::map<std::pair<Map::Building, int>, int> walked;
    for (const BuildingLevelInfo& entry : levels) {
        // Ordinals count per type and level: three buildings of one type with levels 1, 2 and 1
        // get 1, 1 and 2. Counting comes before the points test, so a building that scores nothing
        // still takes its number.
        const int ordinal = ++walked[{entry.building, entry.level}];
        const int points = GetLevelScore(entry.row, entry.col);
        if (points < 1) continue;
        const ScoreChange change(points, ScoreReason::BuildingLevel,
                                 ScoreContext::ForBuildingLevel(turnNumber, entry.row, entry.col,
                                                                entry.building, ordinal, entry.level));
        if (ScoreUI::AddScore(change)) actionScoreUpdate.Raise();
    }
    _scoreBuildings = std::move(buildings);
    _scoreLevels = std::move(levels);
}
