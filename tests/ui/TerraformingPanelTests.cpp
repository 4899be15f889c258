/*
 * Checks the card that shows a terraforming shape as a grid of icons, and the icons themselves. A
 * test fills `types` and calls Reset, which rebuilds the grid; one test leaves Reset out to see
 * the card build itself in a frame. Replaced icons stay in the grid until a frame has run, so the
 * tests tell the icons that count from those on their way out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/layout/GridLayout.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "ui/TerraformingIcon.h"
#include "ui/TerraformingPanel.h"

namespace {

using Kind = Game::Terraforming;

class TerraformingPanelTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::SceneManager::Register("Test", [](engine::Scene&) {});
        engine::World::Start("Test");
        canvas = &MakeCanvas().gameObject();
    }
    void TearDown() override {
        UiTest::TearDown();
        engine::SceneManager::ClearRegistry();
    }

    // Returns the kinds in child order, which is the order of the shape. Cells being destroyed are
    // still children until a frame has run; skipping them lets a rebuild be checked right after
    // Reset.
    std::vector<Kind> ShownKinds(const TerraformingPanel& card) const {
        std::vector<Kind> kinds;
        for (const engine::GameObject* cell : card.gridLayoutGroup->gameObject().Children()) {
            if (cell->IsDestroying()) continue;
            if (const auto* icon = cell->GetComponent<TerraformingIcon>()) kinds.push_back(icon->kind);
        }
        return kinds;
    }

    engine::GameObject* canvas = nullptr;
};

TEST_F(TerraformingPanelTest, FourCellsTakeTwoColumnsEveryOtherSizeThree) {
    struct Case {
        std::size_t cells;
        int columns;
        int rows;
    };
    // The rows are the cells divided by the columns, rounded up: 2 cells in 3 columns make one
    // row, 4 in 2 make two, 9 in 3 make three.
    for (const Case& c :
         std::vector<Case>{{1, 3, 1}, {2, 3, 1}, {3, 3, 1}, {4, 2, 2}, {6, 3, 2}, {9, 3, 3}}) {
        TerraformingPanel& card = TerraformingPanel::Create(*canvas, "Card", 240, 200);
        card.types.assign(c.cells, Kind::Water);
        card.Reset();
        // Lays the grid out at once, so the row count can be read without waiting for a frame.
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*engine::ui::RectTransform::Of(*canvas));
        EXPECT_EQ(card.gridLayoutGroup->constraintCount, c.columns) << c.cells;
        EXPECT_EQ(card.gridLayoutGroup->RowCount(), c.rows) << c.cells;
        EXPECT_EQ(card.IconCount(), c.cells);
        engine::Destroy(card.gameObject());
        Frame();
    }
}

TEST_F(TerraformingPanelTest, ARebuildShowsTheNewShapeInOrderAndAnEmptyShapeShowsNothing) {
    TerraformingPanel& card = TerraformingPanel::Create(*canvas, "Card", 240, 200);
    card.types = {Kind::Bomb, Kind::Fire, Kind::Empty};
    card.Reset();
    EXPECT_EQ(ShownKinds(card), (std::vector<Kind>{Kind::Bomb, Kind::Fire, Kind::Empty}));
    card.types = {Kind::Water, Kind::Water, Kind::Minerals, Kind::Clean};
    card.Reset();
    EXPECT_EQ(ShownKinds(card), (std::vector<Kind>{Kind::Water, Kind::Water, Kind::Minerals, Kind::Clean}));
    Frame();
    // The first shape had three icons and the second has four; a rebuild that kept the old ones
    // would leave seven.
    EXPECT_EQ(card.gridLayoutGroup->gameObject().ChildCount(), 4u);  // the old icons are gone
    card.types.clear();
    card.Reset();
    // No frame runs between Reset and this check, so icons still waiting for their removal must
    // not be counted.
    EXPECT_EQ(card.IconCount(), 0u);
}

TEST_F(TerraformingPanelTest, ACardBuildsItselfBeforeItsFirstFrameAndIconsFitTheCard) {
    TerraformingPanel& card = TerraformingPanel::Create(*canvas, "Card", 240, 200);
    card.types = {Kind::Mountain, Kind::Mountain, Kind::Mountain, Kind::Mountain, Kind::Mountain,
                  Kind::Mountain, Kind::Mountain, Kind::Mountain, Kind::Mountain};
    // Reset is deliberately not called: the count goes from 0 to 9 through the frame alone.
    EXPECT_EQ(card.IconCount(), 0u);
    Frame();
    ASSERT_EQ(card.IconCount(), 9u);
    const engine::ui::Vec2 cell = card.gridLayoutGroup->cellSize;
    EXPECT_EQ(cell.x, cell.y);
    // Nine cells make three rows, so three cell heights and the two gaps between them must fit
    // into the height of 200 less the inset at top and bottom.
    EXPECT_LE(3 * cell.y + 2 * card.gridLayoutGroup->spacing.y, 200 - 2 * TerraformingPanel::kInset);
    EXPECT_GE(cell.x, 48.0f);  // large enough to read on a phone
}

TEST_F(TerraformingPanelTest, PressingTheCardRaisesPressed) {
    TerraformingPanel& card = TerraformingPanel::Create(*canvas, "Card", 240, 200);
    int pressed = 0;
    (void)card.pressed.Add([&pressed] { ++pressed; });
    card.gameObject().GetComponent<engine::ui::Button>()->Click();
    EXPECT_EQ(pressed, 1);
}

TEST_F(TerraformingPanelTest, IconsShowTheSpriteOfTheirKind) {
    const std::vector<std::string> expected{"terraform_bomb",  "terraform_mountain", "terraform_fire",
                                            "terraform_water", "terraform_minerals", "terraform_clean",
                                            "terraform_empty"};
    // The casts tie each number to its sprite, from 0 for the bomb to 6 for the empty cell.
    // Reordering the enumeration, or inserting a kind before the last, makes this test fail.
    for (int value = 0; value < 7; ++value) {
        TerraformingIcon& icon = TerraformingIcon::Create(*canvas, "Icon", 48, static_cast<Kind>(value));
        Frame();
        EXPECT_EQ(icon.image->Sprite(), expected[static_cast<std::size_t>(value)]);
        EXPECT_EQ(TerraformingIcon::SpriteName(static_cast<Kind>(value)),
                  expected[static_cast<std::size_t>(value)]);
    }
    // A number outside the enumeration falls back to the empty cell's sprite.
    EXPECT_EQ(TerraformingIcon::SpriteName(static_cast<Kind>(42)), "terraform_empty");
}

}  // namespace
