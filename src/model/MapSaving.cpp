// Map: filling the grids from a game in progress and writing them back.
#include "engine/core/Log.h"
#include "model/Map.h"
#include "model/SessionState.h"

// Generate takes the map's size from the record's surface grid and copies cells into flat arrays
// addressed through Index. Save builds three grids of that size from the arrays and moves them
// into the record, leaving its other members alone. Without a surface grid the map becomes 0x0 and
// both copy loops do nothing.
void Map::Generate(const SessionState& record) {
    const int rows = record.surfaceState ? record.surfaceState->rows : 0;
    const int cols = record.surfaceState ? record.surfaceState->cols : 0;
    SetSize(rows, cols);
    // Guards each At call below against an absent or differently sized grid. With a 6x6 surface
    // and a 5x6 building grid, every building becomes Empty, while a matching enabled grid is
    // still copied.
    const auto sameSize = [&](const auto& grid) { return grid && grid->rows == rows && grid->cols == cols; };
    const bool buildings = sameSize(record.buildingState);
    const bool enabled = sameSize(record.enabledState);
    if ((rows > 0 && cols > 0) && (!buildings || !enabled)) {
        engine::Log::Error("Map.Generate: building or enabled grid missing or not " + std::to_string(rows) +
                           "x" + std::to_string(cols) + "; those cells stay empty");
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const std::size_t i = Index(r, c);
            _surface[i] = record.surfaceState->At(r, c);
            _buildings[i] = buildings ? record.buildingState->At(r, c) : Building::Empty;
            _enabled[i] = enabled ? record.enabledState->At(r, c) : Enabled::Enabled;
        }
    }
    // Every cell may differ now, so the whole map is flagged and both versions move on.
    _allChanged = true;
    ++_layoutVersion;
    ++_linkVersion;
    RecomputeFeatures(false);
    RecomputeNeighbours();
}

void Map::Save(SessionState& record) const {
    Grid<Surface> surface(_rows, _cols, Surface::Empty);
    Grid<Building> building(_rows, _cols, Building::Empty);
    Grid<Enabled> enabled(_rows, _cols, Enabled::Enabled);
    for (int r = 0; r < _rows; ++r) {
        for (int c = 0; c < _cols; ++c) {
            const std::size_t i = Index(r, c);
            surface.At(r, c) = _surface[i];
            building.At(r, c) = _buildings[i];
            enabled.At(r, c) = _enabled[i];
        }
    }
    record.surfaceState = std::move(surface);
    record.buildingState = std::move(building);
    record.enabledState = std::move(enabled);
}
