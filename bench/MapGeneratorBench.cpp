// Times the generation of the three sandbox map presets.
#include <benchmark/benchmark.h>

#include "model/MapGenerator.h"
#include "model/Rand.h"

namespace {
void GenerateMap(benchmark::State& state) {
    LevelConfig config;
    config.Rows = static_cast<int>(state.range(0));
    config.Cols = static_cast<int>(state.range(0));
    Grid<Map::Surface> surface;
    Grid<Map::Building> building;
    Grid<Map::Enabled> enabled;
    std::int32_t seed = 1;
    for (auto _ : state) {
        Rand::SetSeed(seed++, "bench");
        benchmark::DoNotOptimize(MapGenerator::GenerateLevel(config, surface, building, enabled));
        benchmark::DoNotOptimize(surface.cells.data());
    }
    state.SetItemsProcessed(state.iterations() * config.Rows * config.Cols);
}
}  // namespace

// Small 12x12, Medium 16x16, Big 20x20.
BENCHMARK(GenerateMap)->ArgName("size")->Arg(12)->Arg(16)->Arg(20);
