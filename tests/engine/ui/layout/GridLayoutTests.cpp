/*
 * Checks where a grid puts its cells, how it counts rows and columns and what size it reports,
 * with a fixed column count, a flexible one and a centred block. The tests fill a grid with small
 * children, force a rebuild and read back the grid's counts or the children's corners. Corners are
 * measured from the grid's top-left with y down, so the expected numbers add up from padding, cell
 * size and spacing.
 */
#include <gmock/gmock.h>

#include <vector>

#include "engine/ui/UiTestSupport.h"
#include "engine/ui/layout/GridLayout.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace {

using engine::ui::GridLayout;
using engine::ui::LayoutRebuilder;
using engine::ui::RectTransform;
using engine::ui::Vec2;

class GridLayoutTest : public ui_test::UiTest {
protected:
    // The top-left corner of each child, measured from the grid's top-left corner, y down.
    static std::vector<Vec2> Corners(const std::vector<RectTransform*>& children) {
        std::vector<Vec2> corners;
        for (const RectTransform* child : children) {
            const auto box = FromTopLeft(*child);
            corners.push_back({box.x, box.y});
        }
        return corners;
    }

    std::vector<RectTransform*> Fill(RectTransform& grid, int count) {
        std::vector<RectTransform*> children;
        // The children start at 1 x 1, so the 100 x 50 checked in the first test can only come
        // from cellSize.
        for (int i = 0; i < count; ++i) children.push_back(&MakeRect(grid.gameObject(), "cell", 1, 1));
        return children;
    }
};

TEST_F(GridLayoutTest, FixedColumnsFillRowByRowAndCanChangeAtRunTime) {
    auto& canvas = MakeCanvas();
    RectTransform& rect = MakeRect(canvas.gameObject(), "grid", 500, 500);
    auto& grid = rect.gameObject().AddComponent<GridLayout>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 5};
    grid.padding = {20, 0, 30, 0};
    grid.constraint = GridLayout::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    const auto children = Fill(rect, 5);
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    // Columns are 100 + 10 = 110 apart and rows 50 + 5 = 55, starting at the left padding 20 and
    // the top padding 30. The fifth child is alone in the third row, at 30 + 2 x 55 = 140.
    EXPECT_THAT(Corners(children), ::testing::ElementsAre(Vec2{20, 30}, Vec2{130, 30}, Vec2{20, 85},
                                                          Vec2{130, 85}, Vec2{20, 140}));
    EXPECT_EQ(grid.RowCount(), 3);
    // Axis 1 is the height. The last row has no spacing after it, hence the - 5, which gives 190.
    EXPECT_EQ(grid.PreferredSize(1), 30 + 3 * 55 - 5);
    EXPECT_EQ(children[0]->Size(), (Vec2{100, 50}));

    // A new count and a rebuild are enough to move the same children: the third goes from (20, 85)
    // to (240, 30).
    grid.constraintCount = 3;
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    EXPECT_THAT(Corners(children), ::testing::ElementsAre(Vec2{20, 30}, Vec2{130, 30}, Vec2{240, 30},
                                                          Vec2{20, 85}, Vec2{130, 85}));
    EXPECT_EQ(grid.PreferredSize(0), 20 + 3 * 110 - 10);
}

TEST_F(GridLayoutTest, FlexibleGridFitsAsManyColumnsAsTheWidthAllows) {
    auto& canvas = MakeCanvas();
    RectTransform& rect = MakeRect(canvas.gameObject(), "grid", 350, 400);
    auto& grid = rect.gameObject().AddComponent<GridLayout>();
    grid.cellSize = {100, 100};
    grid.spacing = {20, 20};
    Fill(rect, 7);
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    EXPECT_EQ(grid.ColumnCount(), 3);  // 3 x 100 + 2 x 20 = 340 fits in 350; 4 would need 460
    // Seven cells in three columns fill 3 + 3 + 1, and the unfinished row counts too.
    EXPECT_EQ(grid.RowCount(), 3);
}

TEST_F(GridLayoutTest, CentredAlignmentCentresTheUsedCells) {
    auto& canvas = MakeCanvas();
    RectTransform& rect = MakeRect(canvas.gameObject(), "grid", 400, 300);
    auto& grid = rect.gameObject().AddComponent<GridLayout>();
    grid.cellSize = {100, 100};
    grid.constraint = GridLayout::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    grid.childAlignment = GridLayout::Alignment::MiddleCenter;
    const auto children = Fill(rect, 2);
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    // The two cells form a 200 x 100 block in a 400 x 300 grid, which leaves (400 - 200) / 2 = 100
    // on the left and (300 - 100) / 2 = 100 above.
    EXPECT_THAT(Corners(children), ::testing::ElementsAre(Vec2{100, 100}, Vec2{200, 100}));
}

}  // namespace
