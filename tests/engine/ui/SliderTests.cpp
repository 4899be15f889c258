/*
 * Drives a slider on a 400 x 40 track through its setters and a pointer press, and checks the
 * values that listeners hear and the anchors of the fill and the handle. The fixture wires the
 * parts together and records the notified values in `heard`, so that a test can tell a notified
 * change from a silent one.
 */
#include <gmock/gmock.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Slider.h"

namespace {

using engine::ui::RectTransform;
using engine::ui::Slider;

class SliderTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& canvas = MakeCanvas();
        RectTransform& track = MakeRect(canvas.gameObject(), "slider", 400, 40);
        fill = &MakeRect(track.gameObject(), "fill", 0, 0);
        handle = &MakeRect(track.gameObject(), "handle", 40, 40);
        slider = &track.gameObject().AddComponent<Slider>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->onValueChanged.Add([this](float value) { heard.push_back(value); });
    }
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    Slider* slider = nullptr;
    std::vector<float> heard;
};

TEST_F(SliderTest, ValuesAreClampedRoundedAndShownByFillAndHandle) {
    slider->SetRange(1, 11);
    slider->SetWholeNumbers(true);
    // 5.6 rounds to 6 and 40 is cut to the upper end, 11, which is why the last call with 11
    // changes nothing.
    slider->SetValue(5.6f);
    slider->SetValue(40);
    slider->SetValue(11);  // no change, no call
    EXPECT_THAT(heard, ::testing::ElementsAre(6.0f, 11.0f));
    slider->SetValueWithoutNotify(6);
    EXPECT_EQ(heard.size(), 2u);
    // (6 - 1) / (11 - 1) = 0.5, so the silent set still moves the fill and the handle.
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.5f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.5f);
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.5f);
}

TEST_F(SliderTest, APressOnTheTrackMovesTheValueThere) {
    slider->SetRange(0, 100);
    engine::ui::PointerEvent press;
    // The track runs from 760 to 1160, so 1060 lies 300 / 400 along it.
    press.position = {960 + 100, 540};  // three quarters along the 400-wide track centred on the screen
    slider->OnPointerDown(press);
    EXPECT_FLOAT_EQ(slider->Value(), 75.0f);
}

}  // namespace
