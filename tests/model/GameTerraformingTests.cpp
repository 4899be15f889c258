/*
 * Checks what terraforming makes of a surface, how shapes are read and drawn at random, and how a
 * lab's offers are listed, used up and paid for. ShuffleTerraforming picks indices into the loaded
 * shapes, and GetTerraforming turns them into the offer, with the random shape in last place. Lab
 * barters are handed over as pointers to locals of the test, and the game keeps those pointers and
 * writes the drawn shape into the barter, so a barter must outlive the calls that use it. Tests
 * that count draws seed the source first, since seeding also sets the count back to zero.
 */
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "TerraformingTestSupport.h"
#include "model/LevelDescription.h"
#include "model/catalogue/TerraformBarter.h"

using namespace modeltest;
using T = Game::Terraforming;

namespace {
class GameTerraformingTest : public GameFixture {
protected:
    static TerraformBarter Barter(const std::string& uid, std::vector<std::string> shapes) {
        TerraformBarter barter;
        barter.uid = uid;
        for (const auto& shape : shapes) barter.terraforms.push_back(ShapeFixture(shape));
        return barter;
    }
    // Bypasses DoBuild, so the three things that make a usable lab are set by hand: the building,
    // its enabled state and the lab cell that the game remembers.
    void PlaceLab(int row, int col) {
        game.GetMap().UpdateBuilding(row, col, B::TerraformLab);
        game.GetMap().UpdateEnabled(row, col, E::Enabled);
        game.TerraformingLabCoord = Coord(row, col);
    }
};
}  // namespace

TEST_F(GameTerraformingTest, EveryKindTurnsEverySurfaceByTheTable) {
    const std::vector<S> before = {S::Land, S::Wasteland, S::Rock, S::Minerals, S::Water};
    // Each list follows the order of before, so the fourth entry of the Bomb row says that
    // Minerals become Land. Clean changes only Wasteland, and the Empty kind gives back what it
    // was given.
    const std::vector<std::pair<T, std::vector<S>>> table = {
        {T::Bomb, {S::Wasteland, S::Wasteland, S::Wasteland, S::Land, S::Empty}},
        {T::Mountain, {S::Rock, S::Rock, S::Rock, S::Empty, S::Wasteland}},
        {T::Fire, {S::Wasteland, S::Wasteland, S::Rock, S::Wasteland, S::Wasteland}},
        {T::Water, {S::Water, S::Land, S::Empty, S::Empty, S::Water}},
        {T::Minerals, {S::Minerals, S::Minerals, S::Empty, S::Minerals, S::Empty}},
        {T::Clean, {S::Land, S::Land, S::Rock, S::Minerals, S::Water}},
        {T::Empty, {S::Land, S::Wasteland, S::Rock, S::Minerals, S::Water}},
    };
    for (const auto& [kind, after] : table) {
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(game.ApplyTerraforming(kind, before[i]), after[i])
                << "kind " << static_cast<int>(kind) << " on " << engine::EnumName(before[i]);
        }
        // A cell without a surface gains none, not even from Water or Minerals, which do turn Land
        // into something.
        EXPECT_EQ(game.ApplyTerraforming(kind, S::Empty), S::Empty);
    }
}

TEST_F(GameTerraformingTest, SpecificCellsLimitEveryKindButEmpty) {
    Draw({"...", "..."});
    game.SpecificBuildCells = {Coord(0, 0)};
    using R2 = Game::CanTerraformResult;
    struct Case {
        int row, col;
        T kind;
        R2 result;
        S surface;
    };
    // The cell list holds only (0, 0), so a bomb on (1, 1) is refused. The Empty kind passes there
    // because it changes nothing, but it still has to lie on the 2 by 3 map. A refusal comes with
    // S::Empty as its surface.
    const Case cases[] = {
        {0, 0, T::Bomb, R2::Success, S::Wasteland},
        {1, 1, T::Bomb, R2::NotInSpecificCell, S::Empty},
        {1, 1, T::Empty, R2::Success, S::Land},
        {5, 5, T::Empty, R2::OutOfMapRange, S::Empty},
    };
    for (const Case& c : cases) {
        const auto [result, surface] = game.TryApplyTerraforming(c.row, c.col, c.kind, S::Land);
        EXPECT_EQ(result, c.result) << c.row << "," << c.col;
        EXPECT_EQ(surface, c.surface) << c.row << "," << c.col;
    }
}

TEST_F(GameTerraformingTest, ShapeFilesReadRawTileValues) {
    // A shape is a flat list, so a 2x2 file gives four entries. In the last file the tiles at
    // positions 0 and 3 both read as Empty, so eight tiles yield seven kinds.
    const std::pair<const char*, Game::Shape> cases[] = {
        {"bomb_2x2", {T::Bomb, T::Bomb, T::Empty, T::Minerals}},
        {"water_3x1", {T::Water, T::Water, T::Water}},
        {"mountain_1x1", {T::Mountain}},
        {"fire_2x1", {T::Fire, T::Fire}},
        {"every_value_8x1",
         {T::Empty, T::Clean, T::Mountain, T::Empty, T::Fire, T::Bomb, T::Water, T::Minerals}},
    };
    for (const auto& [file, shape] : cases) {
        EXPECT_EQ(Game::ParseSingleTerraforming(ShapeFixture(file)), shape) << file;
    }
}

TEST_F(GameTerraformingTest, BadShapeFilesStopWithAnError) {
    // The messages are matched as parts of the error text. A 2x2 shape needs four tiles, so a
    // layer with two is rejected and not filled up; tile values just outside either end of the
    // range are rejected too.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"value8", "Unknown tile value 8"},
        {"negative", "Unknown tile value -1"},
        {"short", "holds 2 tiles for a 2x2 shape"},
        {"nolayer", "has no tile layer"},
    };
    for (const auto& [file, message] : cases) {
        try {
            Game::ParseSingleTerraforming(ShapeFixture(file));
            // Reached only when no error was thrown. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << file << " was accepted";
        } catch (const LevelDescription::FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

TEST_F(GameTerraformingTest, UniqueDrawsSkipRepeatedShapesAndFallBackWhenShort) {
    const Game::Shape a{T::Bomb}, b{T::Fire}, c{T::Water}, d{T::Clean};
    struct Case {
        std::vector<Game::Shape> source;
        std::int64_t draws;  // shuffle draws (n - 1) plus fallbacks
    };
    // Shuffling n shapes takes n - 1 draws, and each of the 3 places left without a distinct shape
    // takes one more. For {a, b} that is 1 + 1 = 2; for five shapes it is 4 + 0.
    const Case cases[] = {
        {{}, 3},               // nothing to shuffle: three fallbacks answering 0
        {{a}, 2},              // one shape, two fallbacks
        {{a, b}, 2},           // one shuffle draw, one fallback
        {{a, b, a, c, d}, 4},  // five shapes, two alike: four distinct, no fallback
    };
    for (const Case& k : cases) {
        // Starts the draw count at zero for each row, which the absolute comparison below relies
        // on.
        Rand::SetSeed(99, "test");
        const auto indices = Game::GetShuffledTerraformings(k.source, 3, true, "terraform curr");
        ASSERT_EQ(indices.size(), 3u);
        EXPECT_EQ(Rand::DrawCount(), k.draws) << k.source.size() << " shapes";
        // For an empty source the answer is 0, which is no valid index into it, so a caller has to
        // test for an empty list before using the indices.
        for (auto i : indices)
            EXPECT_TRUE(k.source.empty() ? i == 0 : i >= 0 && i < static_cast<int>(k.source.size()));
        if (k.source.size() == 5) {
            for (int x = 0; x < 3; ++x) {
                for (int y = x + 1; y < 3; ++y) {
                    // Compares shapes and not indices: a stands at 0 and 2, so two different
                    // indices could still offer the same shape.
                    EXPECT_NE(k.source[indices[x]], k.source[indices[y]]);
                }
            }
        }
        if (k.source.size() == 2) {
            EXPECT_NE(indices[0], indices[1]);  // the fallback then repeats one of them
        }
    }
    Rand::SetSeed(99, "test");
    // Without the demand for distinct shapes the same source takes three draws, one more than
    // above.
    EXPECT_EQ(Game::GetShuffledTerraformings({a, b}, 3, false, "x").size(), 3u);
    EXPECT_EQ(Rand::DrawCount(), 3);
}

// The offer grows with the number of loaded files, but the random shape takes the last place and
// is not added on top. One file therefore gives just the random shape, two give a loaded one and
// the random one, and none gives an empty offer.
TEST_F(GameTerraformingTest, RegularOfferHoldsUpToThreeShapesAndTheRandomOneLast) {
    const std::vector<std::vector<std::string>> files = {{}, {"clean_1x1"}, {"clean_1x1", "mountain_1x1"}};
    for (const auto& names : files) {
        std::vector<TextDocument> documents;
        for (const auto& name : names) documents.push_back(ShapeFixture(name));
        // Loading replaces the earlier shapes; if it added to them, the third pass would hold
        // three and the size check would fail.
        game.LoadTerraformings(documents);
        game.ShuffleTerraforming(true);
        const auto offer = game.GetTerraforming(true);
        ASSERT_EQ(offer.size(), names.size());
        if (!offer.empty()) {
            EXPECT_EQ(offer.back(), game.randomTerraforming);
        }
        if (names.size() == 2) {
            // The picks are indices into availableTerraformings, not shapes, so they mean
            // something only together with the list they were drawn for.
            EXPECT_EQ(offer[0],
                      game.availableTerraformings[static_cast<std::size_t>(game.currentTerraformings[0])]);
        }
        EXPECT_EQ(game.GetTerraforming(false).size(), names.size());
    }
}

TEST_F(GameTerraformingTest, TheTurnsDrawsComeInAFixedOrderAndCount) {
    game.LoadTerraformings({ShapeFixture("clean_1x1"), ShapeFixture("mountain_1x1")});
    auto lab = Barter("lab", {"bomb_2x2", "fire_2x1"});
    game.LoadTerraformBarters({&lab});
    Rand::SetSeed(5, "test");
    game.ShuffleTerraforming(true);
    // The random shape has no fixed length and each of its cells costs a draw, so the expected
    // total depends on it: a shape of 3 cells gives 2 + 3 + 1 + 3 + 1 = 10.
    const std::int64_t cells = static_cast<std::int64_t>(game.randomTerraforming.size());
    // regular: 1 shuffle + 1 fallback; extra (never loaded): 3; length 1; cells; lab barter 1
    EXPECT_EQ(Rand::DrawCount(), 2 + 3 + 1 + cells + 1);
    // The draw is stored in the test's own barter, as an index into its two shapes.
    EXPECT_TRUE(lab.current == 0 || lab.current == 1);
    for (T kind : game.randomTerraforming) EXPECT_NE(kind, T::Empty);
    const auto first = game.currentTerraformings;
    const auto random = game.randomTerraforming;
    // The same seed must bring back the same picks. An added, dropped or moved draw would shift
    // the values of those after it.
    Rand::SetSeed(5, "test");
    game.ShuffleTerraforming(true);
    EXPECT_EQ(game.currentTerraformings, first);
    EXPECT_EQ(game.randomTerraforming, random);
}

TEST_F(GameTerraformingTest, ALabOfferWithoutShapesIsNotOffered) {
    LogRecorder log;
    auto empty = Barter("empty", {});
    auto full = Barter("full", {"clean_1x1"});
    game.LoadTerraformBarters({&empty, &full});
    ASSERT_EQ(game.GetTerraformBarters(false).size(), 1u);
    // Compares addresses: the game hands back the very barter it was given. The one without shapes
    // is dropped on loading, with a message in the log.
    EXPECT_EQ(game.GetTerraformBarters(false)[0], &full);
    EXPECT_TRUE(log.Contains("Terraform barter [empty] has no shapes"));
    // The dropped barter takes no part in the shuffle and still has no current shape, so
    // CurrentShape has to be tested for null.
    game.ShuffleTerraforming(false);
    EXPECT_EQ(empty.CurrentShape(), nullptr);
    ASSERT_NE(full.CurrentShape(), nullptr);
}

// A lab stays Available as long as one of its barters is untaken and becomes AlreadyUsed with the
// last. Passing true to GetTerraformBarters leaves out those already taken.
TEST_F(GameTerraformingTest, LabBookkeepingCountsEachBarterOncePerTurn) {
    Draw({"........", "........", "........", "........", "........"});
    PlaceLab(4, 7);
    auto first = Barter("lab1", {"clean_1x1"});
    auto second = Barter("lab10", {"mountain_1x1"});
    game.LoadTerraformBarters({&first, &second});
    using F = Game::TerraformFeatureStatus;
    EXPECT_EQ(game.TerraformFeatureAvailable(4, 7), F::Available);
    EXPECT_EQ(game.TerraformFeatureAvailable(0, 0), F::NotAvailable);

    game.turnTerraformBartersTaken.push_back(Game::TerraformBarterKey(4, 7, "lab10"));
    EXPECT_EQ(game.TerraformFeatureAvailable(4, 7), F::Available);
    // "lab1" is a part of "lab10" but a different offer.
    ASSERT_EQ(game.GetTerraformBarters(true).size(), 1u);
    EXPECT_EQ(game.GetTerraformBarters(true)[0], &first);

    game.turnTerraformBartersTaken.push_back(Game::TerraformBarterKey(4, 7, "lab1"));
    EXPECT_EQ(game.TerraformFeatureAvailable(4, 7), F::AlreadyUsed);
    EXPECT_TRUE(game.GetTerraformBarters(true).empty());

    // The list of taken barters belongs to one turn, so ending the turn opens both offers again.
    game.Turn();
    EXPECT_EQ(game.TerraformFeatureAvailable(4, 7), F::Available);
    EXPECT_EQ(game.GetTerraformBarters(true).size(), 2u);
}

TEST_F(GameTerraformingTest, LabCellsAreComparedWhole) {
    Draw({".............", "............."});
    PlaceLab(1, 1);
    auto only = Barter("lab", {"clean_1x1"});
    game.LoadTerraformBarters({&only});
    // Column 12 begins with the digit of column 1, so a comparison by a part of the key would take
    // this entry for the lab at (1, 1).
    game.turnTerraformBartersTaken.push_back(Game::TerraformBarterKey(1, 12, "lab"));
    EXPECT_EQ(game.TerraformFeatureAvailable(1, 1), Game::TerraformFeatureStatus::Available);
    game.turnTerraformBartersTaken.push_back(Game::TerraformBarterKey(1, 1, "lab"));
    EXPECT_EQ(game.TerraformFeatureAvailable(1, 1), Game::TerraformFeatureStatus::AlreadyUsed);
}

TEST_F(GameTerraformingTest, TheLabPriceIsPaidOnlyWhenEveryStockSuffices) {
    TerraformBarter barter;
    // Two resources, so that one can suffice while the other does not. All stocks have to be
    // compared before the first is reduced, or the refused call would leave 2 minerals instead of
    // 12.
    barter.youGive = {{R::Mineral, 10}, {R::Energy, 2}};
    Sys(R::Mineral).current = 12;
    Sys(R::Energy).current = 1;
    EXPECT_FALSE(game.ApplyTerraformingPrice(&barter));
    EXPECT_EQ(Sys(R::Mineral).current, 12);
    // A stock that just equals the price is enough and ends at 0.
    Sys(R::Energy).current = 2;
    EXPECT_TRUE(game.ApplyTerraformingPrice(&barter));
    EXPECT_EQ(Sys(R::Mineral).current, 2);
    EXPECT_EQ(Sys(R::Energy).current, 0);
    // No barter means no price, which counts as paid.
    EXPECT_TRUE(game.ApplyTerraformingPrice(nullptr));
}
