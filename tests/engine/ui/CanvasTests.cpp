/*
 * Checks how a canvas scales to the screen, maps points, sorts for drawing and keeps the hit test
 * installed. The expected numbers rest on a reference resolution of 1920 by 1080. The screen size
 * and the hit test are shared by all canvases, while match and sorting order are set on each one.
 */
#include <gmock/gmock.h>

#include "UiTestSupport.h"
#include "engine/input/UiHitTest.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace {

using engine::ui::Screen;
using engine::ui::Vec2;

class CanvasTest : public ui_test::UiTest {};

struct ScaleCase {
    int width, height;
    float match;
    float expectedScale;
};

TEST_F(CanvasTest, ScalesTheReferenceResolutionToTheScreen) {
    // A match of 0 follows the width and 1 the height: 1920 x 540 has ratios 1.0 and 0.5, so it
    // scales by 1.0 or 0.5. In the rows with match 0.5 both ratios agree.
    const ScaleCase cases[] = {
        {1920, 1080, 0.5f, 1.0f}, {960, 540, 0.5f, 0.5f},  {3840, 2160, 0.0f, 2.0f},
        {1920, 540, 0.0f, 1.0f},  {1920, 540, 1.0f, 0.5f}, {2400, 1080, 1.0f, 1.0f},
    };
    auto& canvas = MakeCanvas();
    for (const ScaleCase& c : cases) {
        Screen::SetSize(c.width, c.height);
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactor(), c.expectedScale, 1e-5)
            << c.width << "x" << c.height << " match " << c.match;
        const Vec2 size = canvas.Size();
        // Canvas units times the scale must give back the screen: 1920 x 540 at 0.5 means a canvas
        // of 3840 x 1080.
        EXPECT_NEAR(size.x * c.expectedScale, c.width, 1e-2);
        EXPECT_NEAR(size.y * c.expectedScale, c.height, 1e-2);
    }
}

TEST_F(CanvasTest, ScreenPixelsMapToCanvasUnitsWithYUp) {
    Screen::SetSize(960, 540);
    auto& canvas = MakeCanvas();
    // Pixel y 540 is the bottom edge, so it becomes canvas y 0. At scale 0.5, pixel (480, 0) is
    // 960 units across and 1080 up.
    EXPECT_EQ(canvas.ScreenToCanvas({0, 540}), (Vec2{0, 0}));
    EXPECT_EQ(canvas.ScreenToCanvas({480, 0}), (Vec2{960, 1080}));
    EXPECT_EQ(*canvas.CanvasToScreen({960, 1080}), (Vec2{480, 0}));
}

TEST_F(CanvasTest, DrawsBySortingOrderAndSkipsNestedCanvases) {
    auto& back = MakeCanvas("back");
    auto& front = MakeCanvas("front");
    front.sortingOrder = 5;
    back.sortingOrder = 1;
    auto& nested =
        MakeRect(front.gameObject(), "nested", 10, 10).gameObject().AddComponent<engine::ui::Canvas>();
    (void)nested;
    const auto order = engine::ui::Canvas::DrawOrder();
    // Stops the test on a wrong count, since the next lines index the list.
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], &back);
    EXPECT_EQ(order[1], &front);
}

TEST_F(CanvasTest, TheHitTestAnswersWhileAnyCanvasLives) {
    EXPECT_FALSE(engine::UiHitTest::IsInstalled());
    auto& first = MakeCanvas("first");
    auto& second = MakeCanvas("second");
    EXPECT_TRUE(engine::UiHitTest::IsInstalled());
    engine::Destroy(first.gameObject());
    // Destroyed objects go at the end of the frame, so the check has to wait for one.
    Frame();
    EXPECT_TRUE(engine::UiHitTest::IsInstalled());
    engine::Destroy(second.gameObject());
    Frame();
    EXPECT_FALSE(engine::UiHitTest::IsInstalled());
}

}  // namespace
