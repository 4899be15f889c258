/*
 * Checks the map view: the tiles, buildings, link pieces, status icons, placement ghosts and
 * merged drawing chunks it derives from the game's map. Most tests load a small map from rows of
 * characters, change it through the model or through the view's panel actions, and then read the
 * scene objects back by cell. The info panel supplies the cell that the panel actions work on, so
 * ShowInfo or Tap comes before them. A recorder lists the tags of random draws, because their
 * number and order decide what a seed produces. Where a change destroys objects, frames are run
 * before the leftovers are counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Label.h"
#include "model/catalogue/Building.h"
#include "model/catalogue/Surface.h"
#include "ui/Fantomizer.h"
#include "ui/MapViewTestSupport.h"

namespace {

using namespace mapview_test;
using Link = MapUI::Link;
using D = MapUI::Direction;
using C = Game::Communications;
using Reasons = BuildingStatusIconsUI::Reasons;

// --- Building the view and the draws it makes -------------------------------------------------------

TEST_F(MapViewTest, GenerationDrawsTheLookThenTheTurnOfEveryCellInRowOrder) {
    // The last argument holds back building the view, so the seed and the recorder can be in place
    // before the first draw.
    Load({"..w.", "~x.r", "m..."}, {}, "moon-01", false);
    Rand::SetSeed(77, "view");
    DrawRecorder draws;
    Build();
    // Eleven cells with a look; the cell without a surface has none and draws nothing.
    std::vector<std::string> expected;
    // Each cell takes its two draws together, giving 22 tags in alternating order. Drawing all the
    // looks first and the turns after would give other tiles for the same seed.
    for (int i = 0; i < 11; ++i) expected.insert(expected.end(), {"surface pref", "surf rotation"});
    EXPECT_EQ(draws.tags, expected);

    // The same seed gives the same values: each tile holds the pair drawn for it, row by row.
    Rand::SetSeed(77, "view");
    // Replays the generator in the order the view used it. The skipped cell must take no draw here
    // either, or every later cell would be compared with the wrong pair.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            if (row == 1 && col == 1) {
                EXPECT_EQ(map->GetMapSurface(row, col), nullptr);
                continue;
            }
            const int variant = Rand::Range(0, 100, "surface pref");
            const int turns = Rand::Range(0, 4, "surf rotation");
            const MapObject* tile = map->GetMapSurface(row, col);
            ASSERT_NE(tile, nullptr) << row << ", " << col;
            const auto& templates = tile->surfaceRef->templates;
            // The draw is wrapped to the number of templates: with four of them, a draw of 57
            // picks index 1.
            EXPECT_EQ(tile->look, templates[static_cast<std::size_t>(variant) % templates.size()]);
            EXPECT_EQ(tile->quarterTurns, turns);
            EXPECT_FLOAT_EQ(tile->gameObject().transform().eulerDegrees.y, 90.0f * static_cast<float>(turns));
        }
    }
}

TEST_F(MapViewTest, NamesPlacesAndTurnsTilesAndBuildingsAsTheCellsSay) {
    Load({"....", "~..."}, {"S..H", "...."});
    const MapObject* tile = map->GetMapSurface(0, 3);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->gameObject().Name(), "[0, 3] " + tile->look);
    const glm::vec3 at = tile->gameObject().WorldPosition();
    // The column runs along x, one unit per cell, and row 0 lies at z 0.
    EXPECT_FLOAT_EQ(at.x, 3.0f);
    EXPECT_FLOAT_EQ(at.z, 0.0f);
    const MapObject* house = map->GetMapBuilding(0, 3);
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->buildingRef->id, B::House);
    // The tile refers to the building standing on it, and this reference is what ties the two
    // separate objects of a cell together.
    EXPECT_EQ(tile->connectionRef.Get(), house);
    EXPECT_TRUE(tile->containsBuilding());
    EXPECT_EQ(house->gameObject().transform().eulerDegrees.y, 0.0f) << "buildings stand unturned";
    EXPECT_EQ(map->GetMapBuilding(0, 1), nullptr);
    // Lookups outside the map give null, for a row or column that is too large as well as for a
    // negative one.
    EXPECT_EQ(map->GetMapSurface(5, 5), nullptr);
    EXPECT_EQ(map->GetMapBuilding(-1, 0), nullptr);
    // Land beside water is watered and named so.
    const MapObject* wet = map->GetMapSurface(0, 1);
    ASSERT_NE(wet, nullptr);
    EXPECT_TRUE(wet->watered);
    EXPECT_NE(wet->gameObject().Name().find(", water] "), std::string::npos);
}

// One call to PositionPrefab: the neighbour count before, the count now, and whether the cell's
// objects should survive it.
struct NeighbourCase {
    const char* what;
    int old;
    int n;
    bool stays;
};

class MapViewNeighbours : public MapViewTest, public ::testing::WithParamInterface<NeighbourCase> {};

TEST_P(MapViewNeighbours, ARebuildKeepsTheTileUnlessTheLevelChanges) {
    // Houses' levels by neighbours: 0, 1, 1, 2, 2.
    Load({"....."}, {"SHHH."});
    const MapObject* tile = map->GetMapSurface(0, 2);
    const MapObject* house = map->GetMapBuilding(0, 2);
    // Created after Load, so the draws of the first build are not recorded.
    DrawRecorder draws;
    map->PositionPrefab(0, 2, GetParam().old, GetParam().n);
    if (GetParam().stays) {
        // The look is drawn even when the tile is kept, while the turn is drawn only for a new
        // tile. Dropping this draw would shift all later values of the same seed.
        EXPECT_EQ(draws.tags, std::vector<std::string>{"surface pref"});
        EXPECT_EQ(map->GetMapSurface(0, 2), tile);
        EXPECT_EQ(map->GetMapBuilding(0, 2), house);
    } else {
        EXPECT_EQ(draws.tags, (std::vector<std::string>{"surface pref", "surf rotation"}));
        EXPECT_NE(map->GetMapSurface(0, 2), tile);
        EXPECT_NE(map->GetMapBuilding(0, 2), nullptr);
        EXPECT_NE(map->GetMapBuilding(0, 2), house);
    }
}

// With the levels 0, 1, 1, 2, 2, going from 1 to 2 neighbours stays on level 1, and going from 2
// to 3 moves from level 1 to 2. Counts past the end take the last level: 3 and 5 both give 2,
// while 7 to 1 goes from 2 to 1.
INSTANTIATE_TEST_SUITE_P(Levels, MapViewNeighbours,
                         ::testing::Values(NeighbourCase{"same count", 2, 2, true},
                                           NeighbourCase{"same level", 1, 2, true},
                                           NeighbourCase{"level changes", 2, 3, false},
                                           NeighbourCase{"past the table's end", 3, 5, true},
                                           NeighbourCase{"old past the end, level changes", 7, 1, false}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, so "same count" becomes "same_count". The cast is
                             // needed because isalnum is undefined for negative char values.
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST_F(MapViewTest, ABuildingGoneWithoutThePanelTakesItsObjectAlong) {
    Load({"...."}, {"ScH."});
    // Changes the model directly, so the view has to follow the map's own change and not a panel
    // action.
    game->GetMap().UpdateBuilding(0, 2, B::Empty);
    EXPECT_EQ(map->GetMapBuilding(0, 2), nullptr);
    EXPECT_FALSE(map->GetMapSurface(0, 2)->containsBuilding());
    EXPECT_EQ(Pieces(0, 1)[static_cast<int>(D::Right)], "") << "no piece points at the empty cell";
}

// --- Link pieces -------------------------------------------------------------------------------------

struct AdjacentCase {
    const char* what;
    std::string row;  // the buildings of one row; the cell looked at is column 1
    // The link kind is passed in and not read from the cell, so a link can be asked about before
    // it stands there; in most of the cases column 1 is empty.
    C our;
    std::vector<Link> links;
};

class MapViewAdjacent : public MapViewTest, public ::testing::WithParamInterface<AdjacentCase> {};

TEST_P(MapViewAdjacent, ListsTheLinkedNeighboursWithTheirPieces) {
    // Plain ground as wide as the row, so that the buildings alone make the case. The width
    // matters for ".c", where column 1 is the last and its right neighbour falls outside the map.
    const std::string surfaces(GetParam().row.size(), '.');
    Load({surfaces, surfaces}, {GetParam().row, std::string(GetParam().row.size(), '.')}, "moon-01", false);
    EXPECT_EQ(MapUI::GetAdjacentCommunications(game->GetMap(), 0, 1, GetParam().our), GetParam().links);
}

// In "t.H" a cable joins both sides with cable pieces. A tunnel in the same place gets a tunnel
// piece toward the tunnel on its left, but a cable piece toward the house on its right. The links
// are expected in order, left before right.
INSTANTIATE_TEST_SUITE_P(Table, MapViewAdjacent,
                         ::testing::Values(AdjacentCase{"nothing around", "...", C::Cables, {}},
                                           AdjacentCase{"cables link to any linked neighbour",
                                                        "t.H",
                                                        C::Cables,
                                                        {{D::Left, C::Cables}, {D::Right, C::Cables}}},
                                           AdjacentCase{"tunnels take each neighbour's kind",
                                                        "t.H",
                                                        C::Tunnels,
                                                        {{D::Left, C::Tunnels}, {D::Right, C::Cables}}},
                                           AdjacentCase{"no connection, no pieces", "t.H", C::None, {}},
                                           AdjacentCase{
                                               "outside the map counts as empty", ".c", C::Cables, {}}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST_F(MapViewTest, DirectionsStepAndTurnBackAsTheMapRuns) {
    EXPECT_EQ(MapUI::Offset(D::Down), glm::ivec2(0, -1));
    EXPECT_EQ(MapUI::Offset(D::Left), glm::ivec2(-1, 0));
    EXPECT_EQ(MapUI::Offset(D::Up), glm::ivec2(0, 1));
    EXPECT_EQ(MapUI::Offset(D::Right), glm::ivec2(1, 0));
    // A value outside the enum steps nowhere, and below it is its own opposite, so a bad direction
    // never leads to another cell.
    EXPECT_EQ(MapUI::Offset(static_cast<D>(7)), glm::ivec2(0, 0));
    EXPECT_EQ(MapUI::Opposite(D::Down), D::Up);
    EXPECT_EQ(MapUI::Opposite(D::Left), D::Right);
    EXPECT_EQ(MapUI::Opposite(static_cast<D>(7)), static_cast<D>(7));
}

TEST_F(MapViewTest, ACableBetweenAFarmAndAHouseReachesTheHouseOnly) {
    // Row 0: farm, cable, house; the farm's cell is watered by the water below it.
    Load({"...", "~.."}, {"FcH", "..."});
    // The slots are indexed by direction, with Left at 1 and Right at 3. The cable and the house
    // each hold a piece toward the other, and the farm neither gets one nor causes one.
    EXPECT_EQ(Pieces(0, 1), (std::vector<std::string>{"", "", "", "link/Cable"}));
    EXPECT_EQ(Pieces(0, 2), (std::vector<std::string>{"", "link/Cable", "", ""}));
    EXPECT_EQ(Pieces(0, 0), (std::vector<std::string>{"", "", "", ""}));
    // Turned toward its neighbour: Right is three quarter turns.
    EXPECT_FLOAT_EQ(map->GetMapBuilding(0, 1)->links[3]->transform().eulerDegrees.y, 270.0f);
}

TEST_F(MapViewTest, RebuildingALinkKeepsOnePieceUnderEachNeighbourOfTheLinksKind) {
    Load({"...."}, {"StH."});
    EXPECT_EQ(Pieces(0, 0)[static_cast<int>(D::Right)], "link/Tunnel");
    EXPECT_EQ(Pieces(0, 2)[static_cast<int>(D::Left)], "link/Cable");
    Map& ground = game->GetMap();
    // Switches the link back and forth so that pieces which are added but not removed would pile
    // up. It ends on a tunnel: the starship then shows a tunnel piece, while the house keeps to
    // cable whatever the link is.
    for (B kind : {B::Communications, B::Tunnel, B::Communications, B::Tunnel}) {
        ground.UpdateBuilding(0, 1, kind);
        // Lets the pieces removed by the change really go before the children are counted.
        Frame();
    }
    const MapObject* house = map->GetMapBuilding(0, 2);
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(Children(house->gameObject(), "link/Cable"), 1) << "one piece toward the link, never a pile";
    EXPECT_EQ(Children(map->GetMapBuilding(0, 0)->gameObject(), "link/Tunnel"), 1);
    // A cable between the starship and the house: the starship's piece becomes a cable.
    ground.UpdateBuilding(0, 1, B::Communications);
    Frame();
    EXPECT_EQ(Pieces(0, 0)[static_cast<int>(D::Right)], "link/Cable");
    EXPECT_EQ(Children(map->GetMapBuilding(0, 0)->gameObject(), "link/Tunnel"), 0);
}

// --- Panel actions -----------------------------------------------------------------------------------

TEST_F(MapViewTest, DemolishingFromThePanelLeavesNoPieceTowardTheCellAndRebuildsNoNeighbour) {
    Load({"...."}, {"ScH."});
    // Selects the cell for the confirmation below, which takes no cell of its own.
    info->ShowInfo(0, 1, *game);
    const MapObject* house = map->GetMapBuilding(0, 2);
    DrawRecorder draws;
    map->FacilityDeconstructionConfirmed();
    EXPECT_EQ(game->GetMap().GetBuilding(0, 1), B::Empty);
    EXPECT_EQ(map->GetMapBuilding(0, 1), nullptr);
    // The same pointer means the same object: only the house's piece toward the cell is taken off,
    // as the next checks show.
    EXPECT_EQ(map->GetMapBuilding(0, 2), house) << "the neighbour is not rebuilt";
    EXPECT_EQ(Pieces(0, 2)[static_cast<int>(D::Left)], "");
    EXPECT_EQ(Pieces(0, 0)[static_cast<int>(D::Right)], "");
    EXPECT_EQ(draws.Count("surf rotation"), 0u) << "the cell's tile stays";
    EXPECT_EQ(info->GetCurrentRow(), -1) << "the cell's change closed the panel";
}

TEST_F(MapViewTest, UndoingABuildingThatWasNotWorkingClosesThePanelToo) {
    // A house without a link is disabled already: taking it away changes no enabled state.
    Load({"....."}, {"S..H."});
    // Guards the setup: if the house were working, removing it would also change its enabled
    // state, and the test would no longer prove that the loss of the building alone closes the
    // panel.
    ASSERT_EQ(game->GetMap().GetEnabled(0, 3), Map::Enabled::Disabled);
    info->ShowInfo(0, 3, *game);
    ASSERT_EQ(info->GetCurrentRow(), 0);
    map->FacilityUndoConfirmed();
    EXPECT_EQ(game->GetMap().GetBuilding(0, 3), B::Empty);
    EXPECT_EQ(info->GetCurrentRow(), -1) << "the panel describes no building that is gone";
}

TEST_F(MapViewTest, DemolishingOrUndoingOutsideTheMapOnlyLogs) {
    Load({"..."}, {"S.."});
    map->Tap(0, 7);  // outside: the panel shows no cell
    map->FacilityDeconstructionConfirmed();
    map->FacilityUndoConfirmed();
    // With no cell shown the panel reports -1 for both row and column. Both actions must stop at
    // their range check, so the map and the starship's object stay as they were.
    EXPECT_TRUE(log.Contains("Deconstruction failed! Not in range! row [-1], col [-1]"));
    EXPECT_TRUE(log.Contains("Undo failed! Not in range! row [-1], col [-1]"));
    EXPECT_EQ(game->GetMap().GetBuilding(0, 0), B::Starship);
    EXPECT_NE(map->GetMapBuilding(0, 0), nullptr);
}

TEST_F(MapViewTest, ASwitchTheRulesRefuseNeitherSavesNorRecomputes) {
    // A pump on water, linked to the starship: its type suppresses water around it.
    Load({"...", ".~."}, {"Sc.", ".U."});
    std::vector<std::string> saves;
    // The subscription is held in a local for the whole test, so both toggles are observed by the
    // same callback.
    engine::Subscription saved =
        map->saveRequested.Subscribe([&](const std::string& why) { saves.push_back(why); });
    info->ShowInfo(1, 1, *game);
    map->InfoPanelDisableToggle();
    EXPECT_EQ(game->GetMap().GetEnabled(1, 1), Map::Enabled::SwitchedOff);
    EXPECT_EQ(saves, std::vector<std::string>{"manual toggle"});

    // Sets by hand the one state the toggle must refuse. The list is cleared afterwards, so a save
    // seen later can only come from the second toggle.
    game->GetMap().UpdateEnabled(1, 1, Map::Enabled::Disabled);
    info->ShowInfo(1, 1, *game);
    saves.clear();
    map->InfoPanelDisableToggle();
    EXPECT_EQ(game->GetMap().GetEnabled(1, 1), Map::Enabled::Disabled)
        << "a disabled building cannot be switched";
    EXPECT_TRUE(saves.empty());
}

// --- Status icons ------------------------------------------------------------------------------------

TEST_F(MapViewTest, ADryFarmShowsWhyAfterTheFirstFrameAndLinksShowNothing) {
    Load({"...."}, {"ScF."});
    EXPECT_EQ(map->StatusIconCount(), 0u) << "the first check waits a frame";
    // The icons are worked out after the build and not during it, so nothing can be read from them
    // until frames have run.
    Frame(2);
    const MapUI::StatusIcons* icons = map->StatusIconsAt(0, 2);
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(icons->building, B::Farm);
    const auto* cluster = icons->go->GetComponent<BuildingStatusIconsUI>();
    ASSERT_NE(cluster, nullptr);
    // No colonists yet either: nobody works the field.
    EXPECT_EQ(cluster->ShownIcons(), (std::vector<Reasons>{Reasons::NoWater, Reasons::NoWorkers}));
    // The cluster hangs under the building's object and is therefore destroyed with it; the view's
    // own record has to be dropped separately.
    EXPECT_EQ(icons->go->Parent(), &map->GetMapBuilding(0, 2)->gameObject());
    EXPECT_EQ(map->StatusIconsAt(0, 1), nullptr);
    EXPECT_EQ(map->StatusIconCount(), 1u);
}

// The parameter picks the way the building goes: true undoes it, false demolishes it. Both ways
// must clean up alike.
class MapViewStatusLife : public MapViewTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MapViewStatusLife, NoStatusIconOutlivesItsBuilding) {
    const bool undo = GetParam();
    Load({"...."}, {"ScF."});
    Frame(2);
    ASSERT_NE(map->StatusIconsAt(0, 2), nullptr);
    info->ShowInfo(0, 2, *game);
    if (undo) {
        map->FacilityUndoConfirmed();
    } else {
        map->FacilityDeconstructionConfirmed();
    }
    // The record has to go at once, before any frame runs. A record that stayed would point at a
    // freed cluster, and the arrivals raised below would make icons for a farm that no longer
    // exists.
    EXPECT_EQ(map->StatusIconCount(), 0u);
    Frame(2);  // the building object and its cluster are freed
    // Arrivals make every cluster again from the kept records: none is left for the gone farm.
    game->newSettlersConfirmed.Raise();
    EXPECT_EQ(map->StatusIconCount(), 0u);
    Frame();
}

INSTANTIATE_TEST_SUITE_P(DemolishAndUndo, MapViewStatusLife, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Undo" : "Demolish"; });

TEST_F(MapViewTest, ArrivalsMakeEveryClusterAgain) {
    Load({"....."}, {"ScFcF"});
    Frame(2);
    ASSERT_EQ(map->StatusIconCount(), 2u);
    // Kept for comparison by address only. Two farms, at columns 2 and 4, give the two clusters,
    // and the count must stay at two while the objects are replaced.
    const engine::GameObject* before = map->StatusIconsAt(0, 2)->go.Get();
    game->newSettlersConfirmed.Raise();
    EXPECT_EQ(map->StatusIconCount(), 2u);
    EXPECT_NE(map->StatusIconsAt(0, 2)->go.Get(), before);
}

// The inputs of one status check and the reasons expected in display order. Free workers and
// energy are written straight into the game's systems and may be negative.
struct ReasonCase {
    const char* what;
    Map::Enabled enabled;
    bool watered;
    int freeWorkers;
    int energy;
    std::vector<Reasons> reasons;
};

class MapViewStatusReasons : public MapViewTest, public ::testing::WithParamInterface<ReasonCase> {};

TEST_P(MapViewStatusReasons, FindsTheReasonsInTheRulesOrder) {
    const ReasonCase& c = GetParam();
    // A linked farm at (0, 2), on land watered or not.
    Load({"....", c.watered ? "..~." : "...."}, {"ScF.", "...."}, "moon-01", false);
    // Overwrites what loading worked out, so the table alone decides the state and the supplies.
    game->GetMap().UpdateEnabled(0, 2, c.enabled);
    game->GetSystem(Game::Resource::Workers).update = c.freeWorkers;
    game->GetSystem(Game::Resource::Energy).update = c.energy;
    EXPECT_EQ(MapUI::StatusReasons(*game, B::Farm, 0, 2), c.reasons);
}

// An enabled building gives no reasons, even when it is dry and both supplies stand at -5.
// Otherwise the farm needs two workers: one free worker adds NoWorkers, two do not. When
// everything is short the order is water, workers, switched off, energy, and the comparison fails
// on any other order.
INSTANTIATE_TEST_SUITE_P(
    Table, MapViewStatusReasons,
    ::testing::Values(
        ReasonCase{"working", Map::Enabled::Enabled, false, -5, -5, {}},
        ReasonCase{"switched off", Map::Enabled::SwitchedOff, true, 3, 3, {Reasons::SwitchedOff}},
        ReasonCase{"switched off and dry",
                   Map::Enabled::SwitchedOff,
                   false,
                   3,
                   3,
                   {Reasons::NoWater, Reasons::SwitchedOff}},
        ReasonCase{
            "dry, no workers", Map::Enabled::Disabled, false, 1, 3, {Reasons::NoWater, Reasons::NoWorkers}},
        ReasonCase{"workers just enough", Map::Enabled::Disabled, true, 2, 3, {}},
        ReasonCase{"everything short",
                   Map::Enabled::SwitchedOff,
                   false,
                   0,
                   0,
                   {Reasons::NoWater, Reasons::NoWorkers, Reasons::SwitchedOff, Reasons::NoEnergy}}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(MapViewTest, UnlinkedBuildingsNameTheLinkTheirKindNeeds) {
    // A factory (tunnels) and a house (cables), neither linked to the starship.
    Load({"...m.", "....."}, {"S..A.", "...H."}, "moon-01", false);
    game->GetMap().UpdateEnabled(0, 3, Map::Enabled::Disabled);
    game->GetMap().UpdateEnabled(1, 3, Map::Enabled::Disabled);
    // Plenty of workers and energy, so the missing link is the single reason left: tunnels for the
    // factory, cables for the house.
    game->GetSystem(Game::Resource::Workers).update = 10;
    game->GetSystem(Game::Resource::Energy).update = 10;
    EXPECT_EQ(MapUI::StatusReasons(*game, B::Factory, 0, 3), std::vector<Reasons>{Reasons::NoTunnels});
    EXPECT_EQ(MapUI::StatusReasons(*game, B::House, 1, 3), std::vector<Reasons>{Reasons::NoCommunications});
}

// --- Ghosts ------------------------------------------------------------------------------------------

engine::GameObject* ChildNamed(engine::GameObject& object, std::string_view name) {
    for (engine::GameObject* child : object.Children()) {
        if (child->Name() == name && !child->IsDestroying()) return child;
    }
    return nullptr;
}

// Gives the price text of a ghost. An empty string means there is no tag at all, and "?" means a
// tag without a price, so the two failures look different in a test.
std::string CostTag(engine::GameObject& ghost) {
    engine::GameObject* tag = ChildNamed(ghost, "Cost Tag");
    if (!tag) return "";
    engine::GameObject* price = ChildNamed(*tag, "Price");
    return price ? price->GetComponent<engine::ui::Label>()->Text() : "?";
}

TEST_F(MapViewTest, ABuildingGhostShowsItsMarkerAndTheCostOnThisCell) {
    Load({"....."}, {"Sc..."});
    map->ShowFantom(0, 2, true, B::House);
    MapObject* ghost = map->FantomAt(0, 2);
    ASSERT_NE(ghost, nullptr);
    EXPECT_NE(ChildNamed(ghost->gameObject(), "marker/Allowed"), nullptr);
    EXPECT_EQ(CostTag(ghost->gameObject()), "8");
    ASSERT_NE(ghost->fantomizer.Get(), nullptr);
    EXPECT_FALSE(ghost->fantomizer->Prohibited());

    // On a cable the cost is what the cable is not already worth; the old ghost goes.
    map->ShowFantom(0, 1, true, B::House);
    EXPECT_EQ(map->FantomCount(), 1u);
    // The house costs 8 on an empty cell and 6 here, so the cable already standing counts for 2.
    EXPECT_EQ(CostTag(map->FantomAt(0, 1)->gameObject()), "6");

    map->ShowFantom(0, 3, false, B::House);
    ghost = map->FantomAt(0, 3);
    EXPECT_NE(ChildNamed(ghost->gameObject(), "marker/Prohibited"), nullptr);
    EXPECT_EQ(CostTag(ghost->gameObject()), "") << "a prohibited ghost names no price";
    EXPECT_TRUE(ghost->fantomizer->Prohibited());
    map->HideFantom();
    EXPECT_EQ(map->FantomCount(), 0u);
}

TEST_F(MapViewTest, ACableGhostShowsItsPiecesTowardFieldsToo) {
    Load({"...", "~.."}, {"F.H", "..."});
    map->ShowFantom(0, 1, true, B::Communications);
    MapObject* ghost = map->FantomAt(0, 1);
    ASSERT_NE(ghost, nullptr);
    // Both the farm and the house get pieces here, two each. A cable that is really built between
    // them reaches the house only, so the ghost follows a wider rule.
    EXPECT_EQ(Children(ghost->gameObject(), "link/Cable"), 4) << "two pieces toward each neighbour";
}

TEST_F(MapViewTest, AGhostWithoutALookIsNotShownAndLeavesTheTile) {
    Load({"..."}, {"S.."});
    // Both forms of ShowFantom are tried, for a building and for a surface. Having no look must
    // end the call before the tile is hidden, or the cell would be left with a hole.
    map->ShowFantom(0, 1, true, B::Empty);
    EXPECT_EQ(map->FantomCount(), 0u);
    map->ShowFantom(0, 1, S::Empty, Game::Terraforming::Bomb, false, false);
    EXPECT_EQ(map->FantomCount(), 0u);
    EXPECT_TRUE(map->GetMapSurface(0, 1)->gameObject().ActiveSelf());
    map->ShowFantom(0, 9, S::Land, Game::Terraforming::Bomb, false, false);
    EXPECT_EQ(map->FantomCount(), 0u) << "outside the map nothing happens";
}

TEST_F(MapViewTest, ATerraformedCellGhostCopiesItsTileWhenTheLookStaysAndDrawsOtherwise) {
    Load({".r."}, {"S.."});
    const MapObject* tile = map->GetMapSurface(0, 1);
    DrawRecorder draws;
    // The cell is rock already, so the ghost copies the tile's look and turn. A draw here would
    // make the random sequence depend on how often the player hovers over a cell.
    map->ShowFantom(0, 1, S::Rock, Game::Terraforming::Mountain, false, false);
    EXPECT_TRUE(draws.tags.empty()) << "a copy draws nothing";
    MapObject* ghost = map->FantomAt(0, 1);
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->look, tile->look);
    EXPECT_EQ(ghost->quarterTurns, tile->quarterTurns);
    EXPECT_FALSE(tile->gameObject().ActiveSelf()) << "the ghost stands in for the tile";
    EXPECT_NE(ChildNamed(ghost->gameObject(), "Terraforming Icon"), nullptr);

    // A second ghost on the cell replaces the first.
    map->ShowFantom(0, 1, S::Wasteland, Game::Terraforming::Bomb, false, false);
    // Another surface needs a look of its own, so one draw is taken; the turn is not drawn again.
    EXPECT_EQ(draws.tags, std::vector<std::string>{"surface pref"});
    EXPECT_EQ(map->FantomCount(), 1u);
    // The old pointer can still be read because no frame has run since the ghost was replaced; it
    // is only marked for destruction.
    EXPECT_TRUE(ghost->gameObject().IsDestroying());

    map->ShowFantom(0, 2, S::Empty, Game::Terraforming::Bomb, true, false);
    // The total since the recorder was made: one draw for the wasteland ghost and one for this.
    EXPECT_EQ(draws.tags.size(), 2u) << "a prohibited cell shows what is there now, freshly drawn";
    map->HideFantom();
    // Hiding the ghost must bring back the tile of every cell that had one, including the cell
    // left when the ghost moved on.
    EXPECT_TRUE(tile->gameObject().ActiveSelf());
    EXPECT_TRUE(map->GetMapSurface(0, 2)->gameObject().ActiveSelf());
}

TEST_F(MapViewTest, AWateredPreviewStaysDryBesideAFactory) {
    // A working factory at (0, 3), linked to the starship by tunnels.
    Load({"...m", "...."}, {"SttA", "...."});
    ASSERT_EQ(game->GetMap().GetEnabled(0, 3), Map::Enabled::Enabled);
    // The last argument asks for a watered look. The cell touches the working factory, which
    // overrides the request; the cell at (1, 0) is out of its reach and gets what was asked.
    map->ShowFantom(1, 3, S::Land, Game::Terraforming::Empty, false, true);
    ASSERT_NE(map->FantomAt(1, 3), nullptr);
    EXPECT_FALSE(map->FantomAt(1, 3)->watered);
    EXPECT_EQ(ChildNamed(map->FantomAt(1, 3)->gameObject(), "Terraforming Icon"), nullptr);
    map->ShowFantom(1, 0, S::Land, Game::Terraforming::Empty, false, true);
    EXPECT_TRUE(map->FantomAt(1, 0)->watered);
}

// --- Drawing in chunks -------------------------------------------------------------------------------

TEST_F(MapViewTest, TilesAndBuildingsDrawThroughTheirChunksAndAChangeMergesOnlyItsOwn) {
    // Twelve by twelve cells make four chunks in each layer, and every cell holds a building, so
    // no structure chunk is empty.
    const std::vector<std::string> ground(12, std::string(12, '.'));
    std::vector<std::string> buildings(12, std::string(12, 'H'));
    buildings[0] = "S" + std::string(11, 'c');
    Load(ground, buildings);
    EXPECT_EQ(map->Chunks().ChunkCount(MapChunks::Layer::Ground), 4);
    EXPECT_EQ(map->Chunks().ChunkCount(MapChunks::Layer::Structures), 4);
    const auto* renderer = map->GetMapSurface(11, 11)->gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // A tile's renderer must belong to the batch of its own cell, or a change there would merge
    // the wrong chunk.
    EXPECT_EQ(renderer->Batch(), map->Chunks().BatchOf(MapChunks::Layer::Ground, 11, 11));
    // Merges everything left over from loading first, so the counts taken next are a settled
    // baseline.
    engine::StaticBatch::RebuildAll();
    std::vector<int> before;
    const std::vector<std::pair<int, int>> corners{{0, 0}, {0, 11}, {11, 0}, {11, 11}};
    for (auto layer : {MapChunks::Layer::Ground, MapChunks::Layer::Structures}) {
        for (auto [r, c] : corners) before.push_back(map->Chunks().BatchOf(layer, r, c)->RebuildCount());
    }
    game->GetMap().UpdateBuilding(11, 11, B::Empty);
    Frame();
    engine::StaticBatch::RebuildAll();
    std::vector<int> after;
    for (auto layer : {MapChunks::Layer::Ground, MapChunks::Layer::Structures}) {
        for (auto [r, c] : corners) after.push_back(map->Chunks().BatchOf(layer, r, c)->RebuildCount());
    }
    // Only the far corner's chunk changed: the cell and its neighbours are all in it.
    std::vector<int> expected = before;
    // The counts hold four ground corners and then four structure corners. The cell (11, 11) is
    // the last corner, so it sits at 3 for the ground and at 4 + 3 = 7 for the structures.
    // Removing the building merges each of these once.
    expected[3] += 1;
    expected[7] += 1;
    EXPECT_EQ(after, expected);
}

}  // namespace
