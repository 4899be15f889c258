/*
 * Checks the grid of the map: its surfaces, buildings, enabled states, derived flags and neighbour
 * counts, and the events raised when they change. EventLog turns events into text lines, so a test
 * can compare their exact order as well as their content. A write updates the derived data around
 * the cell first and announces the cell itself last. Water is tested in two ways, through the
 * stored Water flag and through the IsWatered queries, which also take pumps and factories into
 * account.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTestSupport.h"

using namespace modeltest;
using F = Map::Feature;
using W = Map::WaterProvided;

namespace {
// Records every event of a map as a short line, in the order raised.
struct EventLog {
    // The callbacks capture this, so an EventLog must stay where it was constructed and must not
    // be copied or moved while it is subscribed.
    explicit EventLog(Map& map) {
        subs.push_back(map.actionSurfaceUpdate.Subscribe([this](int r, int c, S old) {
            lines.push_back("surface " + std::to_string(r) + "," + std::to_string(c) + " old " +
                            engine::EnumName(old));
        }));
        subs.push_back(map.actionBuildingUpdate.Subscribe([this](int r, int c) {
            lines.push_back("building " + std::to_string(r) + "," + std::to_string(c));
        }));
        subs.push_back(map.actionEnabledUpdate.Subscribe([this](int r, int c) {
            lines.push_back("enabled " + std::to_string(r) + "," + std::to_string(c));
        }));
        subs.push_back(map.actionFeatureUpdate.Subscribe([this](int r, int c, F f) {
            // Indexed by the value of Feature, so the order of the names has to match the order of
            // that enum.
            static const char* names[] = {"Shadow", "Water", "Communication", "Tunnel"};
            lines.push_back("feature " + std::to_string(r) + "," + std::to_string(c) + " " +
                            names[static_cast<int>(f)]);
        }));
        subs.push_back(map.actionNeighboursUpdate.Subscribe([this](int r, int c, int o, int n) {
            lines.push_back("neighbours " + std::to_string(r) + "," + std::to_string(c) + " " +
                            std::to_string(o) + "->" + std::to_string(n));
        }));
        subs.push_back(
            map.actionNeighboursUpdateComplete.Subscribe([this] { lines.push_back("neighbours done"); }));
    }
    std::vector<std::string> lines;
    // Declared after lines so that it is destroyed first: the subscriptions end before the vector
    // their callbacks write to is gone.
    std::vector<engine::Subscription> subs;
};

class MapTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterStandardBuildings(); }
    Map map;
};
}  // namespace

TEST_F(MapTest, SetSizeMakesEmptyGridsAndAnnouncesTheSize) {
    std::vector<std::pair<int, int>> sizes;
    auto sub = map.actionSizeUpdated.Subscribe([&](int r, int c) { sizes.emplace_back(r, c); });
    map.SetSize(3, 4);
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{3, 4}}));
    EXPECT_EQ(map.GetRows(), 3);
    EXPECT_EQ(map.GetCols(), 4);
    EXPECT_EQ(map.GetSurface(2, 3), S::Empty);
    EXPECT_EQ(map.GetBuilding(2, 3), B::Empty);
    // A fresh cell is Enabled even without a building, whereas a cell outside the grid reads as
    // Disabled.
    EXPECT_EQ(map.GetEnabled(2, 3), E::Enabled);
}

TEST_F(MapTest, ReadsOutsideTheGridAnswerNeutralValuesAndWritesChangeNothing) {
    DrawSurfaces(map, {"...", "..."});
    // Besides negative and distant positions, these include the first row and the first column
    // past the end of a grid of 2 rows and 3 columns.
    const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {2, 0}, {0, 3}, {100, 100}};
    for (const auto& [r, c] : outside) {
        EXPECT_EQ(map.GetSurface(r, c), S::Empty);
        EXPECT_EQ(map.GetBuilding(r, c), B::Empty);
        EXPECT_EQ(map.GetEnabled(r, c), E::Disabled);
        EXPECT_FALSE(map.GetFeature(r, c, F::Water));
        EXPECT_EQ(map.GetNeighbours(r, c), 0);
        EXPECT_EQ(map.ProvidesWater(r, c), W::NotInRange);
        // A new recorder for each position keeps index 0 below pointing at the building write of
        // this round.
        LogRecorder log;
        EventLog events(map);
        map.UpdateBuilding(r, c, B::House);
        map.UpdateSurface(r, c, S::Rock);
        map.UpdateEnabled(r, c, E::SwitchedOff);
        EXPECT_TRUE(events.lines.empty());
        EXPECT_TRUE(log.Contains("Out of bounds: " + std::to_string(r) + ", " + std::to_string(c)));
        EXPECT_EQ(log.levels.at(0), engine::LogLevel::Error);  // the building write
    }
}

TEST_F(MapTest, UnchangedWritesRaiseNothingExceptAForcedSurface) {
    DrawSurfaces(map, {"...", "..."});
    EventLog events(map);
    map.UpdateBuilding(0, 0, B::Solar);
    const auto afterFirst = events.lines.size();
    map.UpdateBuilding(0, 0, B::Solar);
    map.UpdateSurface(1, 1, S::Land);
    map.UpdateEnabled(0, 0, E::Enabled);
    EXPECT_EQ(events.lines.size(), afterFirst);
    // The forced write announces the cell although old and new surface are both Land.
    map.UpdateSurface(1, 1, S::Land, true);
    EXPECT_EQ(events.lines.back(), "surface 1,1 old Land");
}

TEST_F(MapTest, BuildingWriteAnnouncesFlagsThenCountsThenTheBuilding) {
    DrawSurfaces(map, {"....", "...."});
    map.UpdateBuilding(0, 1, B::Solar);
    EventLog events(map);
    // The write refreshes the block of cells around (0,2), row by row, and announces only counts
    // that changed. Cell (1,1) keeps its 3 and is silent. The cells in column 3 start from 0
    // because the first write at (0,1) did not reach them. For (0,3) the new count is 3: the cell
    // below and two positions outside the grid are empty, and the cell to the left now holds
    // Solar.
    map.UpdateBuilding(0, 2, B::Solar);
    // Empty cells count their empty neighbours too (a cell outside the grid counts as empty).
    EXPECT_EQ(events.lines,
              (std::vector<std::string>{"neighbours 0,1 0->1", "neighbours 0,2 3->1", "neighbours 0,3 0->3",
                                        "neighbours 1,2 4->3", "neighbours 1,3 0->4", "neighbours done",
                                        "building 0,2"}));
}

TEST_F(MapTest, ShadowFollowsRockToTheWest) {
    DrawSurfaces(map, {".r.r"});
    EXPECT_TRUE(map.GetFeature(0, 2, F::Shadow));
    EXPECT_FALSE(map.GetFeature(0, 3, F::Shadow));  // rock at the last column shades nothing
    EventLog events(map);
    map.UpdateSurface(0, 1, S::Land);
    EXPECT_FALSE(map.GetFeature(0, 2, F::Shadow));
    // The shadow flag changes before the surface is announced, so a listener to the surface event
    // already reads the new shadow.
    EXPECT_EQ(events.lines, (std::vector<std::string>{"feature 0,2 Shadow", "surface 0,1 old Rock"}));
}

TEST_F(MapTest, SurfaceWritesKeepWaterByTheLocalRule) {
    DrawSurfaces(map, {"~..", "..."});
    ASSERT_TRUE(map.GetFeature(0, 1, F::Water));
    EventLog events(map);
    map.UpdateSurface(0, 1, S::Minerals);  // cleared silently, set again (announced) because water touches it
    EXPECT_TRUE(map.GetFeature(0, 1, F::Water));
    EXPECT_EQ(events.lines, (std::vector<std::string>{"feature 0,1 Water", "surface 0,1 old Land"}));
    // A new water cell carries the flag itself and also gives it to the land beside it, here
    // (1,2).
    map.UpdateSurface(1, 1, S::Water);
    EXPECT_TRUE(map.GetFeature(1, 1, F::Water));
    EXPECT_TRUE(map.GetFeature(1, 2, F::Water));
}

TEST_F(MapTest, WaterRulesAroundPumpsAndFactories) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        B building;
        int br, bc;
        int qr, qc;
        bool watered;
        W advanced;
    };
    // The factory at (2,2) lies in the 3x3 block around (1,1) and dries it, while the one at (2,3)
    // is two rows and two columns from (0,1) and has no effect there. In the case with other water
    // near, the pump at (0,0) takes away its own cell as a source but (0,1) still waters (1,0).
    // The two queries then differ: IsWatered is true while IsWateredAdvanced reports
    // SuppressedByPump.
    const Case cases[] = {
        {"no building", {"~...", "....", "...."}, B::Empty, 0, 0, 1, 1, true, W::WaterExists},
        {"factory in block dries",
         {"~...", "....", "...."},
         B::Factory,
         2,
         2,
         1,
         1,
         false,
         W::SuppressedByFactory},
        {"factory two cells away diagonally",
         {"~...", "....", "...."},
         B::Factory,
         2,
         3,
         0,
         1,
         true,
         W::WaterExists},
        {"pump dries only its own cell",
         {"~...", "....", "...."},
         B::Pump,
         0,
         0,
         1,
         1,
         false,
         W::SuppressedByPump},
        {"pump with other water near",
         {"~~..", "....", "...."},
         B::Pump,
         0,
         0,
         1,
         0,
         true,
         W::SuppressedByPump},
        {"solar suppresses nothing", {"~...", "....", "...."}, B::Solar, 0, 1, 1, 1, true, W::WaterExists},
    };
    for (const auto& c : cases) {
        DrawSurfaces(map, c.rows);
        if (c.building != B::Empty) {
            map.UpdateBuilding(c.br, c.bc, c.building);
            // Suppression depends on the enabled state, as the next test shows with a switched-off
            // factory, so the state is set explicitly here.
            map.UpdateEnabled(c.br, c.bc, E::Enabled);
        }
        EXPECT_EQ(map.IsWatered(c.qr, c.qc), c.watered) << c.name;
        EXPECT_EQ(map.IsWateredAdvanced(c.qr, c.qc), c.advanced) << c.name;
    }
}

TEST_F(MapTest, SwitchedOffSuppressorGivesTheWaterBack) {
    DrawSurfaces(map, {"~..", "..."});
    map.UpdateBuilding(1, 1, B::Factory);
    EXPECT_FALSE(map.IsWatered(0, 1));
    map.UpdateEnabled(1, 1, E::SwitchedOff);
    EXPECT_TRUE(map.IsWatered(0, 1));
    // A switched-off factory no longer suppresses, but its cell is not water either, so it reports
    // NoWater.
    EXPECT_EQ(map.ProvidesWater(1, 1), W::NoWater);
}

TEST_F(MapTest, BulkRecomputationWatersLandNextToWaterAndDewaters) {
    DrawSurfaces(map, {"~.r", "...", "..."});
    EXPECT_TRUE(map.GetFeature(1, 1, F::Water));
    EXPECT_FALSE(map.GetFeature(0, 2, F::Water));  // rock is not watered by the bulk rule
    EXPECT_FALSE(map.GetFeature(2, 2, F::Water));
    // This removes the only water on the map, so after dewatering no source is left to justify the
    // flag at (1,0).
    map.UpdateSurface(0, 0, S::Rock);
    map.UpdateSurface(1, 1, S::Minerals);  // a minerals cell keeps the flag if anything set it
    map.RecomputeFeatures(true);
    EXPECT_FALSE(map.GetFeature(1, 0, F::Water));
}

// After a shape is applied the bulk rule runs with dewatering. Every write has already refreshed the
// flags around it, so what the step must get right is what it keeps: a flag on a cell that touches
// water (diagonals count), whatever that cell's surface, and the flag of a water cell itself.
TEST_F(MapTest, DewateringKeepsTheFlagOfEveryCellThatTouchesWater) {
    // The two water cells are (0,0) and (2,2). Cell (1,1) touches both by a corner, and the rock
    // at (0,1) touches the first. Cell (0,2) is two columns from one and two rows from the other,
    // so it stays dry.
    DrawSurfaces(map, {"~r..", "....", "..~.", "...."});
    const std::pair<Coord, bool> flags[] = {
        {Coord(0, 0), true},  {Coord(0, 1), true},  {Coord(1, 1), true},
        {Coord(2, 2), true},  {Coord(3, 3), true},  {Coord(1, 3), true},
        {Coord(0, 3), false}, {Coord(3, 0), false}, {Coord(0, 2), false},
    };
    // Both modes must give the same flags, since the writes have left no outdated flag for
    // dewatering to remove.
    for (bool dewater : {false, true}) {
        map.RecomputeFeatures(dewater);
        for (const auto& [cell, watered] : flags) {
            EXPECT_EQ(map.GetFeature(cell.row, cell.col, F::Water), watered)
                << cell.ToString() << " " << dewater;
        }
    }
}

TEST_F(MapTest, NeighbourQueriesAndLists) {
    DrawSurfaces(map, {"....", "....", "...."});
    map.UpdateBuilding(1, 1, B::House);
    map.UpdateBuilding(0, 1, B::House);
    map.UpdateBuilding(1, 2, B::House);
    map.UpdateBuilding(2, 2, B::Communications);
    map.UpdateBuilding(2, 0, B::Starship);
    map.UpdateBuilding(0, 3, B::Starship);
    // With this house switched off, counting enabled houses only gives 2 of the 3.
    map.UpdateEnabled(1, 2, E::SwitchedOff);
    EXPECT_EQ(map.Neighbours(1, 1), 2);
    EXPECT_EQ(map.GetNeighbours(1, 1), 2);
    EXPECT_EQ(map.GetSameNeighboursCoords(1, 1), (std::vector<Coord>{{0, 1}, {1, 2}}));
    EXPECT_TRUE(map.GetSameNeighboursCoords(-1, 0).empty());
    // The starship at (2,0) was placed earlier, but the one at (0,3) comes first in row order and
    // is the one returned.
    EXPECT_EQ(map.GetStarshipLocation(), Coord(0, 3));
    EXPECT_EQ(map.GetBuildingsCount(B::House, false), 3);
    EXPECT_EQ(map.GetBuildingsCount(B::House, true), 2);
    EXPECT_EQ(map.GetBuildingsEnabledCount(B::House), 2);
    std::vector<Map::BuildingInfo> list;
    map.GetBuildingInfos(list, true, true, {B::House, B::Communications});
    // The switched-off house at (1,2) is listed too. The Communications building at (2,2) is not,
    // although its kind was asked for.
    EXPECT_EQ(list, (std::vector<Map::BuildingInfo>{{B::House, 0, 1}, {B::House, 1, 1}, {B::House, 1, 2}}));
    list.clear();
    map.GetEnabledBuildingInfos(list, false, false);
    // Six buildings stand on the map and one is switched off, which leaves two houses, the
    // Communications building and both starships.
    EXPECT_EQ(list.size(), 5u);
    map.UpdateBuilding(0, 3, B::Empty);
    map.UpdateBuilding(2, 0, B::Empty);
    // Without a starship the location is (-1,-1), a position outside the grid, so callers can tell
    // it from a real cell.
    EXPECT_EQ(map.GetStarshipLocation(), Coord(-1, -1));
}
