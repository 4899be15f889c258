/*
 * Builds a starting map in two stages: Perlin noise gives each cell rock, wasteland or land, then
 * minerals and water are scattered over what is not rock. The noise offsets, the mineral cells and
 * the water cells are drawn from the shared random source in that order, and the order must stay
 * fixed for a seed to give the same map. Buildings start Empty and every cell Enabled.
 */
#include "model/MapGenerator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/random/PerlinNoise.h"
#include "model/Rand.h"

// Rock is tested first, so it wins where the two ranges overlap.
Map::Surface MapGenerator::SurfaceForNoise(const LevelConfig& config, float noise) {
    if (config.RockRange.min <= noise && noise < config.RockRange.max) return Map::Surface::Rock;
    if (config.WastelandRange.min <= noise && noise < config.WastelandRange.max)
        return Map::Surface::Wasteland;
    return Map::Surface::Land;
}

int MapGenerator::CellShare(int rows, int cols, float frequency) {
    const float cells = static_cast<float>(rows * cols);
    const float share = cells * frequency;
    if (!std::isfinite(share) || share <= 0.0f) return 0;
    // For example, 10 x 10 cells at 0.125 make 12.5, which becomes 12.
    return static_cast<int>(std::nearbyint(share));  // the default rounding mode: ties to even
}

namespace {
// The count is a number of attempts, not of cells changed: a draw that hits rock, minerals or
// water is spent without effect. Since minerals are scattered first, water never replaces them.
void Scatter(int count, Map::Surface into, const char* rowTag, const char* colTag,
             Grid<Map::Surface>& surface) {
    for (int i = 0; i < count; ++i) {
        const std::int32_t r = Rand::Range(0, surface.rows, rowTag);
        const std::int32_t c = Rand::Range(0, surface.cols, colTag);
        Map::Surface& cell = surface.At(r, c);
        if (cell == Map::Surface::Land || cell == Map::Surface::Wasteland) cell = into;
    }
}
}  // namespace

bool MapGenerator::GenerateLevel(const LevelConfig& config, Grid<Map::Surface>& surface,
                                 Grid<Map::Building>& building, Grid<Map::Enabled>& enabled) {
    if (config.Rows < 2 || config.Cols < 2) {
        engine::Log::Error("MapGenerator: a map needs at least 2 rows and 2 columns, got " +
                           std::to_string(config.Rows) + " x " + std::to_string(config.Cols));
        surface = {};
        building = {};
        enabled = {};
        return false;
    }
    surface = Grid<Map::Surface>(config.Rows, config.Cols, Map::Surface::Land);
    building = Grid<Map::Building>(config.Rows, config.Cols, Map::Building::Empty);
    enabled = Grid<Map::Enabled>(config.Rows, config.Cols, Map::Enabled::Enabled);

    const float x0 = Rand::Range(0.0f, 1.0f, "level gen x");
    const float y0 = Rand::Range(0.0f, 1.0f, "level gen y");
    const float colSpan = static_cast<float>(config.Cols - 1);
    const float rowSpan = static_cast<float>(config.Rows - 1);
    for (int r = 0; r < config.Rows; ++r) {
        for (int c = 0; c < config.Cols; ++c) {
            // The last column lands exactly one NoiseScale from the first: with 5 columns, column
            // 4 gives 4 / 4 = 1. A single row or column would divide by zero here, hence the size
            // check above.
            const float x = x0 * 1000.0f + (static_cast<float>(c) / colSpan) * config.NoiseScale;
            const float y = y0 * 1000.0f + (static_cast<float>(r) / rowSpan) * config.NoiseScale;
            surface.At(r, c) = SurfaceForNoise(config, engine::PerlinNoise::Noise(x, y));
        }
    }
    Scatter(CellShare(config.Rows, config.Cols, config.MineralsFrequency), Map::Surface::Minerals,
            "level gen miner ry", "level gen miner rx", surface);
    Scatter(CellShare(config.Rows, config.Cols, config.WatersFrequency), Map::Surface::Water,
            "level gen water ry", "level gen water rx", surface);
    return true;
}
