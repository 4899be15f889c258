/*
 * Stores a grid's surfaces, buildings, enabled states, features and neighbour data in flat arrays
 * that share one cell index. SetSize lays them all out together. An update stores the new value,
 * refreshes what is derived from it and raises its event last, so listeners find the cell
 * finished. Reads outside the grid get a neutral answer, while updates there are logged and
 * dropped. TakeChangedCells hands over the collected changes and starts a new collection.
 */
#include "model/Map.h"

#include "engine/core/Log.h"

namespace {
std::string OutOfBounds(int row, int col) {
    return "Out of bounds: " + std::to_string(row) + ", " + std::to_string(col);
}

// Each feature has one bit of a byte, so feature numbers must stay within 0 to 7; number 3 gives
// the value 8.
constexpr std::uint8_t Bit(Map::Feature feature) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(feature));
}
}  // namespace

void Map::SetSize(int rows, int cols) {
    if (rows < 0 || cols < 0) {
        engine::Log::Error("Map.SetSize: negative size " + std::to_string(rows) + " x " +
                           std::to_string(cols));
        rows = 0;
        cols = 0;
    }
    _rows = rows;
    _cols = cols;
    const auto cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    _surface.assign(cells, Surface::Empty);
    _buildings.assign(cells, Building::Empty);
    _enabled.assign(cells, Enabled::Enabled);
    _neighbours.assign(cells, 0);
    _features.assign(cells, 0);
    _changedCells.clear();
    _changedMark.assign(cells, 0);
    // After a resize the old cell indices mean nothing, so one flag for the whole grid replaces
    // the list of cells.
    _allChanged = true;
    ++_layoutVersion;
    ++_linkVersion;
    actionSizeUpdated.Raise(rows, cols);
}

Map::Surface Map::GetSurface(int row, int col) const {
    return InRange(row, col) ? _surface[Index(row, col)] : Surface::Empty;
}

Map::Building Map::GetBuilding(int row, int col) const {
    return InRange(row, col) ? _buildings[Index(row, col)] : Building::Empty;
}

Map::Enabled Map::GetEnabled(int row, int col) const {
    // Outside the grid nothing works: answering Disabled keeps every caller's tests false.
    return InRange(row, col) ? _enabled[Index(row, col)] : Enabled::Disabled;
}

bool Map::GetFeature(int row, int col, Feature feature) const {
    if (!InRange(row, col) || feature == Feature::Empty) return false;
    return (_features[Index(row, col)] & Bit(feature)) != 0;
}

int Map::GetNeighbours(int row, int col) const {
    return InRange(row, col) ? _neighbours[Index(row, col)] : 0;
}

// Does no range check, so the caller must have made one. Returns whether the flag changed; setting
// the value it already has leaves the link data untouched.
bool Map::SetFlag(int row, int col, Feature feature, bool value) {
    std::uint8_t& bits = _features[Index(row, col)];
    const bool had = (bits & Bit(feature)) != 0;
    if (had == value) return false;
    if (value) {
        bits = static_cast<std::uint8_t>(bits | Bit(feature));
    } else {
        bits = static_cast<std::uint8_t>(bits & ~Bit(feature));
    }
    if (feature == Feature::Communication || feature == Feature::Tunnel) {
        if (value) {
            // A new link can only add reachable cells, so the known reach is extended from here
            // instead of being searched again.
            ExtendReach(row, col);
        } else {
            ++_linkVersion;  // a removed link may cut cells off: search again when next asked
        }
    }
    return true;
}

void Map::UpdateSurface(int row, int col, Surface updated, bool force) {
    if (!InRange(row, col)) {
        engine::Log::Info(OutOfBounds(row, col));
        return;
    }
    const Surface old = _surface[Index(row, col)];
    // With force the steps below run even for an unchanged surface, and listeners then get an old
    // value equal to the new one.
    if (old == updated && !force) return;
    _surface[Index(row, col)] = updated;
    // The Water feature may stay only on Land or Water, and is cleared before the cell's features
    // are worked out again.
    if (updated != Surface::Land && updated != Surface::Water) SetFlag(row, col, Feature::Water, false);
    RecomputeFeatures(row, col, false);
    actionSurfaceUpdate.Raise(row, col, old);
}

void Map::UpdateBuilding(int row, int col, Building updated) {
    if (!InRange(row, col)) {
        engine::Log::Error(OutOfBounds(row, col));
        return;
    }
    // Placing the same building again changes no version and raises no event.
    if (_buildings[Index(row, col)] == updated) return;
    _buildings[Index(row, col)] = updated;
    MarkChanged(Index(row, col));
    ++_layoutVersion;
    RecomputeFeatures(row, col, true);
    RecomputeNeighbours(row, col);
    actionBuildingUpdate.Raise(row, col);
}

void Map::UpdateEnabled(int row, int col, Enabled enabled) {
    if (!InRange(row, col)) {
        engine::Log::Info(OutOfBounds(row, col));
        return;
    }
    if (_enabled[Index(row, col)] == enabled) return;
    _enabled[Index(row, col)] = enabled;
    MarkChanged(Index(row, col));
    RecomputeFeatures(row, col, false);
    actionEnabledUpdate.Raise(row, col);
}

// True means the whole grid counts as changed, and cells is then left empty. Otherwise cells
// receives the indices changed since the last call. Each call uses up the record, so a second
// reader would miss changes.
bool Map::TakeChangedCells(std::vector<int>& cells) {
    cells.clear();
    // The marks are reset through the list, so this must happen before the list is emptied below.
    for (int index : _changedCells) _changedMark[static_cast<std::size_t>(index)] = 0;
    const bool all = _allChanged;
    _allChanged = false;
    if (all) {
        _changedCells.clear();
    } else {
        // cells was cleared above, so the swap also leaves the collection empty and reuses the
        // caller's storage.
        cells.swap(_changedCells);
    }
    return all;
}
