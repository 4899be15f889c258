// Game: turning a building's link flags and water into its enabled state.
#include "model/Game.h"

// Turns a cell's link flags and water into its building's enabled state. FeatureUpdated passes on
// a changed flag only when it is the kind the building connects by; BuildingCheckCommunications
// then tests the link first and water second, and leaves SwitchedOff buildings alone.
// BuildingCheckWater looks at water alone, for buildings that need it and are connected to the
// main base.
void Game::BuildingCheckCommunications(int row, int col) {
    const Map::Building building = map.GetBuilding(row, col);
    if (building == Map::Building::Empty || map.GetEnabled(row, col) == Map::Enabled::SwitchedOff) return;
    const BuildingInfo& info = GetInfo(building);
    const bool requiresWater = info.requireWaterFeature;
    bool ok = true;
    if (building != Map::Building::Starship) {
        // A tunnel also serves a cable building: with the Tunnel flag set, ok stays true and no
        // cable is asked for.
        if (info.connections == Communications::Cables && !map.GetFeature(row, col, Map::Feature::Tunnel)) {
            ok = map.GetFeature(row, col, Map::Feature::Communication);
        } else if (info.connections == Communications::Tunnels) {
            ok = map.GetFeature(row, col, Map::Feature::Tunnel);
        }
        if (!ok) {
            map.UpdateEnabled(row, col, Map::Enabled::Disabled);
            return;
        }
    }
    if (requiresWater) ok = map.IsWatered(row, col);
    map.UpdateEnabled(row, col, ok ? Map::Enabled::Enabled : Map::Enabled::Disabled);
}

void Game::BuildingCheckWater(int row, int col) {
    const Map::Building building = map.GetBuilding(row, col);
    if (building == Map::Building::Empty) return;
    const BuildingInfo& info = GetInfo(building);
    if (!info.requireWaterFeature) return;
    if (!map.IsLocationConnectedToMainBase(Coord(row, col), static_cast<int>(info.connections))) return;
    // A dry building becomes SwitchedOff here, not Disabled, so BuildingCheckCommunications passes
    // over it afterwards.
    map.UpdateEnabled(
        row, col,
        map.GetFeature(row, col, Map::Feature::Water) ? Map::Enabled::Enabled : Map::Enabled::SwitchedOff);
}

void Game::FeatureUpdated(int row, int col, Map::Feature feature) {
    const Map::Building building = map.GetBuilding(row, col);
    if (building == Map::Building::Empty) return;
    const Communications connections = GetInfo(building).connections;
    if ((feature == Map::Feature::Communication && connections == Communications::Cables) ||
        (feature == Map::Feature::Tunnel && connections == Communications::Tunnels)) {
        BuildingCheckCommunications(row, col);
    }
}
