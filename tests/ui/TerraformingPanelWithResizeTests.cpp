/*
 * Checks the card variant whose width grows with its shape. Each test sets up `types`, calls Reset
 * to build the grid and then Resize to fit the width, and compares the result with the width the
 * card was created with. The height has to stay as it was.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/layout/GridLayout.h"
#include "ui/TerraformingPanelWithResize.h"

namespace {

using Kind = Game::Terraforming;

class TerraformingPanelWithResizeTest : public ui_test::UiTest {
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

    engine::GameObject* canvas = nullptr;
};

TEST_F(TerraformingPanelWithResizeTest, TheWidthFollowsTheColumnsTheShapeFills) {
    struct Case {
        std::size_t cells;
        float width;
    };
    // The width is 70 times the columns really filled, the smaller of cells and grid columns: 2
    // cells fill two of three columns and give 140, 4 cells in two columns also 140, 9 cells in
    // three 210.
    for (const Case& c : std::vector<Case>{{1, 70}, {2, 140}, {3, 210}, {4, 140}, {6, 210}, {9, 210}}) {
        TerraformingPanelWithResize& card = TerraformingPanelWithResize::Create(*canvas, "Card", 70, 160);
        card.types.assign(c.cells, Kind::Clean);
        card.Reset();
        card.Resize();
        EXPECT_FLOAT_EQ(card.rt()->Size().x, c.width) << c.cells;
        EXPECT_FLOAT_EQ(card.rt()->Size().y, 160) << c.cells;
        // Sized for the grown card, the icons fit it.
        const engine::ui::GridLayout& grid = *card.gridLayoutGroup;
        const int columns = grid.constraintCount < static_cast<int>(c.cells) ? grid.constraintCount
                                                                             : static_cast<int>(c.cells);
        // The gaps between the icons are left out of this sum; it compares the icon widths alone
        // with the space inside the insets.
        EXPECT_LE(static_cast<float>(columns) * grid.cellSize.x, c.width - 2 * TerraformingPanel::kInset);
        EXPECT_GE(grid.cellSize.x, 40.0f) << c.cells;
        // Resizing again does not compound.
        card.Resize();
        // For two cells, doubling the current width instead of the original would give 280 here.
        EXPECT_FLOAT_EQ(card.rt()->Size().x, c.width) << c.cells;
        engine::Destroy(card.gameObject());
        Frame();
    }
}

TEST_F(TerraformingPanelWithResizeTest, WithoutCellsTheWidthStays) {
    TerraformingPanelWithResize& card = TerraformingPanelWithResize::Create(*canvas, "Card", 70, 160);
    // `types` is still empty, and no filled columns would make a width of 0; the card keeps its 70
    // instead.
    card.Reset();
    card.Resize();
    EXPECT_FLOAT_EQ(card.rt()->Size().x, 70);
    EXPECT_FLOAT_EQ(card.OriginalWidth(), 70);
    EXPECT_EQ(card.IconCount(), 0u);
}

}  // namespace
