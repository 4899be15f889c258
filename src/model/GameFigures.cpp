// Game: the per-turn figures as running sums of what each cell's building adds.
#include "model/Game.h"

// Keeps per-turn production and worker capacity as running sums, so that a change in a few cells
// does not cost a walk over the whole map. FiguresOfCell works out one cell from its settings,
// state and neighbour count; RefreshCellFigures replaces the held share of the cells the map
// reports as changed, or rebuilds everything. This relies on the map also reporting cells whose
// neighbour count has changed.
Game::CellFigures Game::FiguresOfCell(int row, int col) const {
    CellFigures figures;
    const Map::Building building = map.GetBuilding(row, col);
    if (building == Map::Building::Empty || building == Map::Building::Communications ||
        building == Map::Building::Tunnel || map.GetEnabled(row, col) != Map::Enabled::Enabled) {
        return figures;
    }
    const BuildingInfo& info = GetInfo(building);
    if (info.production.empty()) return figures;
    const std::int32_t bonus = info.BonusFor(map.GetNeighbours(row, col));
    for (const Amount& production : info.production) {
        if (!HasCounters(production.resource)) continue;
        const auto index = static_cast<std::size_t>(production.resource);
        if (production.amount > 0) {
            const std::int32_t scaled = ScaleByBonus(production.amount, bonus);
            // A positive Workers entry is housing: it raises capacity, not the free workers held
            // in update.
            if (production.resource == Resource::Workers && scaled > 0) {
                figures.capacity += scaled;
            } else {
                figures.update[index] += scaled;
            }
        } else {
            figures.update[index] += production.amount;
        }
    }
    return figures;
}

void Game::RefreshCellFigures() {
    const int cols = map.GetCols();
    const auto cells = static_cast<std::size_t>(map.GetRows()) * static_cast<std::size_t>(cols);
    // TakeChangedCells stands first so that short-circuiting cannot skip it; the list must be
    // taken even when a rebuild follows.
    const bool all = map.TakeChangedCells(_changedCells) || _cellFigures.size() != cells ||
                     _figuresSettingsVersion != SettingsVersion();
    auto add = [&](const CellFigures& figures, std::int64_t sign) {
        for (std::size_t i = 0; i < figures.update.size(); ++i)
            _figureSums.update[i] += sign * figures.update[i];
        _figureSums.capacity += sign * figures.capacity;
    };
    if (all) {
        _figuresSettingsVersion = SettingsVersion();
        _cellFigures.assign(cells, CellFigures{});
        _figureSums = CellFigures{};
        for (std::size_t i = 0; i < cells; ++i) {
            _cellFigures[i] = FiguresOfCell(static_cast<int>(i) / cols, static_cast<int>(i) % cols);
            add(_cellFigures[i], 1);
        }
        return;
    }
    for (int index : _changedCells) {
        CellFigures& held = _cellFigures[static_cast<std::size_t>(index)];
        // The old share must leave the sums before held is overwritten: with a sum of 20 and a
        // cell going from 4 to 6, the sum passes through 16 to 22.
        add(held, -1);
        held = FiguresOfCell(index / cols, index % cols);
        add(held, 1);
    }
}
