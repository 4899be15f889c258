// Cost of the rules' whole-map work on densely built generated maps: the full recomputation of links,
// enabled states and figures, and one turn advance.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "model/Game.h"

namespace {
using B = Map::Building;
using S = Map::Surface;
using R = Game::Resource;
using C = Game::Communications;

// Times the rules on a square map filled with a small building set registered here, so no
// catalogue is loaded. DenseGame registers the settings, writes the grids with updates held back,
// then recomputes everything once. Both benchmarks start from such a game, built outside their
// timed loops.
Game::BuildingInfo Settings(C connections, std::vector<Game::Amount> production) {
    Game::BuildingInfo info;
    info.connections = connections;
    info.terrain = {S::Land, S::Wasteland, S::Rock, S::Minerals, S::Water};
    info.production = std::move(production);
    return info;
}

void RegisterBuildings() {
    auto starship = Settings(C::Tunnels, {{R::Energy, 4}, {R::Workers, 6}});
    starship.starbase = true;
    Game::SetBuildingInfo(B::Starship, starship);
    auto house = Settings(C::Cables, {{R::Workers, 4}});
    house.levels = {0, 1, 2, 2, 2};
    Game::SetBuildingInfo(B::House, house);
    auto solar = Settings(C::Cables, {{R::Energy, 5}});
    solar.bonuses = {100, 150, 200, 200, 200};
    Game::SetBuildingInfo(B::Solar, solar);
    auto farm = Settings(C::Cables, {{R::Food, 8}, {R::Energy, -2}, {R::Workers, -2}});
    farm.requireWaterFeature = true;
    Game::SetBuildingInfo(B::Farm, farm);
    auto factory = Settings(C::Cables, {{R::Mineral, 6}, {R::Energy, -4}, {R::Workers, -3}});
    factory.supressWaterFeature = true;
    Game::SetBuildingInfo(B::Factory, factory);
    Game::SetBuildingInfo(B::Communications, Settings(C::Cables, {}));
    Game::SetBuildingInfo(B::Tunnel, Settings(C::Tunnels, {}));
}

// Every cell built: cable rows every third row carry the links, the rows between hold a repeating
// mix of houses, solars, farms and factories; water in every seventh column keeps the farms working.
std::unique_ptr<Game> DenseGame(int side) {
    RegisterBuildings();
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    auto game = std::make_unique<Game>();
    Map& map = game->GetMap();
    // Holds the figures back while the grids are filled cell by cell; the full recompute at the
    // end covers all those writes at once.
    game->recomputeStatsMode = Game::StatsUpdateMode::DoNotUpdateCompletely;
    map.SetSize(side, side);
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) map.UpdateSurface(r, c, c % 7 == 3 ? S::Water : S::Land);
    }
    map.RecomputeFeatures(true);
    const B mix[] = {B::House, B::Solar, B::Farm, B::Solar, B::Factory, B::House};
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            // Column 0 is cable too and joins the cable rows, which otherwise lie two rows apart.
            // Row 4, column 2 is neither, so it takes mix[6 % 6], a house.
            const B building = (r % 3 == 0 || c == 0) ? B::Communications : mix[(r + c) % 6];
            map.UpdateBuilding(r, c, building);
        }
    }
    // Replaces what the loop put in the middle cell, so this has to come after it.
    map.UpdateBuilding(side / 2, side / 2, B::Starship);
    game->starshipPlaced = true;
    game->GetSystem(R::Workers).current = side * side;
    game->recomputeStatsMode = Game::StatsUpdateMode::UpdateAll;
    map.RecomputeFeaturesCompletely();
    game->RecomputeStatsCompletely();
    return game;
}

void BM_FullRecompute(benchmark::State& state) {
    const auto side = static_cast<int>(state.range(0));
    auto game = DenseGame(side);
    for (auto _ : state) {
        // The mode must be back at UpdateAll before the figures are recomputed. The layout stays
        // the same, so each iteration repeats the same work.
        game->recomputeStatsMode = Game::StatsUpdateMode::UpdateLogicOnly;
        game->GetMap().RecomputeFeaturesCompletely();
        game->recomputeStatsMode = Game::StatsUpdateMode::UpdateAll;
        game->RecomputeStatsCompletely();
        benchmark::DoNotOptimize(game->GetSystem(R::Energy).update);
    }
    state.counters["cells"] = side * side;
    // N is the number of cells, not the side: 400 for side 20 and 25600 for side 160, so a linear
    // fit means a constant cost per cell.
    state.SetComplexityN(side * side);
}

void BM_Turn(benchmark::State& state) {
    const auto side = static_cast<int>(state.range(0));
    auto game = DenseGame(side);
    for (auto _ : state) {
        // The turns run on one game without a reset, so each starts from the resources the turn
        // before it left.
        game->Turn();
        benchmark::DoNotOptimize(game->GetSystem(R::Food).current);
    }
    state.counters["cells"] = side * side;
    state.SetComplexityN(side * side);
}
}  // namespace

// The sides double, so each step has four times the cells; Complexity fits a growth curve over the
// four results.
BENCHMARK(BM_FullRecompute)->Arg(20)->Arg(40)->Arg(80)->Arg(160)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_Turn)->Arg(20)->Arg(40)->Arg(80)->Arg(160)->Unit(benchmark::kMicrosecond)->Complexity();
