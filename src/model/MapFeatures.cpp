// Map: the local and bulk recomputation of derived flags, water and neighbour counts.
#include "engine/core/Log.h"
#include "model/Game.h"
#include "model/Map.h"

namespace {
constexpr int kOrthogonal[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
constexpr int kCables = static_cast<int>(Game::Communications::Cables);
constexpr int kTunnels = static_cast<int>(Game::Communications::Tunnels);
}  // namespace

// Suppression is decided before the surface: an enabled pump standing on water answers
// SuppressedByPump, not WaterExists. A disabled one suppresses nothing, and the surface decides.
Map::WaterProvided Map::ProvidesWater(int row, int col) const {
    if (!InRange(row, col)) return WaterProvided::NotInRange;
    const Building building = GetBuilding(row, col);
    const bool waterSurface = GetSurface(row, col) == Surface::Water;
    if (building != Building::Empty && GetEnabled(row, col) == Enabled::Enabled &&
        Game::GetInfo(building).supressWaterFeature) {
        if (building == Building::Pump) return WaterProvided::SuppressedByPump;
        if (building == Building::Factory) return WaterProvided::SuppressedByFactory;
    }
    return waterSurface ? WaterProvided::WaterExists : WaterProvided::NoWater;
}

// Looks at the cell and its eight neighbours. One suppressing factory among them overrules any
// water, while a pump hides only the water of its own cell: with two water cells in the block and
// an enabled suppressing pump on one, the other still gives true.
bool Map::IsWatered(int row, int col) const {
    bool water = false;
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = col - 1; c <= col + 1; ++c) {
            const WaterProvided provided = ProvidesWater(r, c);
            if (provided == WaterProvided::SuppressedByFactory) return false;
            if (provided == WaterProvided::WaterExists) water = true;
        }
    }
    return water;
}

// Scans the whole block without an early exit and then ranks the findings: factory, pump, water.
// Since a pump outranks water here, this can answer SuppressedByPump where IsWatered answers true.
Map::WaterProvided Map::IsWateredAdvanced(int row, int col) const {
    bool factory = false, pump = false, water = false;
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = col - 1; c <= col + 1; ++c) {
            switch (ProvidesWater(r, c)) {
                case WaterProvided::SuppressedByFactory:
                    factory = true;
                    break;
                case WaterProvided::SuppressedByPump:
                    pump = true;
                    break;
                case WaterProvided::WaterExists:
                    water = true;
                    break;
                default:
                    break;
            }
        }
    }
    if (factory) return WaterProvided::SuppressedByFactory;
    if (pump) return WaterProvided::SuppressedByPump;
    if (water) return WaterProvided::WaterExists;
    return WaterProvided::NoWater;
}

// Brings the flags around one changed cell up to date: shadow, then water, then links. Shadow and
// water may be set or cleared, but links are only added; taking them away is the work of
// RecomputeFeaturesCompletely. The callback argument governs the flood alone, as shadow and water
// changes raise their events either way.
void Map::RecomputeFeatures(int row, int col, bool callback) {
    if (!InRange(row, col)) {
        engine::Log::Info("Out of bounds: " + std::to_string(row) + ", " + std::to_string(col));
        return;
    }
    // Rock throws its shadow on the next column, so this cell decides the flag of its right
    // neighbour. Its own shadow depends on the cell to its left and is not touched.
    if (InRange(row, col + 1) &&
        SetFlag(row, col + 1, Feature::Shadow, GetSurface(row, col) == Surface::Rock)) {
        actionFeatureUpdate.Raise(row, col + 1, Feature::Shadow);
    }
    // IsWatered looks one cell in each direction, so a change here can alter the answer for all
    // nine cells of the block.
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = col - 1; c <= col + 1; ++c) {
            if (!InRange(r, c)) continue;
            if (SetFlag(r, c, Feature::Water, IsWatered(r, c)))
                actionFeatureUpdate.Raise(r, c, Feature::Water);
        }
    }
    const Building building = GetBuilding(row, col);
    if (building == Building::Empty) return;
    if (building == Building::Starship) {
        PropagateConnections(row, col, kTunnels, callback);
        return;
    }
    const Game::Communications connections = Game::GetInfo(building).connections;
    auto anyNeighbourHas = [&](Feature feature) {
        for (const auto& d : kOrthogonal) {
            if (GetFeature(row + d[0], col + d[1], feature)) return true;
        }
        return false;
    };
    // The stronger link is tried first. A tunnel building beside cables only falls through to the
    // last line and is flooded at cable level. Neighbours off the map read as unflagged, so the
    // edges need no range test.
    if (connections == Game::Communications::Tunnels && anyNeighbourHas(Feature::Tunnel)) {
        PropagateConnections(row, col, kTunnels, callback);
        return;
    }
    if (connections == Game::Communications::None) return;
    if (anyNeighbourHas(Feature::Communication)) PropagateConnections(row, col, kCables, callback);
}

// The bulk form works from the surfaces alone and raises no feature events. Shadows are only
// added, never cleared; water flags are cleared only on request.
void Map::RecomputeFeatures(bool checkToDewater) {
    for (int row = 0; row < _rows; ++row) {
        for (int col = 0; col < _cols; ++col) {
            const Surface surface = GetSurface(row, col);
            if (surface == Surface::Rock && InRange(row, col + 1))
                SetFlag(row, col + 1, Feature::Shadow, true);
            if (surface == Surface::Water) {
                for (int r = row - 1; r <= row + 1; ++r) {
                    for (int c = col - 1; c <= col + 1; ++c) {
                        if ((r != row || c != col) && InRange(r, c) && GetSurface(r, c) == Surface::Land) {
                            SetFlag(r, c, Feature::Water, true);
                        }
                    }
                }
            }
            // The surfaces are examined afresh instead of relying on what this scan has flagged so
            // far, so cells visited later cannot change the outcome. Cells off the map read as
            // Empty and never count as water.
            if (checkToDewater && GetFeature(row, col, Feature::Water) && surface != Surface::Water) {
                bool touchesWater = false;
                for (int r = row - 1; r <= row + 1 && !touchesWater; ++r) {
                    for (int c = col - 1; c <= col + 1; ++c) {
                        if ((r != row || c != col) && GetSurface(r, c) == Surface::Water) {
                            touchesWater = true;
                            break;
                        }
                    }
                }
                if (!touchesWater) SetFlag(row, col, Feature::Water, false);
            }
        }
    }
    for (int row = 0; row < _rows; ++row) {
        for (int col = 0; col < _cols; ++col) {
            if (GetBuilding(row, col) == Building::Starship) {
                // Without callback, the flood itself enables the disabled buildings it newly
                // links.
                PropagateConnections(row, col, kTunnels, false);
                break;
            }
        }
    }
}

// Stores the counts without raising events. Empty cells are skipped and keep the count they had,
// unlike in the local form below.
void Map::RecomputeNeighbours() {
    for (int row = 0; row < _rows; ++row) {
        for (int col = 0; col < _cols; ++col) {
            if (GetBuilding(row, col) == Building::Empty) continue;
            const int n = Neighbours(row, col);
            if (n == _neighbours[Index(row, col)]) continue;
            _neighbours[Index(row, col)] = n;
            MarkChanged(Index(row, col));
        }
    }
}

// A building change affects the counts of its own cell and its neighbours. Each new count is
// stored and journalled before its event, so handlers read the current value; the completion event
// follows once, even if no count changed.
void Map::RecomputeNeighbours(int row, int col) {
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = col - 1; c <= col + 1; ++c) {
            if (!InRange(r, c)) continue;
            const int n = Neighbours(r, c);
            const int old = _neighbours[Index(r, c)];
            if (n == old) continue;
            _neighbours[Index(r, c)] = n;
            MarkChanged(Index(r, c));
            actionNeighboursUpdate.Raise(r, c, old, n);
        }
    }
    actionNeighboursUpdateComplete.Raise();
}

void Map::RecomputeSurfaceWithWaterFeature(int row, int col) {
    // The land cells are collected first because UpdateSurface may run handlers that write the map
    // while the block is being walked.
    std::vector<Coord> land;
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = col - 1; c <= col + 1; ++c) {
            if (InRange(r, c) && GetSurface(r, c) == Surface::Land) land.emplace_back(r, c);
        }
    }
    for (const Coord& cell : land) {
        SetFlag(cell.row, cell.col, Feature::Water, IsWatered(cell.row, cell.col));
        // The surface is read again at this point, so a change made by an earlier handler is not
        // overwritten with Land.
        UpdateSurface(cell.row, cell.col, GetSurface(cell), true);
    }
}
