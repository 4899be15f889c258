#pragma once

#include "model/Grid.h"
#include "model/LevelConfig.h"
#include "model/Map.h"

// Makes the starting grids of a sandbox or survivor map from noise and the shared random source. The
// result of a seed is part of the save format: a restart regenerates the map from the seed.
class MapGenerator {
public:
    // Fills the three grids (Rows x Cols, row first). Expects Rand to be seeded. A size below 2 rows
    // or 2 columns is refused with a logged error: the grids come back empty and nothing is drawn.
    static bool GenerateLevel(const LevelConfig& config, Grid<Map::Surface>& surface,
                              Grid<Map::Building>& building, Grid<Map::Enabled>& enabled);
    // The surface a noise value makes: rock, wasteland or land by the two ranges (upper bounds open).
    static Map::Surface SurfaceForNoise(const LevelConfig& config, float noise);
    // rows x cols x frequency in single precision, rounded to nearest with ties to even.
    static int CellShare(int rows, int cols, float frequency);
};
