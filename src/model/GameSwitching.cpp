// Game: switching buildings on and off, their pre-checks, demolition, undo and the map handlers.
#include <algorithm>

#include "engine/core/Log.h"
#include "model/Game.h"

namespace {
// Switches buildings on and off, removes them, and reacts to what that changes around them.
// CanToggle and CanDestroy are read-only forecasts against the current energy and worker figures;
// ToggleWorking and Deconstruct do not call them, so a caller that wants the check must ask first.
// Undo is a Deconstruct that also returns the minerals and the construction. EnableUpdated and
// SurfaceUpdated carry water changes on to the buildings that depend on them. Links are told apart
// because they are neither toggled nor sent through the status recheck.
bool IsLink(Map::Building building) {
    return building == Map::Building::Communications || building == Map::Building::Tunnel;
}
}  // namespace

// Flips the state: Enabled becomes SwitchedOff, and either other state becomes Enabled. The force
// flag only lifts the refusal for Disabled buildings; it does not choose the direction, so forcing
// an Enabled building still switches it off.
void Game::ToggleWorking(int row, int col, bool force) {
    const Map::Building building = map.GetBuilding(row, col);
    if (building == Map::Building::Empty) {
        engine::Log::Info("ToggleWorking: no building at " + Coord(row, col).ToString());
        return;
    }
    const Map::Enabled current = map.GetEnabled(row, col);
    if (current == Map::Enabled::Disabled && !force) {
        engine::Log::Info("Can't toggle physically disabled building");
        return;
    }
    if (IsLink(building)) return;
    const Map::Enabled next =
        current == Map::Enabled::Enabled ? Map::Enabled::SwitchedOff : Map::Enabled::Enabled;
    engine::Log::Info("ToggleWorking (" + std::to_string(row) + ", " + std::to_string(col) +
                      ") current: " + engine::EnumName(current) + ", newEnabled: " + engine::EnumName(next));
    // Written before the event is raised, so listeners read the new state.
    map.UpdateEnabled(row, col, next);
    actionBuildingToggled.Raise(building, row, col);
    RecheckAllBuildingStatuses();
}

// Changes no state itself; the cell is read afresh just before its event, as an earlier listener
// may have altered the map.
void Game::RecheckAllBuildingStatuses() {
    for (int r = 0; r < map.GetRows(); ++r) {
        for (int c = 0; c < map.GetCols(); ++c) {
            const Map::Building building = map.GetBuilding(r, c);
            if (building != Map::Building::Empty && !IsLink(building)) {
                map.actionBuildingStatusRecheck.Raise(building, r, c);
            }
        }
    }
}

// Answers for the flip that ToggleWorking would make. A production entry matters only if the flip
// lowers its figure, and among the resources only Workers and Energy can lead to a refusal.
Game::ToggleAbility Game::CanToggle(Map::Building building, const BuildingInfo& info, int row,
                                    int col) const {
    const Map::Enabled state = map.GetEnabled(row, col);
    if (state != Map::Enabled::Enabled && info.requireWaterFeature &&
        !map.GetFeature(row, col, Map::Feature::Water)) {
        return ToggleAbility::RequiredWaterFeatureMissing;
    }
    if (!map.IsLocationConnectedToMainBase(Coord(row, col), static_cast<int>(info.connections))) {
        return ToggleAbility::Disabled;
    }
    const std::int32_t bonus = info.BonusFor(map.GetNeighbours(row, col));
    // 1 adds the building's production and -1 takes it away, so switching off a consumer counts as
    // a gain.
    const int sign = state != Map::Enabled::Enabled ? 1 : -1;
    const System& workers = GetSystem(Resource::Workers);
    const System& energy = GetSystem(Resource::Energy);
    for (const Amount& entry : info.production) {
        // Only output is scaled. Switching off a solar that gives 4 at a bonus of 150 makes d -6;
        // with an energy update of 5 that leaves -1, and the answer is SolarNotEnoughToToggle.
        const int d = entry.amount <= 0 ? sign * entry.amount : ScaleByBonus(sign * entry.amount, bonus);
        if (d >= 0) continue;
        if (entry.resource == Resource::Workers && entry.amount < 0) {
            if (d + workers.update < 0) return ToggleAbility::NotEnoughWorkers;
        } else if (entry.resource == Resource::Workers && entry.amount > 0) {
            // Housing is bound by the workers already there: giving up 5 of a capacity of 12
            // leaves 7, too little for 8 workers.
            if (d + workers.capacity < workers.current) return ToggleAbility::NotEnoughWorkerRoom;
        } else if (entry.resource == Resource::Energy) {
            if (d + energy.update < 0) {
                return building == Map::Building::Solar ? ToggleAbility::SolarNotEnoughToToggle
                                                        : ToggleAbility::NotEnoughEnergy;
            }
        }
    }
    return ToggleAbility::ToggleAvailable;
}

// Forecasts a removal by the production it would cost. Consumption is skipped, because removing a
// consumer only frees resources, and a building cut off from the main base may go without further
// tests.
Game::ToggleAbility Game::CanDestroy(Map::Building building, const BuildingInfo& info, int row,
                                     int col) const {
    const int n = map.GetNeighbours(row, col);
    const std::int32_t bonus = info.BonusFor(n);
    if (!map.IsLocationConnectedToMainBase(Coord(row, col), static_cast<int>(info.connections))) {
        return ToggleAbility::ToggleAvailable;
    }
    // A building that does not work produces nothing, so removing it costs no production of its own;
    // a solar still takes the neighbour bonus away from the working solars beside it.
    const bool working = map.GetEnabled(row, col) == Map::Enabled::Enabled;
    const System& workers = GetSystem(Resource::Workers);
    const System& energy = GetSystem(Resource::Energy);
    for (const Amount& entry : info.production) {
        if (entry.amount <= 0) continue;
        // Zero for a building that is not working, which still has to reach the solar branch
        // below.
        const int c = working ? -ScaleByBonus(entry.amount, bonus) : 0;
        if (working && c >= 0) continue;
        if (entry.resource == Resource::Energy && building == Map::Building::Solar && n > 0) {
            int own = 0;
            if (working) {
                for (const Amount& e : info.production) {
                    if (e.resource == Resource::Energy) own = ScaleByBonus(e.amount, bonus);
                }
            }
            const BuildingInfo& solar = GetInfo(Map::Building::Solar);
            int loss = 0;
            // Each working neighbour drops from g to g - 1 neighbours. For two adjacent solars
            // giving 4, with bonuses of 100 for none and 150 for one, own is 6 and loss is 6 - 4 =
            // 2, so an energy update of 7 would fall to -1.
            for (const Coord& neighbour : map.GetSameNeighboursCoords(row, col)) {
                if (map.GetEnabled(neighbour.row, neighbour.col) != Map::Enabled::Enabled) continue;
                const int g = map.GetNeighbours(neighbour.row, neighbour.col);
                for (const Amount& a : solar.production) {
                    if (a.resource != Resource::Energy) continue;
                    loss += ScaleByBonus(a.amount, solar.BonusFor(g)) -
                            ScaleByBonus(a.amount, solar.BonusFor(g - 1));
                }
            }
            if (energy.update - own - loss < 0) {
                // Without a loss the solar's own output is the whole reason; otherwise the
                // neighbours' lost bonus plays a part.
                return loss <= 0 ? ToggleAbility::SolarNotEnoughEnergy
                                 : ToggleAbility::SolarNotEnoughEnergyUpgrade;
            }
            continue;
        }
        if (c >= 0) continue;
        if (entry.resource == Resource::Workers) {
            if (c + workers.capacity < workers.current) return ToggleAbility::NotEnoughWorkerRoom;
        } else if (entry.resource == Resource::Energy) {
            if (c + energy.update < 0) {
                return building == Map::Building::Solar ? ToggleAbility::SolarNotEnoughEnergy
                                                        : ToggleAbility::NotEnoughEnergy;
            }
        }
    }
    return ToggleAbility::ToggleAvailable;
}

bool Game::Deconstruct(int row, int col) {
    const Map::Building building = map.GetBuilding(row, col);
    if (building == Map::Building::Empty) return false;
    // Taken while the cell still names the building; after the update below it reads Empty.
    const BuildingInfo info = GetInfo(building);
    // Stays logic-only until the cell, water and links have settled, and must be UpdateAll again
    // before the closing recompute.
    recomputeStatsMode = StatsUpdateMode::UpdateLogicOnly;
    if (map.GetEnabled(row, col) == Map::Enabled::SwitchedOff) ToggleWorking(row, col, false);
    map.UpdateBuilding(row, col, Map::Building::Empty);
    if (info.supressWaterFeature) map.RecomputeSurfaceWithWaterFeature(row, col);
    map.RecomputeFeaturesCompletely();
    // Removing the (last) starship must make the rules ask for one again.
    if (info.starbase) RefreshStarshipPlaced();
    // The lab's trades follow its cell: with no lab left none may be offered for this one.
    if (info.providesFeature == GameFeature::TerraformingBuy) RefreshTerraformingLabCoord();
    recomputeStatsMode = StatsUpdateMode::UpdateAll;
    map.UpdateEnabled(row, col, Map::Enabled::Disabled);
    RecomputeStatsCompletely();
    return true;
}

void Game::Undo(int row, int col) {
    const Map::Building building = map.GetBuilding(row, col);
    if (building == Map::Building::Empty) return;
    // Read before Deconstruct empties the cell.
    const std::int32_t mineralCost = GetInfo(building).ConstructionCost(Resource::Mineral);
    if (!Deconstruct(row, col)) return;
    turnBuildedCoords.erase(Coord(row, col));
    System& minerals = GetSystem(Resource::Mineral);
    // A cost is a negative amount, so subtracting refunds it: 10 - (-4) = 14. The sum is made in
    // 64 bits and clamped afterwards, so it cannot overflow on the way.
    minerals.current = ClampAmount(std::int64_t{minerals.current} - mineralCost);
    // The returned construction may not lift the count above the limit for a turn.
    turnConstructionsCount = std::min(turnConstructionsCount + 1, MAX_CONSTRUCTIONS_PER_TURN);
    actionStatsUpdate.Raise();
}

void Game::EnableUpdated(int row, int col) {
    const Map::Building building = map.GetBuilding(row, col);
    if (building == Map::Building::Empty) return;
    const BuildingInfo& info = GetInfo(building);
    // Done ahead of the scan, which asks IsWatered about the cells around this one.
    if (info.supressWaterFeature) map.RecomputeSurfaceWithWaterFeature(row, col);
    const int workersNeeded = GetInfo(building).GetProduction(Resource::Workers).second.amount;
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = col - 1; c <= col + 1; ++c) {
            if (!map.InRange(r, c) || map.GetSurface(r, c) != Map::Surface::Land || !map.IsWatered(r, c))
                continue;
            const Map::Building other = map.GetBuilding(r, c);
            if (other == Map::Building::Empty) continue;
            const BuildingInfo& otherInfo = GetInfo(other);
            // SwitchedOff buildings are left alone, so returning water does not override a
            // switch-off.
            if (!otherInfo.requireWaterFeature || map.GetEnabled(r, c) != Map::Enabled::Disabled) continue;
            if (GetSystem(Resource::Workers).update + workersNeeded < 0) continue;
            if (!map.IsLocationConnectedToMainBase(Coord(r, c), static_cast<int>(otherInfo.connections)))
                continue;
            engine::Log::Info("EnableUpdated <<<--- Will enable [" + engine::EnumName(other) +
                              "] because of water feature (" + std::to_string(r) + ", " + std::to_string(c) +
                              ")");
            // Forced because the candidate is Disabled, which ToggleWorking would otherwise
            // refuse.
            ToggleWorking(r, c, true);
        }
    }
    RecomputeStatsCompletely();
}

void Game::SurfaceUpdated(int row, int col, Map::Surface /*old*/) {
    if (map.GetBuilding(row, col) == Map::Building::Farm &&
        map.GetEnabled(row, col) == Map::Enabled::Enabled && !map.GetFeature(row, col, Map::Feature::Water)) {
        // Disabled rather than SwitchedOff, because EnableUpdated brings back only Disabled
        // buildings once there is water again.
        map.UpdateEnabled(row, col, Map::Enabled::Disabled);
    }
}
