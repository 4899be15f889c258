/*
 * Checks vertical scrolling of content 1300 high in a viewport of 300, by normalised position, by
 * wheel and for content that is too short to scroll. The tests read the result from the content's
 * anchored y, which runs from 0 at the top to 1000 at the bottom.
 */
#include <gmock/gmock.h>

#include "UiTestSupport.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"

namespace {

using engine::ui::RectTransform;
using engine::ui::ScrollView;
using engine::ui::Vec2;

class ScrollViewTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& canvas = MakeCanvas();
        RectTransform& viewport = MakeRect(canvas.gameObject(), "viewport", 400, 300);
        scroll = &viewport.gameObject().AddComponent<ScrollView>();
        content = &MakeRect(viewport.gameObject(), "content", 400, 1300);
        // Hanging the content from the top edge makes y 0 the resting place and a larger y further
        // down the list.
        content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1};
        scroll->content = content;
    }
    ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollViewTest, NormalisedPositionRunsFromTheTopAtOneToTheBottomAtZero) {
    struct Case {
        float normalized;
        float expectedOffset;  // how far the content has moved up
    };
    // The range is 1300 - 300 = 1000 and the offset is (1 - position) * 1000, so 0.5 gives 500; -3
    // is clamped to 0.
    for (const Case c : {Case{1.0f, 0.0f}, Case{0.5f, 500.0f}, Case{0.0f, 1000.0f}, Case{-3.0f, 1000.0f}}) {
        scroll->SetVerticalNormalizedPosition(c.normalized);
        EXPECT_FLOAT_EQ(content->anchoredPosition.y, c.expectedOffset) << c.normalized;
        EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), std::clamp(c.normalized, 0.0f, 1.0f));
    }
}

TEST_F(ScrollViewTest, TheWheelScrollsWithinTheEdges) {
    engine::ui::PointerEvent wheel;
    wheel.wheel = {0, -1};  // towards the player: further down the list
    scroll->OnScroll(wheel);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, scroll->scrollSensitivity);
    // Far more than the way back to the top, so the offset has to stop at 0.
    wheel.wheel = {0, 100};
    scroll->OnScroll(wheel);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0.0f);
}

TEST_F(ScrollViewTest, ShortContentRestsAtTheTopAndTheViewportClips) {
    content->sizeDelta = {400, 100};
    // Content of 100 leaves no range in a viewport of 300, so the next frame must undo this
    // offset.
    content->anchoredPosition = {0, 50};
    Frame(0.016);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0.0f);
    // The fixture adds no mask, so it comes with the scroll view.
    EXPECT_NE(scroll->gameObject().GetComponent<engine::ui::RectMask>(), nullptr);
    EXPECT_EQ(scroll->NormalizedPosition(), (Vec2{0, 1}));
}

}  // namespace
