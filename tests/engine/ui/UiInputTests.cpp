/*
 * Feeds raw pointer events into the input system and checks which button gets the click, with
 * overlapping buttons, stacked canvases, a blocking panel, a disabled button, a release elsewhere
 * and a drag in a scroll view. Buttons are placed at canvas points and add their names to
 * `clicks`. A simulated frame has a fixed order: begin the input frame, feed the events, then
 * process them.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/input/InputEvent.h"
#include "engine/input/UiHitTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiInput.h"

namespace {

using engine::Input;
using engine::InputEvent;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::UiInput;
using engine::ui::Vec2;

class UiInputTest : public ui_test::UiTest {
protected:
    // A button of the given size centred at a canvas point (the canvas is the screen, 1:1).
    Button& MakeButton(engine::GameObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
        auto& rect = MakeRect(parent, name, size.x, size.y);
        // Anchored at the parent's corner instead of its centre, so that anchoredPosition can be
        // given directly as a canvas point.
        rect.AnchorAt({0, 0});
        rect.pivot = {0.5f, 0.5f};
        rect.anchoredPosition = centre;
        rect.gameObject().AddComponent<Image>();
        Button& button = rect.gameObject().AddComponent<Button>();
        button.onClick.Add([this, name] { clicks.push_back(name); });
        return button;
    }

    // Canvas y is up; the screen's is down.
    static glm::vec2 Screen(Vec2 canvasPoint) { return {canvasPoint.x, 1080.0f - canvasPoint.y}; }

    // The press and the release fall in separate frames and at the same point, so the button sees
    // a whole click.
    void Tap(Vec2 canvasPoint) {
        Input::BeginFrame();
        Input::Feed(InputEvent::PointerMove(Screen(canvasPoint)));
        Input::Feed(InputEvent::PointerDown(Screen(canvasPoint)));
        UiInput::Process();
        Input::BeginFrame();
        Input::Feed(InputEvent::PointerUp(Screen(canvasPoint)));
        UiInput::Process();
    }

    std::vector<std::string> clicks;
};

TEST_F(UiInputTest, ATapReachesTheTopMostButtonOnly) {
    auto& canvas = MakeCanvas();
    MakeButton(canvas.gameObject(), "back", {500, 500}, {400, 400});
    MakeButton(canvas.gameObject(), "front", {600, 500}, {200, 200});  // drawn later, so on top
    // 650 lies in both buttons (back spans 300 to 700, front 500 to 700), while 350 lies in the
    // back one only.
    Tap({650, 500});
    Tap({350, 500});
    EXPECT_THAT(clicks, ::testing::ElementsAre("front", "back"));
}

TEST_F(UiInputTest, AHigherCanvasCoversALowerOne) {
    auto& low = MakeCanvas("low");
    auto& high = MakeCanvas("high");
    high.sortingOrder = 10;
    // Made before the map button, so it is the canvas's sorting order, not the order in which the
    // buttons were made, that puts it on top.
    MakeButton(high.gameObject(), "dialog", {500, 500}, {300, 300});
    MakeButton(low.gameObject(), "map button", {500, 500}, {300, 300});
    Tap({500, 500});
    EXPECT_THAT(clicks, ::testing::ElementsAre("dialog"));
}

TEST_F(UiInputTest, ABlockingPanelSwallowsTapsAndTellsTheCamera) {
    auto& canvas = MakeCanvas();
    MakeButton(canvas.gameObject(), "under", {500, 500}, {200, 200});
    auto& overlay = MakeRect(canvas.gameObject(), "overlay", 0, 0);
    // Stretching makes the 0 x 0 rectangle cover the whole canvas, and as a later sibling it lies
    // above the button.
    overlay.Stretch();
    // There is no button on the overlay: an Image alone is enough to catch the tap.
    overlay.gameObject().AddComponent<Image>().color = {0, 0, 0, 0.5f};
    Tap({500, 500});
    EXPECT_TRUE(clicks.empty());
    // UiHitTest gets its answers from UiInput through this hook, so it is installed before the
    // first query and held for both.
    engine::Subscription hitTest = UiInput::InstallHitTest();
    EXPECT_TRUE(engine::UiHitTest::IsOverUi(Screen({500, 500})));

    // A group that lets rays through hands the tap to what lies beneath.
    overlay.gameObject().AddComponent<engine::ui::CanvasGroup>().blocksRaycasts = false;
    Tap({500, 500});
    EXPECT_THAT(clicks, ::testing::ElementsAre("under"));
    // This point is far from the button, which spans 400 to 600; only the overlay covers it, and
    // that no longer blocks.
    EXPECT_FALSE(engine::UiHitTest::IsOverUi(Screen({1500, 900})));
}

TEST_F(UiInputTest, NonInteractableButtonsDoNotClickButStillBlock) {
    auto& canvas = MakeCanvas();
    MakeButton(canvas.gameObject(), "under", {500, 500}, {200, 200});
    Button& disabled = MakeButton(canvas.gameObject(), "disabled", {500, 500}, {200, 200});
    // The disabled button covers the other exactly, so `clicks` would hold "under" if it let the
    // tap through and "disabled" if it reacted itself.
    disabled.interactable = false;
    Tap({500, 500});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiInputTest, ReleasingOffTheButtonIsNoClick) {
    auto& canvas = MakeCanvas();
    MakeButton(canvas.gameObject(), "button", {500, 500}, {100, 100});
    Input::BeginFrame();
    Input::Feed(InputEvent::PointerDown(Screen({500, 500})));
    UiInput::Process();
    Input::BeginFrame();
    // The button spans 450 to 550, so the release at 900 is well outside it.
    Input::Feed(InputEvent::PointerUp(Screen({900, 500})));
    UiInput::Process();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiInputTest, DraggingAButtonInsideAScrollViewScrollsInsteadOfClicking) {
    auto& canvas = MakeCanvas();
    auto& viewport = MakeRect(canvas.gameObject(), "viewport", 400, 400);
    viewport.AnchorAt({0, 0});
    viewport.pivot = {0, 0};
    viewport.anchoredPosition = {100, 100};
    viewport.gameObject().AddComponent<Image>();
    auto& scroll = viewport.gameObject().AddComponent<engine::ui::ScrollView>();
    auto& content = MakeRect(viewport.gameObject(), "content", 400, 1200);
    // The content hangs from the top of the viewport, at canvas y 500, and a positive
    // anchoredPosition.y scrolls it up.
    content.anchorMin = content.anchorMax = content.pivot = {0, 1};
    scroll.content = &content;
    // The position counts from the content's top-left corner, at canvas (100, 500), once the row
    // is re-anchored below. Its centre is then (300, 400), right where the press lands.
    Button& row = MakeButton(content.gameObject(), "row", {200, -100}, {400, 100});
    auto* rowRect = engine::ui::RectTransform::Of(row.gameObject());
    rowRect->anchorMin = rowRect->anchorMax = {0, 1};  // hangs from the content's top-left corner

    Input::BeginFrame();
    Input::Feed(InputEvent::PointerDown(Screen({300, 400})));
    UiInput::Process();
    // The finger climbs from 400 to 500 over three frames and the row moves along with it to
    // 450..550. The row still lies under the release point, so it is the drag that has to prevent
    // the click.
    for (float y : {420.0f, 450.0f, 500.0f}) {
        Input::BeginFrame();
        Input::Feed(InputEvent::PointerMove(Screen({300, y})));
        UiInput::Process();
    }
    Input::BeginFrame();
    Input::Feed(InputEvent::PointerUp(Screen({300, 500})));
    UiInput::Process();

    EXPECT_TRUE(clicks.empty());
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, 100.0f);  // follows the finger from where it went down
}

}  // namespace
