// Runs the game binary on a Moon and a Mars mission played on the map by input scripts that name what
// they press: a terraforming shape, buildings placed, one undone and one demolished, checked from the
// dumped record.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AppRunSupport.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The saved values of the grids (Map.Surface and Map.Building).
constexpr int kLand = 0;
constexpr int kWater = 4;
constexpr int kHouse = 1;
constexpr int kCable = 6;
constexpr int kNone = 8;

struct Cell {
    int row;
    int col;
    int value;
};

struct MapRun {
    const char* mission;
    const char* script;
    std::vector<Cell> surfaces;
    std::vector<Cell> buildings;
    int minerals;
    int constructionsLeft;
};

class MapScriptRun : public ::testing::TestWithParam<MapRun> {};

TEST_P(MapScriptRun, BuildsUndoesDemolishesAndTerraformsAsTheScriptSays) {
    const MapRun& run = GetParam();
    TempFolder temp;
    const fs::path dump = temp / "state.json";
    const fs::path script = fs::path(COLONY_FIXTURES_DIR) / "scripts" / run.script;
    const ColonyRun outcome =
        ColonyRun::Start(temp, {"--headless", "--mission", run.mission, "--input-script", script.string(),
                                "--dump-state", dump.string(), "--size", "480x270"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errorOutput;
    const auto record = engine::Json::Parse(engine::Files::ReadFile(dump).value_or(""));
    ASSERT_TRUE(record.has_value()) << outcome.errorOutput;
    EXPECT_EQ((*record)["mission"], run.mission);
    EXPECT_EQ((*record)["turn"], 0) << "all on the first day";
    EXPECT_EQ((*record)["terraformingApplied"], true);
    const int cols = (*record)["height"].get<int>();
    for (const Cell& cell : run.surfaces)
        EXPECT_EQ((*record)["surface"][cell.row * cols + cell.col], cell.value)
            << cell.row << ", " << cell.col;
    for (const Cell& cell : run.buildings)
        EXPECT_EQ((*record)["building"][cell.row * cols + cell.col], cell.value)
            << cell.row << ", " << cell.col;
    EXPECT_EQ((*record)["resources"][0], run.minerals) << "the undone building was paid back";
    EXPECT_EQ((*record)["turnConstructionsCount"], run.constructionsLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Missions, MapScriptRun,
    ::testing::Values(
        // Water on the four checklist cells; the first house stands, the second was undone, the
        // starship at (4, 2) is gone; 80 minerals less one house.
        MapRun{"moon-06",
               "moon-06-map.txt",
               {{4, 4, kWater}, {4, 5, kWater}, {5, 4, kWater}, {5, 5, kWater}, {6, 3, kLand}},
               {{6, 2, kHouse}, {6, 3, kNone}, {4, 2, kNone}},
               72,
               4},
        // The day's shape (the offers are drawn: every one cleans or waters, and turns wasteland to
        // land) over the wasteland of the near edge, centred on (1, 6); the relay mast stands, the house
        // was undone, the starship at (6, 5) is gone; 180 minerals less the mast.
        MapRun{"mars-01",
               "mars-01-map.txt",
               {{1, 6, kLand}},
               {{6, 6, kCable}, {5, 5, kNone}, {6, 5, kNone}},
               178,
               4}),
    [](const auto& info) {
        std::string name = info.param.mission;
        for (char& c : name) c = c == '-' ? '_' : c;
        return name;
    });

}  // namespace
