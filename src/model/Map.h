#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "model/Coord.h"
#include "model/GameEnums.h"

class SessionState;

// The terrain and buildings of one running game as row-first grids, with the facts derived from them
// (shadow, water, cable and tunnel links, same-type neighbour counts) and the events of every change.
class Map : public MapEnums {
public:
    // One building standing on the map.
    struct BuildingInfo {
        Building building = Building::Empty;
        std::int32_t row = 0;
        std::int32_t col = 0;
        bool operator==(const BuildingInfo&) const = default;
    };

    Map() = default;
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    // Events, raised synchronously in subscription order; handlers may write the map again.
    engine::Event<int, int, Surface> actionSurfaceUpdate;      // row, col, old surface
    engine::Event<int, int> actionBuildingUpdate;              // row, col
    engine::Event<int, int> actionEnabledUpdate;               // row, col
    engine::Event<int, int, Feature> actionFeatureUpdate;      // row, col, flag
    engine::Event<int, int, int, int> actionNeighboursUpdate;  // row, col, old count, new count
    engine::Event<Building, int, int> actionBuildingStatusRecheck;
    engine::Event<> actionNeighboursUpdateComplete;
    engine::Event<int, int> actionSizeUpdated;  // rows, cols

    // Sizes and fills the grids from a game in progress, then derives the flags and counts
    // (MapSaving.cpp); and the reverse.
    void Generate(const SessionState& record);
    void Save(SessionState& record) const;

    // Size and reads. Out of the grid: surface and building Empty, flags false, count 0, state Disabled.
    void SetSize(int rows, int cols);
    int GetRows() const { return _rows; }
    int GetCols() const { return _cols; }
    bool InRange(int row, int col) const { return row >= 0 && row < _rows && col >= 0 && col < _cols; }
    bool InRange(const Coord& c) const { return InRange(c.row, c.col); }
    Surface GetSurface(int row, int col) const;
    Surface GetSurface(const Coord& c) const { return GetSurface(c.row, c.col); }
    Building GetBuilding(int row, int col) const;
    Enabled GetEnabled(int row, int col) const;
    bool GetFeature(int row, int col, Feature feature) const;
    int GetNeighbours(int row, int col) const;

    // Writes. Out of the grid: logged, nothing changes. An unchanged value raises nothing.
    void UpdateSurface(int row, int col, Surface updated, bool force = false);
    void UpdateBuilding(int row, int col, Building updated);
    void UpdateEnabled(int row, int col, Enabled enabled);

    // Recomputations (MapFeatures.cpp).
    void RecomputeFeatures(int row, int col, bool callback);
    void RecomputeFeatures(bool checkToDewater);
    void RecomputeNeighbours();
    void RecomputeNeighbours(int row, int col);
    void RecomputeSurfaceWithWaterFeature(int row, int col);

    // Water.
    WaterProvided ProvidesWater(int row, int col) const;
    bool IsWatered(int row, int col) const;
    WaterProvided IsWateredAdvanced(int row, int col) const;

    // Neighbours and lists (MapQueries.cpp); scans run row by row, columns ascending.
    int Neighbours(int i, int j) const;
    std::vector<Coord> GetSameNeighboursCoords(int row, int col) const;
    void GetBuildingInfos(std::vector<BuildingInfo>& list, bool ignoreCommunications, bool ignoreTunnels,
                          const std::vector<Building>& filter = {}) const;
    void GetEnabledBuildingInfos(std::vector<BuildingInfo>& list, bool ignoreCommunications,
                                 bool ignoreTunnels, const std::vector<Building>& filter = {}) const;
    void GetEnabledBuildings(std::vector<Building>& list) const;
    int GetBuildingsCount(Building building, bool onlyConnectedToBase) const;
    int GetBuildingsEnabledCount(Building building) const;
    Coord GetStarshipLocation() const;

    // Links (MapConnections.cpp).
    void PropagateConnections(int row, int col, int level, bool callback);
    bool IsLocationConnectedToMainBase(const Coord& coord, int communicationLevel) const;
    void RecomputeFeaturesCompletely();
    std::vector<BuildingInfo> GetNotConnectedBuildingsList() const;
    int GetBuildingsConnectedCount(Building building, bool allowDisabled) const;

    // The cells (row * cols + col) whose building, enabled state or neighbour count changed since the
    // last call, each once, for figures kept as per-cell sums; answers true instead, with the list
    // empty, when every cell must be taken anew (a new size or a loaded record).
    bool TakeChangedCells(std::vector<int>& cells);

private:
    void MarkChanged(std::size_t index) {
        if (_changedMark[index] != 0) return;
        _changedMark[index] = 1;
        _changedCells.push_back(static_cast<int>(index));
    }

    std::size_t Index(int row, int col) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(_cols) +
               static_cast<std::size_t>(col);
    }
    // Stores a flag; answers whether it changed. Link flag changes invalidate the reach cache.
    bool SetFlag(int row, int col, Feature feature, bool value);
    int LinkLevelHeld(int row, int col) const;
    const std::vector<std::uint8_t>& ReachableFromStarship(int level) const;
    bool MeetsLinkLevel(int row, int col, int level) const;
    void FloodReach(int level, std::deque<Coord>& queue) const;
    void ExtendReach(int row, int col);

    int _rows = 0;
    int _cols = 0;
    std::vector<Surface> _surface;
    std::vector<Building> _buildings;
    std::vector<Enabled> _enabled;
    std::vector<std::int32_t> _neighbours;
    std::vector<std::uint8_t> _features;  // NOSAVE: one bit per Feature flag
    // NOSAVE: the change journal of TakeChangedCells.
    std::vector<int> _changedCells;
    std::vector<std::uint8_t> _changedMark;
    bool _allChanged = true;

    // NOSAVE: what the starship reaches over flagged cells, per link level: searched anew when a link
    // flag was removed, the map resized or loaded, or the starship moved; extended from a cell whose
    // flag was added. Answers exactly what a fresh search would; it only spares repeating it.
    // _layoutVersion rises with every building change (the starship's place).
    std::uint64_t _layoutVersion = 1;
    std::uint64_t _linkVersion = 1;
    mutable std::uint64_t _reachVersion[3] = {0, 0, 0};
    mutable Coord _reachStart[3] = {{-1, -1}, {-1, -1}, {-1, -1}};
    mutable std::vector<std::uint8_t> _reach[3];
    mutable std::uint64_t _starshipVersion = 0;
    mutable Coord _starshipCache{-1, -1};
};

template <>
struct std::hash<Map::BuildingInfo> {
    std::size_t operator()(const Map::BuildingInfo& b) const noexcept {
        std::size_t h = static_cast<std::size_t>(b.building);
        h = h * 31u + static_cast<std::size_t>(static_cast<std::uint32_t>(b.row));
        h = h * 31u + static_cast<std::size_t>(static_cast<std::uint32_t>(b.col));
        return h;
    }
};
