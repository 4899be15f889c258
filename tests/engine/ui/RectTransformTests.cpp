/*
 * Checks where a rectangle lands for given anchors, pivot, position and size, and how points map
 * between its own space, the canvas and the screen. The expected values are worked out for a
 * canvas of 1920 by 1080. Several tests use a parent of 400 by 200 with its origin at the centre,
 * so its edges lie at -200 and 200 across and at -100 and 100 up.
 */
#include <gmock/gmock.h>

#include "UiTestSupport.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::ui::Rect;
using engine::ui::RectTransform;
using engine::ui::Vec2;

class RectTransformTest : public ui_test::UiTest {};

struct AnchorCase {
    const char* name;
    // The cases fill these by position, so their order must match the rows of the table.
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedInParent;  // the rectangle in the parent's space (parent 400 x 200, pivot at centre)
};

TEST_F(RectTransformTest, PlacesTheRectangleByAnchorsPivotPositionAndSize) {
    // When the anchors are apart, sizeDelta is added to their span: "stretched with insets" is 400
    // - 20 by 200 - 40. When they meet, it is the size itself: "top-right" puts its pivot at (200
    // - 5, 100 - 5), and 30 back from there is (165, 65).
    const AnchorCase cases[] = {
        {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {-190, -80, 100, 50}},
        {"top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {30, 30}, {165, 65, 30, 30}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -80, 380, 160}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {-200, 40, 400, 60}},
    };
    auto& canvas = MakeCanvas();
    RectTransform& parent = MakeRect(canvas.gameObject(), "parent", 400, 200);
    for (const AnchorCase& c : cases) {
        RectTransform& child = MakeRect(parent.gameObject(), c.name, 0, 0);
        child.anchorMin = c.anchorMin;
        child.anchorMax = c.anchorMax;
        child.pivot = c.pivot;
        child.anchoredPosition = c.anchoredPosition;
        child.sizeDelta = c.sizeDelta;
        const Rect own = child.GetRect();
        const Vec2 at = child.LocalPosition();
        // GetRect is relative to the child's pivot and LocalPosition is that pivot in the parent's
        // space, so their sum is the rectangle in the parent. For "centred point" that is (0, 0)
        // plus (-50, -25).
        const Rect inParent{at.x + own.x, at.y + own.y, own.w, own.h};
        EXPECT_EQ(inParent, c.expectedInParent) << c.name;
    }
}

TEST_F(RectTransformTest, MapsBetweenOwnSpaceCanvasAndScreen) {
    auto& canvas = MakeCanvas();
    RectTransform& box = MakeRect(canvas.gameObject(), "box", 200, 100);
    box.AnchorAt({0, 0});
    box.anchoredPosition = {300, 400};
    box.gameObject().transform().scale = {2, 2, 1};

    // Own space has its origin at the pivot (the bottom-left here) and is scaled twice.
    EXPECT_EQ(box.LocalToCanvasPoint({10, 10}), (Vec2{320, 420}));
    EXPECT_EQ(box.CanvasToLocalPoint({320, 420}), (Vec2{10, 10}));
    // The scale counts here, so the 200 x 100 box covers 400 x 200.
    EXPECT_EQ(box.CanvasRect(), (Rect{300, 400, 400, 200}));
    // The screen's y runs down from the top: canvas y 420 is screen y 1080 - 420.
    EXPECT_EQ(box.ScreenToLocalPoint({320, 660}), (Vec2{10, 10}));
    EXPECT_TRUE(box.ContainsScreenPoint({320, 660}));
    // The box starts at x 300, so 290 lies just left of it.
    EXPECT_FALSE(box.ContainsScreenPoint({290, 660}));
}

TEST_F(RectTransformTest, RotationTurnsTheCornersAboutThePivot) {
    auto& canvas = MakeCanvas();
    RectTransform& box = MakeRect(canvas.gameObject(), "box", 100, 20);
    box.AnchorAt({0, 0});
    box.pivot = {0, 0};
    box.anchoredPosition = {500, 500};
    box.gameObject().transform().eulerDegrees.z = 90;
    // CanvasRect gives the upright bounds. A quarter turn about (500, 500) points the 100 width up
    // and the 20 height to the left, so x runs from 480 to 500 and y from 500 to 600.
    const Rect bounds = box.CanvasRect();
    EXPECT_NEAR(bounds.x, 480, 1e-3);
    EXPECT_NEAR(bounds.y, 500, 1e-3);
    EXPECT_NEAR(bounds.w, 20, 1e-3);
    EXPECT_NEAR(bounds.h, 100, 1e-3);
}

TEST_F(RectTransformTest, InsetFromAnEdgeAnchorsToThatEdge) {
    auto& canvas = MakeCanvas();
    RectTransform& parent = MakeRect(canvas.gameObject(), "parent", 400, 200);
    RectTransform& child = MakeRect(parent.gameObject(), "child", 0, 0);
    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10, 50);
    // Each call changes one axis only, so the left inset set before it stays.
    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 30);
    const Rect own = child.GetRect();
    const Vec2 at = child.LocalPosition();
    // Left: -200 + 10 is -190. Top: 100 - 20 - 30 puts the lower edge at 50.
    EXPECT_EQ((Rect{at.x + own.x, at.y + own.y, own.w, own.h}), (Rect{-190, 50, 50, 30}));
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsKeepsTheStretch) {
    auto& canvas = MakeCanvas();
    RectTransform& parent = MakeRect(canvas.gameObject(), "parent", 400, 200);
    RectTransform& child = MakeRect(parent.gameObject(), "child", 0, 0);
    // From 0.25 to 0.75 the anchors span half of the parent's 400.
    child.anchorMin = {0.25f, 0};
    child.anchorMax = {0.75f, 1};
    child.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_EQ(child.Size().x, 300);
    EXPECT_EQ(child.sizeDelta.x, 100);  // 300 minus the anchors' 200
}

}  // namespace
