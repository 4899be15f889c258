// The map view's status icons: the icon cluster over every building that does not work, and why.
#include "engine/scene/GameObject.h"
#include "ui/MapObject.h"
#include "ui/MapUI.h"

using Reasons = BuildingStatusIconsUI::Reasons;

// Gathers the reasons in a fixed order, which is the order the icon cluster receives them in. The
// list can be empty for a building that is not enabled too, if none of the checks applies.
std::vector<Reasons> MapUI::StatusReasons(const Game& game, Map::Building building, int row, int col) {
    std::vector<Reasons> reasons;
    const Map& map = game.GetMap();
    if (building == Map::Building::Empty || !map.InRange(row, col)) return reasons;
    const Map::Enabled enabled = map.GetEnabled(row, col);
    // Shortages are looked at only for a building that stands still; a working one has no reasons,
    // whatever the balances say.
    if (enabled == Map::Enabled::Enabled) return reasons;
    const Game::BuildingInfo& info = Game::GetInfo(building);
    if (info.requireWaterFeature && map.GetSurface(row, col) == Map::Surface::Land &&
        !map.IsWatered(row, col))
        reasons.push_back(Reasons::NoWater);
    if (!map.IsLocationConnectedToMainBase(Coord(row, col), static_cast<int>(info.connections))) {
        reasons.push_back(info.connections == Game::Communications::Tunnels ? Reasons::NoTunnels
                                                                            : Reasons::NoCommunications);
    }
    const auto [hasWorkers, workers] = info.GetProduction(Game::Resource::Workers);
    // A negative amount is a need. Needing 5 with a balance of 3 gives -2 and reports the lack,
    // while a balance of 5 gives 0 and does not. The sum is taken in 64 bits so that it cannot
    // wrap.
    if (hasWorkers && workers.amount < 0 &&
        std::int64_t{workers.amount} + game.GetSystem(Game::Resource::Workers).update < 0)
        reasons.push_back(Reasons::NoWorkers);
    if (enabled == Map::Enabled::SwitchedOff) reasons.push_back(Reasons::SwitchedOff);
    const auto [hasEnergy, energy] = info.GetProduction(Game::Resource::Energy);
    if (hasEnergy && energy.amount < 0 &&
        std::int64_t{energy.amount} + game.GetSystem(Game::Resource::Energy).update < 0)
        reasons.push_back(Reasons::NoEnergy);
    return reasons;
}

// The old cluster goes first, so a repeated call replaces it, and a building with no reasons left
// ends up without one.
void MapUI::CheckForBuildingStatus(Map::Building building, int row, int col) {
    if (building == Map::Building::Empty || !InRange(row, col)) return;
    if (auto found = _statusIcons.find({row, col}); found != _statusIcons.end()) {
        if (found->second.go) engine::Destroy(*found->second.go);
        _statusIcons.erase(found);
    }
    // Every reason needs the building object the icons hang under.
    MapObject* object = GetMapBuilding(row, col);
    if (!object) return;
    std::vector<Reasons> reasons = StatusReasons(*_game, building, row, col);
    if (reasons.empty()) return;
    BuildingStatusIconsUI& cluster =
        BuildingStatusIconsUI::Create(object->gameObject(), object->statusAnchor, cameraTilt);
    cluster.Setup(reasons);
    cluster.gameObject().SetActive(true);
    // The building's kind is kept with the icons so that NewSettlersConfirmed can check the cell
    // again.
    _statusIcons[{row, col}] = StatusIcons{building, cluster.gameObject()};
}

void MapUI::NewSettlersConfirmed() {
    // Arrivals change the free workers of every building: every cluster is made again.
    std::vector<std::pair<std::pair<int, int>, Map::Building>> shown;
    // The cells are copied out first because CheckForBuildingStatus erases from and adds to this
    // same map, which must not happen during the loop over it.
    for (auto& [cell, icons] : _statusIcons) {
        if (!icons.go) continue;
        shown.emplace_back(cell, icons.building);
        engine::Destroy(*icons.go);
    }
    _statusIcons.clear();
    for (const auto& [cell, building] : shown) CheckForBuildingStatus(building, cell.first, cell.second);
}

// Null also when the record remains but its object has gone. The pointer leads into the map and
// ends with the entry, which the next check of the cell erases.
const MapUI::StatusIcons* MapUI::StatusIconsAt(int row, int col) const {
    auto found = _statusIcons.find({row, col});
    return found != _statusIcons.end() && found->second.go ? &found->second : nullptr;
}
