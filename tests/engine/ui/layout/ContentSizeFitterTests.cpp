/*
 * Checks that a fitter sizes its own rectangle from what the layout components on the same object
 * report, in preferred and in minimum mode, on one axis or both. The tests build a small tree,
 * force a rebuild at once instead of running a frame, and read the resulting size.
 */
#include <gmock/gmock.h>

#include "engine/ui/UiTestSupport.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayout.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/VerticalLayout.h"

namespace {

using engine::ui::ContentSizeFitter;
using engine::ui::LayoutRebuilder;
using engine::ui::RectTransform;
using engine::ui::Vec2;

class ContentSizeFitterTest : public ui_test::UiTest {};

TEST_F(ContentSizeFitterTest, GrowsAListToItsRowsAndShrinksItAgain) {
    auto& canvas = MakeCanvas();
    RectTransform& list = MakeRect(canvas.gameObject(), "list", 300, 10);
    auto& layout = list.gameObject().AddComponent<engine::ui::VerticalLayout>();
    layout.spacing = 10;
    // The order is left, right, top, bottom, so the 15s go above and below the rows.
    layout.padding = {0, 0, 15, 15};
    auto& fitter = list.gameObject().AddComponent<ContentSizeFitter>();
    fitter.verticalFit = ContentSizeFitter::Fit::PreferredSize;
    MakeRect(list.gameObject(), "row", 300, 40);
    RectTransform& second = MakeRect(list.gameObject(), "row", 300, 40);
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    // Only the height is fitted: it becomes 120, while the width keeps its 300.
    EXPECT_EQ(list.Size(), (Vec2{300, 15 + 40 + 10 + 40 + 15}));

    second.gameObject().SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    // The hidden row takes its spacing with it, which leaves 70 and not 80.
    EXPECT_EQ(list.Size().y, 15 + 40 + 15);
}

TEST_F(ContentSizeFitterTest, FitsBothAxesOfAGridAndKeepsStretchedAnchors) {
    auto& canvas = MakeCanvas();
    RectTransform& holder = MakeRect(canvas.gameObject(), "holder", 1000, 1000);
    RectTransform& rect = MakeRect(holder.gameObject(), "grid", 0, 0);
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};  // stretched across the holder
    auto& grid = rect.gameObject().AddComponent<engine::ui::GridLayout>();
    grid.cellSize = {50, 50};
    grid.constraint = engine::ui::GridLayout::Constraint::FixedColumnCount;
    grid.constraintCount = 4;
    auto& fitter = rect.gameObject().AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = ContentSizeFitter::Fit::PreferredSize;
    fitter.verticalFit = ContentSizeFitter::Fit::PreferredSize;
    for (int i = 0; i < 6; ++i) MakeRect(rect.gameObject(), "cell", 1, 1);
    // The holder has no layout of its own; the rebuild has to reach the grid below it.
    LayoutRebuilder::ForceRebuildLayoutImmediate(holder);
    // Six cells in four columns make two rows: 4 x 50 wide and 2 x 50 high.
    EXPECT_EQ(rect.Size(), (Vec2{200, 100}));
    // With the anchors 1000 apart, the width is 1000 + sizeDelta.x. The fitter must therefore
    // store -800 to get 200; storing 200 would give 1200.
    EXPECT_EQ(rect.sizeDelta.x, 200 - 1000);
}

TEST_F(ContentSizeFitterTest, MinSizeFitUsesTheLayoutElementsMinimum) {
    auto& canvas = MakeCanvas();
    RectTransform& rect = MakeRect(canvas.gameObject(), "box", 10, 10);
    auto& element = rect.gameObject().AddComponent<engine::ui::LayoutElement>();
    element.minWidth = 120;
    // Larger than the minimum on purpose, so that a fit to the wrong one of the two would show.
    element.preferredWidth = 200;
    rect.gameObject().AddComponent<ContentSizeFitter>().horizontalFit = ContentSizeFitter::Fit::MinSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    EXPECT_EQ(rect.Size().x, 120);
}

}  // namespace
