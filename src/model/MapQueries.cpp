// Map: neighbour counts, building lists and counts.
#include <algorithm>

#include "model/Map.h"

namespace {
constexpr int kOrthogonal[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// An empty filter lets all types through. The two ignore switches win over the filter, so a type
// named in it can still be skipped.
bool Skipped(Map::Building building, bool ignoreCommunications, bool ignoreTunnels,
             const std::vector<Map::Building>& filter) {
    if (building == Map::Building::Empty) return true;
    if (ignoreCommunications && building == Map::Building::Communications) return true;
    if (ignoreTunnels && building == Map::Building::Tunnel) return true;
    return !filter.empty() && std::find(filter.begin(), filter.end(), building) == filter.end();
}
}  // namespace

// Cells off the map read as Empty, so for an empty cell they count as equals: an empty corner with
// empty neighbours gives 4, not 2.
int Map::Neighbours(int i, int j) const {
    if (!InRange(i, j)) return 0;
    const Building own = GetBuilding(i, j);
    int count = 0;
    for (const auto& d : kOrthogonal) {
        if (GetBuilding(i + d[0], j + d[1]) == own) ++count;
    }
    return count;
}

// Follows the same comparison as Neighbours, so for an empty cell at the edge the result can
// contain coordinates outside the grid.
std::vector<Coord> Map::GetSameNeighboursCoords(int row, int col) const {
    std::vector<Coord> result;
    if (!InRange(row, col)) return result;
    const Building own = GetBuilding(row, col);
    for (const auto& d : kOrthogonal) {
        if (GetBuilding(row + d[0], col + d[1]) == own) result.emplace_back(row + d[0], col + d[1]);
    }
    return result;
}

// Appends to the list without clearing it, as do the two functions below; a caller that reuses a
// list must empty it first.
void Map::GetBuildingInfos(std::vector<BuildingInfo>& list, bool ignoreCommunications, bool ignoreTunnels,
                           const std::vector<Building>& filter) const {
    for (int row = 0; row < _rows; ++row) {
        for (int col = 0; col < _cols; ++col) {
            const Building building = _buildings[Index(row, col)];
            if (!Skipped(building, ignoreCommunications, ignoreTunnels, filter))
                list.push_back({building, row, col});
        }
    }
}

void Map::GetEnabledBuildingInfos(std::vector<BuildingInfo>& list, bool ignoreCommunications,
                                  bool ignoreTunnels, const std::vector<Building>& filter) const {
    for (int row = 0; row < _rows; ++row) {
        for (int col = 0; col < _cols; ++col) {
            const Building building = _buildings[Index(row, col)];
            if (_enabled[Index(row, col)] != Enabled::Enabled) continue;
            if (!Skipped(building, ignoreCommunications, ignoreTunnels, filter))
                list.push_back({building, row, col});
        }
    }
}

void Map::GetEnabledBuildings(std::vector<Building>& list) const {
    for (std::size_t i = 0; i < _buildings.size(); ++i) {
        if (_buildings[i] != Building::Empty && _enabled[i] == Enabled::Enabled)
            list.push_back(_buildings[i]);
    }
}

// The switch goes by the stored Enabled state and does not search the links, which is why the
// enabled count can simply pass true.
int Map::GetBuildingsCount(Building building, bool onlyConnectedToBase) const {
    int count = 0;
    for (std::size_t i = 0; i < _buildings.size(); ++i) {
        if (_buildings[i] == building && (!onlyConnectedToBase || _enabled[i] == Enabled::Enabled)) ++count;
    }
    return count;
}

int Map::GetBuildingsEnabledCount(Building building) const { return GetBuildingsCount(building, true); }

// Searches the grid once per layout version and answers from the cache until a building changes,
// so any write to the buildings must raise _layoutVersion. Without a starship the answer is (-1,
// -1), which is cached as well.
Coord Map::GetStarshipLocation() const {
    if (_starshipVersion == _layoutVersion) return _starshipCache;
    _starshipVersion = _layoutVersion;
    _starshipCache = Coord(-1, -1);
    const auto it = std::find(_buildings.begin(), _buildings.end(), Building::Starship);
    if (it != _buildings.end()) {
        const auto index = static_cast<int>(it - _buildings.begin());
        // Turns the row-first index back into a cell: with 10 columns, index 23 is row 2, column
        // 3.
        _starshipCache = Coord(index / _cols, index % _cols);
    }
    return _starshipCache;
}
