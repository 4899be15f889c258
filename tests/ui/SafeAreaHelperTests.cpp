/*
 * Checks the left and bottom safe-area offsets against simulated screens, then their application
 * to a rectangle. Each case sets the screen size before the safe area, reads both getters and lets
 * the apply calls move a panel by the same offsets times a factor.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTestSupport.h"
#include "ui/SafeAreaHelper.h"

namespace {

class SafeAreaHelperTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::SceneManager::Register("Test", [](engine::Scene&) {});
        engine::World::Start("Test");
    }
    void TearDown() override {
        UiTest::TearDown();
        engine::SceneManager::ClearRegistry();
    }
};

TEST_F(SafeAreaHelperTest, TheLeftOffsetCountsInLandscapeOnlyTheBottomOneInBoth) {
    struct Case {
        const char* name;
        int width, height;
        engine::ui::Rect safe;
        float left, bottom;
    };
    // The rectangles read x, y, width, height: 132 + 2268 makes 2400. The portrait row has a left
    // inset of 40 that must read as 0, while an empty rectangle stands for no insets.
    const std::vector<Case> cases{
        {"landscape notch left", 2400, 1080, {132, 0, 2268, 1080}, 132, 0},
        {"landscape home bar", 2400, 1080, {0, 63, 2400, 1017}, 0, 63},
        {"portrait notch", 1080, 2400, {40, 90, 1000, 2200}, 0, 90},
        {"no insets", 1920, 1080, {}, 0, 0},
    };
    for (const Case& c : cases) {
        engine::ui::Screen::SetSize(c.width, c.height);
        engine::ui::Screen::SetSafeArea(c.safe);
        EXPECT_FLOAT_EQ(SafeAreaHelper::GetLeftSafeAreaOffset(), c.left) << c.name;
        EXPECT_FLOAT_EQ(SafeAreaHelper::GetBottomSafeAreaOffset(), c.bottom) << c.name;
        engine::ui::RectTransform& rect =
            MakeRect(engine::SceneManager::Active().CreateObject("Root"), "Panel", 10, 10);
        // Starting away from zero shows that the offset is added, not assigned: the first row
        // gives x = 5 + 132 * 0.5 = 71.
        rect.anchoredPosition = {5, 7};
        SafeAreaHelper::ApplyLeftSafeOffset(rect, 0.5f);
        SafeAreaHelper::ApplyBottomSafeOffset(rect, 2.0f);
        EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 5 + c.left * 0.5f) << c.name;
        EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 7 + c.bottom * 2.0f) << c.name;
    }
}

}  // namespace
