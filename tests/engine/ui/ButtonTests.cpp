/*
 * Checks how a button turns clicks and pointer events into listener calls and into a change of
 * look. Each test builds one button that shares its object with an image, and the image's active
 * sprite or tint shows which state was applied. Whether the button reacts depends on its own flag
 * and on a canvas group above it.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

using engine::ui::Button;
using engine::ui::Selectable;

class ButtonTest : public ui_test::UiTest {
protected:
    Button& MakeButton() {
        auto& canvas = MakeCanvas();
        auto& object = MakeRect(canvas.gameObject(), "button", 200, 80).gameObject();
        image = &object.AddComponent<engine::ui::Image>();
        return object.AddComponent<Button>();
    }
    engine::ui::Image* image = nullptr;
};

TEST_F(ButtonTest, ClickRunsTheListenersInOrderWhileInteractable) {
    Button& button = MakeButton();
    std::vector<std::string> journal;
    button.onClick.Add([&] { journal.push_back("hide"); });
    // Add returns a handle, which is needed later to remove this one listener.
    const auto extra = button.onClick.Add([&] { journal.push_back("extra"); });
    button.Click();
    button.onClick.Remove(extra);
    button.Click();
    button.interactable = false;
    button.Click();
    // The first click runs both listeners, the second only the one that is left, and the third
    // none.
    EXPECT_THAT(journal, ::testing::ElementsAre("hide", "extra", "hide"));
}

TEST_F(ButtonTest, AGroupThatForbidsInteractionDisablesTheButton) {
    Button& button = MakeButton();
    // The button's parent is the canvas object. The button's own flag stays untouched, so the
    // disabled state can only come from this group.
    auto& group = button.gameObject().Parent()->AddComponent<engine::ui::CanvasGroup>();
    group.interactable = false;
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    button.Click();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.CurrentState(), Selectable::State::Disabled);
}

TEST_F(ButtonTest, SpriteSwapShowsTheSpriteOfEachState) {
    Button& button = MakeButton();
    image->SetSprite("ui_button");
    button.transition = Selectable::Transition::SpriteSwap;
    button.sprites.pressed = "ui_button_pressed";
    button.sprites.disabled = "ui_button_disabled";

    button.OnPointerDown({});
    EXPECT_EQ(image->ActiveSprite(), "ui_button_pressed");
    button.OnPointerUp({});
    EXPECT_EQ(image->ActiveSprite(), "ui_button");  // selected has no sprite of its own
    button.interactable = false;
    // Applies the state directly, so the new sprite can be checked without stepping a frame.
    button.ApplyState();
    EXPECT_EQ(image->ActiveSprite(), "ui_button_disabled");
}

TEST_F(ButtonTest, ColourTintDarkensThePressedButtonWithoutTouchingItsColour) {
    Button& button = MakeButton();
    image->color = {0.2f, 0.4f, 0.6f, 1};
    // The transition is left at its default, which is the colour tint.
    button.OnPointerDown({});
    EXPECT_EQ(image->stateTint, button.colors.pressed);
    EXPECT_EQ(image->color, (engine::ui::Color{0.2f, 0.4f, 0.6f, 1}));
}

}  // namespace
