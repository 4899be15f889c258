/*
 * Checks the row and column layouts: padding and spacing, alignment in spare room, sharing room
 * among children whose size the layout controls, children that are skipped, and nesting. The tests
 * give a parent a layout, force a rebuild and compare the children's rectangles, measured from the
 * parent's top-left corner. Unless control of the child size is switched on, children keep the
 * size they were made with and only their position is set.
 */
#include <gmock/gmock.h>

#include <vector>

#include "engine/ui/UiTestSupport.h"
#include "engine/ui/layout/HorizontalLayout.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/LinearLayout.h"
#include "engine/ui/layout/VerticalLayout.h"

namespace {

using engine::ui::HorizontalLayout;
using engine::ui::LayoutElement;
using engine::ui::LayoutGroup;
using engine::ui::LayoutRebuilder;
using engine::ui::Rect;
using engine::ui::RectTransform;
using engine::ui::VerticalLayout;

class LinearLayoutTest : public ui_test::UiTest {};

TEST_F(LinearLayoutTest, VerticalStacksChildrenWithPaddingAndSpacing) {
    auto& canvas = MakeCanvas();
    RectTransform& column = MakeRect(canvas.gameObject(), "column", 300, 500);
    auto& layout = column.gameObject().AddComponent<VerticalLayout>();
    // The order is left, right, top, bottom; the 5 moves no child here and shows only in the
    // preferred height.
    layout.padding = {10, 10, 20, 5};
    layout.spacing = 8;
    RectTransform& a = MakeRect(column.gameObject(), "a", 100, 40);
    RectTransform& b = MakeRect(column.gameObject(), "b", 200, 60);
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);

    EXPECT_EQ(FromTopLeft(a), (Rect{10, 20, 100, 40}));
    // b starts below a and one gap: 20 + 40 + 8 = 68.
    EXPECT_EQ(FromTopLeft(b), (Rect{10, 68, 200, 60}));
    EXPECT_EQ(layout.PreferredSize(1), 20 + 40 + 8 + 60 + 5);
    // Along the stack the sizes add up, but across it only the widest child counts. The column's
    // own 300 x 500 plays no part in either.
    EXPECT_EQ(layout.PreferredSize(0), 10 + 200 + 10);
}

TEST_F(LinearLayoutTest, AlignmentPlacesTheRowInTheSpareRoom) {
    struct Case {
        LayoutGroup::Alignment alignment;
        float expectedLeft, expectedTop;
    };
    // The children fill 200 x 20 of the 400 x 100 row, so 200 x 80 is spare. The alignment puts
    // none, half or all of that to the left of and above them.
    const Case cases[] = {
        {LayoutGroup::Alignment::UpperLeft, 0, 0},
        {LayoutGroup::Alignment::MiddleCenter, 100, 40},
        {LayoutGroup::Alignment::LowerRight, 200, 80},
    };
    for (const Case& c : cases) {
        auto& canvas = MakeCanvas();
        RectTransform& row = MakeRect(canvas.gameObject(), "row", 400, 100);
        auto& layout = row.gameObject().AddComponent<HorizontalLayout>();
        layout.childAlignment = c.alignment;
        RectTransform& a = MakeRect(row.gameObject(), "a", 100, 20);
        RectTransform& b = MakeRect(row.gameObject(), "b", 100, 20);
        LayoutRebuilder::ForceRebuildLayoutImmediate(row);
        EXPECT_EQ(FromTopLeft(a), (Rect{c.expectedLeft, c.expectedTop, 100, 20}));
        // Both children shift as one block, so the second stays 100 to the right of the first
        // whatever the alignment.
        EXPECT_EQ(FromTopLeft(b), (Rect{c.expectedLeft + 100, c.expectedTop, 100, 20}));
    }
}

TEST_F(LinearLayoutTest, ControlledChildrenShareTheRoomByPreferredAndFlexibleSizes) {
    auto& canvas = MakeCanvas();
    RectTransform& row = MakeRect(canvas.gameObject(), "row", 500, 50);
    auto& layout = row.gameObject().AddComponent<HorizontalLayout>();
    // From here on the layout sets the children's sizes from their LayoutElements, so the 0 x 0
    // they are made with does not matter.
    layout.controlChildWidth = true;
    layout.controlChildHeight = true;
    layout.spacing = 10;
    RectTransform& fixed = MakeRect(row.gameObject(), "fixed", 0, 0);
    auto& fixedElement = fixed.gameObject().AddComponent<LayoutElement>();
    fixedElement.preferredWidth = 100;
    RectTransform& stretchy = MakeRect(row.gameObject(), "stretchy", 0, 0);
    auto& stretchyElement = stretchy.gameObject().AddComponent<LayoutElement>();
    stretchyElement.preferredWidth = 50;
    // This is the only flexible width in the row, so it takes all the room left: 500 - 100 - 50 -
    // 10 = 340, which makes the child 50 + 340 = 390 wide.
    stretchyElement.flexibleWidth = 1;
    stretchyElement.flexibleHeight = 1;
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);

    // Without a flexible width the child stays at its preferred 100, and with neither a preferred
    // nor a flexible height it ends up 0 high.
    EXPECT_EQ(FromTopLeft(fixed), (Rect{0, 0, 100, 0}));
    // The spare 500 - 160 goes to the flexible child on top of its preferred 50.
    EXPECT_EQ(FromTopLeft(stretchy), (Rect{110, 0, 390, 50}));
}

TEST_F(LinearLayoutTest, IgnoredAndInactiveChildrenTakeNoPlace) {
    auto& canvas = MakeCanvas();
    RectTransform& column = MakeRect(canvas.gameObject(), "column", 100, 300);
    column.gameObject().AddComponent<VerticalLayout>().spacing = 5;
    RectTransform& a = MakeRect(column.gameObject(), "a", 100, 50);
    RectTransform& floating = MakeRect(column.gameObject(), "floating", 30, 30);
    // An ignored child is still active and visible, but the layout must neither move it nor keep a
    // place for it.
    floating.gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
    floating.anchoredPosition = {7, 7};
    RectTransform& hidden = MakeRect(column.gameObject(), "hidden", 100, 50);
    hidden.gameObject().SetActive(false);
    RectTransform& b = MakeRect(column.gameObject(), "b", 100, 50);
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);

    EXPECT_EQ(FromTopLeft(a).y, 0);
    // One row and one gap, 50 + 5: the two skipped children between a and b add no spacing of
    // their own.
    EXPECT_EQ(FromTopLeft(b).y, 55);
    EXPECT_EQ(floating.anchoredPosition, (engine::ui::Vec2{7, 7}));
}

TEST_F(LinearLayoutTest, NestedLayoutsReportTheirContentUpwards) {
    auto& canvas = MakeCanvas();
    RectTransform& column = MakeRect(canvas.gameObject(), "column", 400, 400);
    auto& outer = column.gameObject().AddComponent<VerticalLayout>();
    outer.controlChildWidth = true;
    outer.controlChildHeight = true;
    // The row's content is only 80 wide, so it is this setting that gives the row the full 400.
    outer.forceExpandWidth = true;
    RectTransform& row = MakeRect(column.gameObject(), "row", 0, 0);
    row.gameObject().AddComponent<HorizontalLayout>().padding = {0, 0, 4, 6};
    MakeRect(row.gameObject(), "cell", 80, 30);
    // Rebuilding the outer column is enough, but the row's size must be known before the column
    // can place it. The row reports the cell's 30 plus its padding of 4 and 6, which gives the
    // height of 40.
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    EXPECT_EQ(FromTopLeft(row), (Rect{0, 0, 400, 40}));
}

}  // namespace
