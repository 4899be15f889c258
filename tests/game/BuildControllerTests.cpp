/*
 * Tests the build controller on two levels: its static rules (hint texts, shape grids, what a
 * building blocks) as tables, and its previews and placements in a running mission. The scene
 * tests change the game's map directly, bring a cell under the screen centre, call Build or
 * Terraform, and let a frame make the preview before BuildOK confirms it. Several tests leave that
 * frame out on purpose, because a confirmation must then judge the present choice and not the last
 * one previewed. The game's map is checked for the outcome, the apply button and the fantoms for
 * what the player sees.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/BuildController.h"
#include "game/GameManager.h"
#include "game/GameSceneTestSupport.h"
#include "game/ScrollManager.h"
#include "model/ScoreUI.h"
#include "ui/BuildControlsUI.h"
#include "ui/Fantomizer.h"
#include "ui/MapObject.h"
#include "ui/MapUI.h"

namespace {

using B = Map::Building;
using S = Map::Surface;
using T = Game::Terraforming;
using R = Game::CanBuildResult;
using Grid = BuildController::ShapeGrid;

// --- The rules of the preview, without a scene -------------------------------------------------------

struct HintCase {
    // `type` is the answer for the building type in general, `cell` the one for the chosen cell;
    // both come from the same enum, yet a result can have a text on one side and none on the
    // other.
    R type;
    R cell;
    const char* key;  // null: no text
};

class BuildControllerHints : public ::testing::TestWithParam<HintCase> {};

// A text for the cell wins over one for the type: NotEnoughEnergy with WrongTerrain gives the
// terrain text. The type's text is used when the cell is fine.
TEST_P(BuildControllerHints, TheCellChecksOwnTextReplacesTheTypeChecks) {
    const char* key = BuildController::HintKey(GetParam().type, GetParam().cell);
    if (!GetParam().key) {
        EXPECT_EQ(key, nullptr);
    } else {
        ASSERT_NE(key, nullptr);
        EXPECT_STREQ(key, GetParam().key);
    }
}

// The side matters: WrongTerrain has a text as a cell result and none as a type result.
// SingleBuildingAllowed gives none on either side.
INSTANTIATE_TEST_SUITE_P(
    Table, BuildControllerHints,
    ::testing::Values(
        HintCase{R::StarshipMissing, R::Success, "$Game_MessagePanel_StarshipMissing"},
        HintCase{R::SingleBuildingAllowed, R::Success, nullptr},
        HintCase{R::NotEnoughResource, R::Success, "$Game_MessagePanel_NotEnoughResource"},
        HintCase{R::NotEnoughEnergy, R::Success, "$Game_MessagePanel_NotEnoughEnergy"},
        HintCase{R::NotEnoughFreeWorkers, R::Success, "$Game_MessagePanel_NotEnoughFreeWorkers"},
        HintCase{R::NotEnoughEnergy, R::WrongTerrain, "$Game_MessagePanel_WrongTerrain"},
        HintCase{R::Success, R::NoCommunications, "$Game_MessagePanel_NoCommunications"},
        HintCase{R::Success, R::NoTunnels, "$Game_MessagePanel_NoTunnels"},
        HintCase{R::Success, R::TileOccupiedByBuilding, "$Game_MessagePanel_TileOccupiedByBuilding"},
        HintCase{R::StarshipMissing, R::NotInSpecificCell, "$Game_MessagePanel_NotInSpecificCell"},
        HintCase{R::Success, R::SingleBuildingAllowed, nullptr},
        HintCase{R::WrongTerrain, R::Success, nullptr}, HintCase{R::Success, R::Success, nullptr}));

// The first index runs against the columns and the second against the rows. Around (5, 5), going
// from shape[1][0] to shape[1][2] takes the row from 6 to 4, and going from shape[0][0] to
// shape[1][0] takes the column from 5 to 4. A shape of one grid row therefore lies along a map
// column.
TEST(BuildControllerShapes, ShapeCellsRunAgainstRowsAndColumnsFromTheCentre) {
    const Grid shape =
        *BuildController::MakeShape({T::Bomb, T::Fire, T::Water, T::Clean, T::Empty, T::Minerals});
    ASSERT_EQ(shape.size(), 2u);
    ASSERT_EQ(shape[0].size(), 3u);
    EXPECT_EQ(BuildController::CoveredCell(shape, 0, 0, Coord(5, 5)), Coord(6, 5));
    EXPECT_EQ(BuildController::CoveredCell(shape, 1, 2, Coord(5, 5)), Coord(4, 4));
    EXPECT_EQ(BuildController::CoveredCell(shape, 1, 0, Coord(5, 5)), Coord(6, 4));
    EXPECT_EQ(shape[1][2], T::Minerals) << "kinds fill the grid row by row";
}

TEST(BuildControllerShapes, OffersMakeShapesOfTheirSizes) {
    // Each entry is the number of kinds, then the grid's row count and row length: 6 kinds make 2
    // rows of 3.
    const std::vector<std::pair<std::size_t, std::pair<std::size_t, std::size_t>>> sizes{
        {1, {1, 1}}, {2, {1, 2}}, {3, {1, 3}}, {4, {2, 2}}, {6, {2, 3}}, {9, {3, 3}}};
    for (const auto& [count, dims] : sizes) {
        const auto shape = BuildController::MakeShape(Game::Shape(count, T::Bomb));
        ASSERT_TRUE(shape.has_value()) << count;
        EXPECT_EQ(shape->size(), dims.first) << count;
        EXPECT_EQ(shape->front().size(), dims.second) << count;
    }
    // Counts without a grid of their own give an empty result, so a caller has to test it before
    // using the shape.
    for (std::size_t count : {0u, 5u, 7u, 8u, 12u})
        EXPECT_FALSE(BuildController::MakeShape(Game::Shape(count, T::Bomb)).has_value()) << count;
}

TEST(BuildControllerShapes, TurnsAndMirrorsComeBackToTheShape) {
    const Grid line = *BuildController::MakeShape({T::Bomb, T::Fire, T::Water});
    // A left turn makes the last column the first row: {Bomb, Fire, Water} becomes Water, Fire,
    // Bomb from top to bottom.
    const Grid left = BuildController::RotatedLeft(line);
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0].size(), 1u) << "a 1 x 3 shape turned left is 3 x 1 and covers one row";
    EXPECT_EQ(left, (Grid{{T::Water}, {T::Fire}, {T::Bomb}}));

    const Grid block =
        *BuildController::MakeShape({T::Bomb, T::Fire, T::Water, T::Clean, T::Empty, T::Minerals});
    // Six different kinds are used so that a wrong turn or mirror cannot pass by symmetry. Four
    // right turns, or one right and one left, must give the same grid back.
    Grid turned = block;
    for (int i = 0; i < 4; ++i) turned = BuildController::RotatedRight(turned);
    EXPECT_EQ(turned, block);
    EXPECT_EQ(BuildController::RotatedLeft(BuildController::RotatedRight(block)), block);
    // A right turn reads the first column from the bottom up as the new first row: Clean, Bomb.
    EXPECT_EQ(BuildController::RotatedRight(block),
              (Grid{{T::Clean, T::Bomb}, {T::Empty, T::Fire}, {T::Minerals, T::Water}}));
    EXPECT_EQ(BuildController::Flipped(BuildController::Flipped(block)), block);
    // The mirror reverses each row and keeps the order of the rows.
    EXPECT_EQ(BuildController::Flipped(block),
              (Grid{{T::Water, T::Fire, T::Bomb}, {T::Minerals, T::Empty, T::Clean}}));
    const Grid one{{T::Mountain}};
    EXPECT_EQ(BuildController::Flipped(one), one);
}

// `blocks` tells whether `building` forbids changing the ground under it from `current` to `next`.
struct BlockCase {
    S current;
    S next;
    B building;
    bool blocks;
};

class BuildControllerBlocks : public ::testing::TestWithParam<BlockCase> {};

TEST_P(BuildControllerBlocks, BuildingsKeepTheGroundTheyNeed) {
    EXPECT_EQ(BuildController::ConstructionBlocks(GetParam().current, GetParam().next, GetParam().building),
              GetParam().blocks);
}

// The answer depends on all three values. Communications withstand land turning into water, but
// block water turning into land and land turning into rock. A house blocks water over land where a
// pump does not. In the two rows where the surface stays the same nothing is blocked.
INSTANTIATE_TEST_SUITE_P(Table, BuildControllerBlocks,
                         ::testing::Values(BlockCase{S::Land, S::Rock, B::Communications, true},
                                           BlockCase{S::Land, S::Rock, B::Empty, false},
                                           BlockCase{S::Minerals, S::Land, B::Factory, true},
                                           BlockCase{S::Minerals, S::Minerals, B::Factory, false},
                                           BlockCase{S::Land, S::Wasteland, B::House, true},
                                           BlockCase{S::Land, S::Wasteland, B::Communications, false},
                                           BlockCase{S::Water, S::Land, B::Communications, true},
                                           BlockCase{S::Land, S::Water, B::House, true},
                                           BlockCase{S::Land, S::Water, B::Pump, false},
                                           BlockCase{S::Land, S::Water, B::Communications, false},
                                           BlockCase{S::Land, S::Minerals, B::Solar, true},
                                           BlockCase{S::Wasteland, S::Minerals, B::Factory, false},
                                           BlockCase{S::Wasteland, S::Land, B::House, false},
                                           BlockCase{S::Land, S::Land, B::Farm, false}));

// --- In the game scene -------------------------------------------------------------------------------

class BuildControllerScene : public GameSceneTest {
protected:
    // Gives false instead of asserting, so that the test can stop itself with ASSERT_TRUE; an
    // assertion in a helper would end just the helper. The frames run before the lookups, and the
    // pointers below are usable once this has returned true.
    bool Start(const std::string& uid) {
        manager = StartMission(uid);
        if (!manager || !manager->Ready()) return false;
        Frame(6);
        build = engine::SceneManager::FindFirst<BuildController>();
        map = engine::SceneManager::FindFirst<MapUI>();
        scroll = engine::SceneManager::FindFirst<ScrollManager>();
        game = manager->GetGame();
        return build && map && scroll && game;
    }
    // Brings the cell under the centre of the screen.
    void Centre(int row, int col) {
        // The zero asks for a move without a glide, so one frame is enough for the new centre. The
        // check matters because previews stand on the centre cell: a missed cell would make the
        // later checks look at the wrong place.
        scroll->FocusOn(MapUI::OffsetForTile(row, col), 0.0f);
        Frame();
        ASSERT_EQ(build->CentreCell(), Coord(row, col));
    }
    // The apply button is the player's sign that the preview can be confirmed, so the tests read
    // it as the preview's verdict.
    bool ApplyShown() const { return build->controls->buttonApply->ActiveSelf(); }

    // Set by Start and not owned here; null until then.
    GameManager* manager = nullptr;
    BuildController* build = nullptr;
    MapUI* map = nullptr;
    ScrollManager* scroll = nullptr;
    Game* game = nullptr;
};

TEST_F(BuildControllerScene, ConfirmingRightAfterAnotherChoiceLooksAtTheCentreCellAgain) {
    ASSERT_TRUE(Start("moon-01"));
    Centre(3, 3);
    build->Build(B::Starship);
    Frame();
    ASSERT_EQ(build->PreviewCell(), Coord(3, 3));
    ASSERT_TRUE(ApplyShown());
    // Another type, confirmed in the same frame: a house cannot stand before the starship.
    build->Build(B::House);
    // Choosing another type drops the old preview at once, so the starship's permission cannot be
    // used for the house.
    EXPECT_FALSE(build->PreviewCell().has_value());
    // No frame has run since the choice, so BuildOK has to look at the centre cell itself. It
    // refuses, stays in the Building state and leaves a prohibited fantom on the cell to show why.
    build->BuildOK();
    EXPECT_EQ(build->GetState(), BuildController::State::Building) << "nothing was placed";
    EXPECT_EQ(build->PreviewCell(), Coord(3, 3)) << "the preview is shown where it stands";
    EXPECT_FALSE(ApplyShown());
    EXPECT_EQ(game->GetMap().GetBuilding(3, 3), B::Empty);
    ASSERT_NE(map->FantomAt(3, 3), nullptr);
    EXPECT_TRUE(map->FantomAt(3, 3)->fantomizer->Prohibited());

    // Back to the starship, again confirmed before any frame: it goes up on the centre cell.
    build->Build(B::Starship);
    build->BuildOK();
    EXPECT_EQ(game->GetMap().GetBuilding(3, 3), B::Starship);
    EXPECT_EQ(build->GetState(), BuildController::State::Nothing);
    EXPECT_EQ(map->FantomCount(), 0u);
    // The game's map has the building right after BuildOK; the object on the visible map is
    // checked a frame later.
    Frame();
    EXPECT_NE(map->GetMapBuilding(3, 3), nullptr);
}

TEST_F(BuildControllerScene, PlaceAndMoreKeepsThePreviewForTheNextCell) {
    ASSERT_TRUE(Start("moon-01"));
    Centre(3, 3);
    // The starship goes first because a house is refused without it; the house then goes on the
    // neighbouring cell.
    build->Build(B::Starship);
    Frame();
    build->BuildOK();
    Centre(3, 4);
    build->Build(B::House);
    Frame();
    ASSERT_TRUE(ApplyShown());
    EXPECT_TRUE(build->controls->buttonApplyAndContinue->ActiveSelf());
    // Places the house as BuildOK would, but keeps the state and the type, so the player can go on
    // to another cell.
    build->BuildAndContinue();
    EXPECT_EQ(game->GetMap().GetBuilding(3, 4), B::House);
    EXPECT_EQ(build->GetState(), BuildController::State::Building);
    EXPECT_EQ(build->BuildingType(), B::House);
    Frame();
    EXPECT_EQ(build->PreviewCell(), Coord(3, 4)) << "the next frame previews again at the centre";
    EXPECT_FALSE(ApplyShown()) << "the cell is taken now";
}

TEST_F(BuildControllerScene, AHouseBesideTwoHousesShowsTwoBonusMarkersAndLinksShowNone) {
    ASSERT_TRUE(Start("mars-01"));
    Map& ground = game->GetMap();
    // The centre cell (5, 6) and its four neighbours are made empty land first, so the count does
    // not depend on what the mission's map has there.
    for (const Coord& cell : {Coord(4, 6), Coord(6, 6), Coord(5, 7), Coord(5, 6), Coord(5, 5)}) {
        ground.UpdateSurface(cell.row, cell.col, S::Land);
        ground.UpdateBuilding(cell.row, cell.col, B::Empty);
    }
    ground.UpdateBuilding(4, 6, B::House);
    ground.UpdateBuilding(6, 6, B::House);
    // A neighbour that earns the house no marker: the count must be the two houses, not the three
    // occupied neighbours.
    ground.UpdateBuilding(5, 7, B::Solar);
    Centre(5, 6);
    build->Build(B::House);
    Frame();
    EXPECT_EQ(build->BonusMarkerCount(), 2u);
    // Choosing another type has to remove the house's markers too, without a CleanUp in between.
    build->Build(B::Communications);
    Frame();
    EXPECT_EQ(build->BonusMarkerCount(), 0u);
    build->CleanUp();
    EXPECT_EQ(build->BonusMarkerCount(), 0u);
}

TEST_F(BuildControllerScene, RequiredCellMarkersFollowTheCellsNotTheirNumber) {
    ASSERT_TRUE(Start("moon-01"));
    Centre(3, 3);
    // One required cell before and one after the change: code that compared just the number of
    // cells would leave the marker on (2, 2). The test therefore checks its position as well as
    // the count.
    game->SpecificBuildCells = {Coord(2, 2)};
    build->Build(B::Starship);
    Frame();
    ASSERT_EQ(build->RequiredCellMarkerCount(), 1u);
    auto markerAt = [&]() -> glm::vec3 {
        for (engine::GameObject* child : map->Root().Children()) {
            // A replaced marker can still be among the children while it is being destroyed, so
            // those are passed over. If no live marker is found, the result is -1 on each axis.
            if (child->Name() == "marker/Required" && !child->IsDestroying())
                return child->transform().position;
        }
        return glm::vec3(-1.0f);
    };
    EXPECT_EQ(markerAt(), MapUI::OffsetForTile(2, 2));
    game->SpecificBuildCells = {Coord(5, 1)};
    // Moving the centre makes the preview look again, now with the changed list.
    Centre(3, 4);
    EXPECT_EQ(build->RequiredCellMarkerCount(), 1u);
    EXPECT_EQ(markerAt(), MapUI::OffsetForTile(5, 1));
}

TEST_F(BuildControllerScene, AShapeOverTheFarEdgesLooksOnlyAtTheCellsOnTheMap) {
    ASSERT_TRUE(Start("mars-01"));
    Map& ground = game->GetMap();
    const int lastRow = ground.GetRows() - 1;
    const int lastCol = ground.GetCols() - 1;
    // Clean wasteland to land, on a corner clear of buildings.
    for (int r = lastRow - 1; r <= lastRow; ++r) {
        for (int c = lastCol - 1; c <= lastCol; ++c) {
            ground.UpdateBuilding(r, c, B::Empty);
            ground.UpdateSurface(r, c, S::Wasteland);
        }
    }
    // Centred on the last corner, the 3 x 3 shape reaches one row and one column past the map. Two
    // rows by two columns remain, and the other five cells must be skipped without reading outside
    // the map.
    Centre(lastRow, lastCol);
    // Read before the change, because the test checks the gain: four cells at 5 each, 20 in all.
    const int before = ScoreUI::CurrentScore();
    build->Terraform(Game::Shape(9, T::Clean), Game::TerraformingType::Default);
    Frame();
    EXPECT_EQ(map->FantomCount(), 4u) << "the 3 x 3 shape has four cells on the map";
    ASSERT_TRUE(ApplyShown());
    build->BuildOK();
    EXPECT_EQ(build->GetState(), BuildController::State::Nothing);
    for (int r = lastRow - 1; r <= lastRow; ++r) {
        for (int c = lastCol - 1; c <= lastCol; ++c)
            EXPECT_EQ(ground.GetSurface(r, c), S::Land) << r << ", " << c;
    }
    EXPECT_EQ(ScoreUI::CurrentScore(), before + 4 * 5) << "wasteland to land scores 5 a cell";
    EXPECT_EQ(map->FantomCount(), 0u);
}

TEST_F(BuildControllerScene, AShapeTurnedJustBeforeConfirmingIsLookedAtAgain) {
    ASSERT_TRUE(Start("mars-01"));
    Map& ground = game->GetMap();
    // A house at (5, 4): a 1 x 3 line of water over row 5 would drown it, over column 5 not.
    for (int r = 3; r <= 7; ++r) {
        for (int c = 3; c <= 7; ++c) {
            ground.UpdateBuilding(r, c, B::Empty);
            ground.UpdateSurface(r, c, S::Land);
        }
    }
    ground.UpdateBuilding(5, 4, B::House);
    Centre(5, 5);
    // Unturned, the line covers (4, 5), (5, 5) and (6, 5) and misses the house at (5, 4).
    build->Terraform(Game::Shape(3, T::Water), Game::TerraformingType::Default);
    Frame();
    ASSERT_TRUE(ApplyShown()) << "the line runs along column 5";
    // Now the line covers (5, 4), (5, 5) and (5, 6). With no frame before BuildOK, the apply
    // button still reflects the old direction, so the confirmation has to check the turned cells
    // itself.
    build->RotateLeft();
    build->BuildOK();
    // The centre cell alone could take water; it stays land because one blocked cell stops the
    // whole shape.
    EXPECT_EQ(ground.GetSurface(5, 5), S::Land) << "the turned line would drown the house: nothing applied";
    EXPECT_EQ(build->GetState(), BuildController::State::Terraforming);
    EXPECT_FALSE(ApplyShown());
    // Undoes the left turn. After a frame the line is allowed again, and its two ends are checked
    // to show that it was applied along the column.
    build->RotateRight();
    Frame();
    ASSERT_TRUE(ApplyShown());
    build->BuildOK();
    EXPECT_EQ(ground.GetSurface(4, 5), S::Water);
    EXPECT_EQ(ground.GetSurface(6, 5), S::Water);
}

}  // namespace
