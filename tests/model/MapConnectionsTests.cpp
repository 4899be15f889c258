/*
 * Checks how cable and tunnel links spread from a starship and how they decide whether a building
 * works. Writing a starship floods the Communication and Tunnel flags through adjoining buildings,
 * and a full recomputation repeats the flood and updates the enabled states.
 * IsLocationConnectedToMainBase answers by a search of its own, so with two starships it can
 * disagree with the flags. The flood order tests place the starship last, so that a single write
 * causes the whole flood they record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTestSupport.h"

using namespace modeltest;
using F = Map::Feature;

namespace {
constexpr int kCables = 1;
constexpr int kTunnels = 2;

class ConnectionsTest : public GameFixture {
protected:
    Map& map() { return game.GetMap(); }
    void Put(int r, int c, B b) { map().UpdateBuilding(r, c, b); }
    bool Linked(int r, int c, int level) { return map().IsLocationConnectedToMainBase(Coord(r, c), level); }
};
}  // namespace

TEST_F(ConnectionsTest, CableChainLinksAndLosingItIsAnnounced) {
    // Only the connection kind is changed in a copy of the registered settings. The copy must be
    // registered before the starship is put on the map, because that write already floods.
    auto starship = Game::GetInfo(B::Starship);
    starship.connections = C::Cables;
    Game::SetBuildingInfo(B::Starship, starship);
    Draw({".....", ".....", ".....", "....."});
    Put(2, 2, B::Starship);
    Put(2, 3, B::Communications);
    Put(2, 4, B::House);
    map().RecomputeFeaturesCompletely();
    for (int c = 2; c <= 4; ++c) EXPECT_TRUE(map().GetFeature(2, c, F::Communication)) << c;
    EXPECT_FALSE(map().GetFeature(2, 2, F::Tunnel));  // a cable starship floods at cable level
    EXPECT_EQ(map().GetEnabled(2, 4), E::Enabled);

    std::vector<Coord> enabledEvents;
    auto sub = map().actionEnabledUpdate.Subscribe([&](int r, int c) { enabledEvents.emplace_back(r, c); });
    // This removes the only link between the starship and the house at column 4. The subscription
    // was made after the first recomputation, so the event found below belongs to the loss of the
    // link.
    Put(2, 3, B::Empty);
    map().RecomputeFeaturesCompletely();
    EXPECT_EQ(map().GetEnabled(2, 4), E::Disabled);
    EXPECT_NE(std::find(enabledEvents.begin(), enabledEvents.end(), Coord(2, 4)), enabledEvents.end());
}

TEST_F(ConnectionsTest, TunnelLinkedCellCarriesBothFlagsAndACableBuildingOnItIsLinked) {
    Draw({"....", "...."});
    Put(0, 0, B::Starship);
    Put(0, 1, B::Tunnel);
    map().RecomputeFeaturesCompletely();
    EXPECT_TRUE(map().GetFeature(0, 1, F::Tunnel));
    EXPECT_TRUE(map().GetFeature(0, 1, F::Communication));
    Put(0, 1, B::House);  // the stale tunnel flag stays until the next full recomputation
    // Disabled by hand first, so that the Enabled result can only come from
    // BuildingCheckCommunications.
    map().UpdateEnabled(0, 1, E::Disabled);
    game.BuildingCheckCommunications(0, 1);
    EXPECT_EQ(map().GetEnabled(0, 1), E::Enabled);
}

TEST_F(ConnectionsTest, TunnelKindNextToCablesOnlyIsDisabled) {
    // Registers a building kind that needs tunnels. The Communications cell between it and the
    // starship passes on cable level only, so its cell gets the Communication flag and the
    // building is still disabled.
    auto mine = Settings(C::Tunnels, {S::Land}, {}, {{R::Mineral, 2}});
    Game::SetBuildingInfo(B::MarsStarship, mine);
    Draw({"....", "...."});
    Put(0, 0, B::Starship);
    Put(0, 1, B::Communications);
    Put(0, 2, B::MarsStarship);
    map().RecomputeFeaturesCompletely();
    EXPECT_TRUE(map().GetFeature(0, 2, F::Communication));
    EXPECT_FALSE(map().GetFeature(0, 2, F::Tunnel));
    EXPECT_EQ(map().GetEnabled(0, 2), E::Disabled);
    EXPECT_FALSE(Linked(0, 2, kTunnels));
}

TEST_F(ConnectionsTest, SwitchedOffBuildingsKeepTheirStateOnlyWhileLinked) {
    Draw({".....", "....."});
    Put(0, 0, B::Starship);
    Put(0, 1, B::House);
    Put(1, 4, B::House);  // never linked
    map().UpdateEnabled(0, 1, E::SwitchedOff);
    map().UpdateEnabled(1, 4, E::SwitchedOff);
    std::vector<Map::BuildingInfo> rechecks;
    auto sub = map().actionBuildingStatusRecheck.Subscribe([&](B b, int r, int c) {
        rechecks.push_back({b, r, c});
    });
    map().RecomputeFeaturesCompletely();
    // The linked house keeps SwitchedOff and the unlinked one falls back to Disabled. Both are
    // announced for a recheck, in row order, whether or not their state changed.
    EXPECT_EQ(map().GetEnabled(0, 1), E::SwitchedOff);
    EXPECT_EQ(map().GetEnabled(1, 4), E::Disabled);
    EXPECT_EQ(rechecks, (std::vector<Map::BuildingInfo>{{B::House, 0, 1}, {B::House, 1, 4}}));
}

TEST_F(ConnectionsTest, WithoutAStarshipNothingIsLinkedOrLeftWorking) {
    Draw({"....", "...."});
    Put(0, 0, B::Communications);
    Put(0, 1, B::House);
    Put(1, 0, B::Solar);
    map().RecomputeFeaturesCompletely();
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_FALSE(map().GetFeature(r, c, F::Communication)) << r << "," << c;
            // Level 0 is included because, with no starship to reach, not even the lowest level
            // may count as linked.
            for (int level : {0, kCables, kTunnels}) EXPECT_FALSE(Linked(r, c, level));
        }
    }
    EXPECT_EQ(map().GetEnabled(0, 1), E::Disabled);
    EXPECT_EQ(map().GetEnabled(1, 0), E::Disabled);
}

TEST_F(ConnectionsTest, TwoStarshipsFloodFromTheLastAndSearchFromTheFirst) {
    Draw({".....", ".....", "....."});
    Put(0, 0, B::Starship);
    Put(2, 2, B::Starship);
    Put(2, 3, B::House);
    map().RecomputeFeaturesCompletely();
    // Only the starship at (2,2) is a source in the full recomputation, so the other one has no
    // Tunnel flag even on its own cell.
    EXPECT_FALSE(map().GetFeature(0, 0, F::Tunnel));
    EXPECT_TRUE(map().GetFeature(2, 2, F::Tunnel));
    EXPECT_EQ(map().GetEnabled(2, 3), E::Enabled);  // enabled by its flag during the flood
    EXPECT_FALSE(Linked(2, 3, kCables));            // but the search runs from the first starship
    map().RecomputeFeatures(false);                 // the bulk flood starts at the first of each row
    EXPECT_TRUE(map().GetFeature(0, 0, F::Tunnel));
}

TEST_F(ConnectionsTest, StarshipCellIsConnectedAtEveryLevel) {
    Draw({"..."});
    Put(0, 1, B::Starship);
    for (int level : {0, kCables, kTunnels}) EXPECT_TRUE(Linked(0, 1, level)) << level;
    // Level 0 does not make the search pass through everything: the empty cell right beside the
    // starship stays unlinked.
    EXPECT_FALSE(Linked(0, 0, 0));
}

TEST_F(ConnectionsTest, ConnectedCountsAndUnlinkedList) {
    Draw({"......", "......"});
    Put(0, 0, B::Starship);
    Put(0, 1, B::House);
    Put(0, 2, B::House);
    Put(1, 5, B::House);
    Put(1, 4, B::Communications);
    map().RecomputeFeaturesCompletely();
    // Passing true counts this switched-off house and gives 2, passing false leaves it out and
    // gives 1. The house at (1,5) is in neither count, because the cable beside it at (1,4) does
    // not lead to the starship.
    map().UpdateEnabled(0, 2, E::SwitchedOff);
    EXPECT_EQ(map().GetBuildingsConnectedCount(B::House, true), 2);
    EXPECT_EQ(map().GetBuildingsConnectedCount(B::House, false), 1);
    // The unlinked Communications cell at (1,4) is not listed, only the house that depends on it.
    EXPECT_EQ(map().GetNotConnectedBuildingsList(), (std::vector<Map::BuildingInfo>{{B::House, 1, 5}}));
}

namespace {
struct FloodCase {
    const char* name;
    std::vector<std::string> layout;  // S starship, c communications, t tunnel, h house, . nothing
    // Each entry is row,col followed by C or T, in the order announced. A cell that receives both
    // flags appears twice, as in 1,1C and then 1,1T.
    std::vector<std::string> expected;
};

class FloodOrder : public ::testing::TestWithParam<FloodCase> {
protected:
    void SetUp() override { RegisterStandardBuildings(); }
};
}  // namespace

// The announcements of one flood, on a bare map, follow the depth-first visiting order
// (row+1, row-1, col+1, col-1) of a recursive flood.
TEST_P(FloodOrder, AnnouncesInDepthFirstOrder) {
    const FloodCase& c = GetParam();
    Map map;
    // The width comes from the first row, so a layout needs at least one row and rows of equal
    // length.
    map.SetSize(static_cast<int>(c.layout.size()), static_cast<int>(c.layout[0].size()));
    Coord start;
    for (int r = 0; r < map.GetRows(); ++r) {
        for (int col = 0; col < map.GetCols(); ++col) {
            const char ch = c.layout[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)];
            const B b = ch == 'S'   ? B::Starship
                        : ch == 'c' ? B::Communications
                        : ch == 't' ? B::Tunnel
                        : ch == 'h' ? B::House
                                    : B::Empty;
            if (ch == 'S') start = Coord(r, col);
            if (b != B::Empty) map.UpdateBuilding(r, col, b);
        }
    }
    // Clear what the writes flooded so that the flood under test starts from scratch.
    map.SetSize(map.GetRows(), map.GetCols());
    for (int r = 0; r < map.GetRows(); ++r) {
        for (int col = 0; col < map.GetCols(); ++col) {
            const char ch = c.layout[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)];
            if (ch == '.') continue;
            // Writes before the starship stands flood nothing.
            const B b = ch == 'S'   ? B::Empty
                        : ch == 'c' ? B::Communications
                        : ch == 't' ? B::Tunnel
                                    : B::House;
            if (b != B::Empty) map.UpdateBuilding(r, col, b);
        }
    }
    std::vector<std::string> got;
    auto sub = map.actionFeatureUpdate.Subscribe([&](int r, int col, F f) {
        if (f == F::Communication || f == F::Tunnel) {
            got.push_back(std::to_string(r) + "," + std::to_string(col) + (f == F::Tunnel ? "T" : "C"));
        }
    });
    // This one write sets off the whole flood, so the subscription has to exist before it.
    map.UpdateBuilding(start.row, start.col, B::Starship);
    EXPECT_EQ(got, c.expected) << c.name;
}

// In the first case the flood goes from 1,1 down to 2,1. There row+1 is outside and row-1 is
// already flagged, so it turns right to 2,2, climbs to 0,2, runs left along the top row and ends
// at 2,0. In the third case the tunnel at 0,2 is reached through a cable cell, so it and the
// tunnel below it get C without T.
INSTANTIATE_TEST_SUITE_P(
    Map, FloodOrder,
    ::testing::Values(FloodCase{"block of cables around the starship",
                                {"ccc", "cSc", "ccc"},
                                {"1,1C", "1,1T", "2,1C", "2,2C", "1,2C", "0,2C", "0,1C", "0,0C", "1,0C",
                                 "2,0C"}},
                      FloodCase{"tunnels carry both flags, a house ends the tunnel level",
                                {"Stth", "...c"},
                                {"0,0C", "0,0T", "0,1C", "0,1T", "0,2C", "0,2T", "0,3C", "1,3C"}},
                      FloodCase{"a cable level does not enter a tunnel cell that holds tunnel level already",
                                {"Sct", "..t"},
                                {"0,0C", "0,0T", "0,1C", "0,2C", "1,2C"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(MapFlood, LongChainsNeedNoDeepRecursion) {
    RegisterStandardBuildings();
    Map map;
    constexpr int kSide = 300;
    map.SetSize(kSide, kSide);
    // A serpentine of cables through the whole map: one path of about 45,000 cells.
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            // Even rows are all cable, and an odd row has one opening: column 299 in row 1, column
            // 0 in row 3, and so on in turn. That makes 150 * 300 + 150 = 45,150 cells.
            const bool wall = r % 2 == 1 && !((r / 2) % 2 == 0 ? c == kSide - 1 : c == 0);
            if (!wall) map.UpdateBuilding(r, c, B::Communications);
        }
    }
    map.UpdateBuilding(0, 0, B::Starship);
    // Row 298 is the last full row and is entered at column 299, so a flag at its column 0 shows
    // that the flood followed the path through all the rows above.
    for (int c = 0; c < kSide; ++c) EXPECT_TRUE(map.GetFeature(kSide - 2, c, F::Communication)) << c;
    EXPECT_TRUE(map.IsLocationConnectedToMainBase(Coord(kSide - 2, kSide / 2), kCables));
}
