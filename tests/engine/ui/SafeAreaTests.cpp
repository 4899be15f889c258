/*
 * Checks that a rectangle follows the screen's safe area through its anchors, both after a frame
 * and when applied directly.
 */
#include <gmock/gmock.h>

#include "UiTestSupport.h"
#include "engine/ui/SafeArea.h"

namespace {

using engine::ui::Rect;
using engine::ui::Screen;
using engine::ui::Vec2;

class SafeAreaTest : public ui_test::UiTest {};

TEST_F(SafeAreaTest, FitsTheRectangleInsideTheNotchAndFollowsChanges) {
    auto& canvas = MakeCanvas();
    auto& rect = MakeRect(canvas.gameObject(), "safe", 0, 0);
    auto& safe = rect.gameObject().AddComponent<engine::ui::SafeArea>();
    EXPECT_EQ(rect.Size(), (Vec2{1920, 1080}));

    Screen::SetSafeArea({96, 54, 1920 - 96, 1080 - 54});  // notch on the left, bar at the bottom
    Frame(0.016);
    // The anchors are fractions of the screen: 96 / 1920 and 54 / 1080 are both 0.05.
    EXPECT_EQ(rect.anchorMin, (Vec2{0.05f, 0.05f}));
    EXPECT_EQ(rect.anchorMax, (Vec2{1, 1}));
    const Rect area = rect.CanvasRect();
    EXPECT_NEAR(area.x, 96, 1e-3);
    EXPECT_NEAR(area.y, 54, 1e-3);
    EXPECT_NEAR(area.w, 1824, 1e-3);
    EXPECT_NEAR(area.h, 1026, 1e-3);

    // An empty rectangle brings back the full canvas.
    Screen::SetSafeArea({});
    safe.Apply();
    EXPECT_EQ(rect.Size(), (Vec2{1920, 1080}));
}

}  // namespace
