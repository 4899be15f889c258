/*
 * Checks a toggle that belongs to no group: who hears its changes, how its checkmark follows its
 * state, and that a tap does nothing when it is not interactable. The listeners write to a journal
 * so that their order and number can be compared, and the checkmark is read through the alpha of
 * its image's state tint.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::ui::Toggle;

class ToggleTest : public ui_test::UiTest {};

TEST_F(ToggleTest, ListenersRunInOrderOnlyOnRealChangesAndCanBeRemoved) {
    auto& canvas = MakeCanvas();
    Toggle& toggle = MakeRect(canvas.gameObject(), "toggle", 50, 50).gameObject().AddComponent<Toggle>();
    std::vector<std::string> journal;
    // The handle is kept so that this listener alone can be removed; the second must still hear
    // the later change.
    const auto first =
        toggle.onValueChanged.Add([&](bool on) { journal.push_back(on ? "first:on" : "first:off"); });
    toggle.onValueChanged.Add([&](bool on) { journal.push_back(on ? "second:on" : "second:off"); });

    toggle.SetIsOn(true);
    toggle.SetIsOn(true);  // no change, no call
    toggle.onValueChanged.Remove(first);
    toggle.SetIsOn(false);
    // Changes the state without an entry, so the journal ends with "second:off" although the
    // toggle is on.
    toggle.SetIsOnWithoutNotify(true);

    EXPECT_THAT(journal, ::testing::ElementsAre("first:on", "second:on", "second:off"));
    EXPECT_TRUE(toggle.IsOn());
}

TEST_F(ToggleTest, TheCheckmarkShowsOnlyWhileOn) {
    auto& canvas = MakeCanvas();
    auto& object = MakeRect(canvas.gameObject(), "toggle", 50, 50).gameObject();
    Toggle& toggle = object.AddComponent<Toggle>();
    auto& mark = MakeRect(object, "mark", 40, 40).gameObject().AddComponent<engine::ui::Image>();
    toggle.graphic = &mark;
    toggle.SetIsOn(true);
    EXPECT_EQ(mark.stateTint.a, 1.0f);
    // A silent set skips the listeners but must still update the checkmark.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_EQ(mark.stateTint.a, 0.0f);
}

TEST_F(ToggleTest, ANonInteractableToggleIgnoresTaps) {
    auto& canvas = MakeCanvas();
    Toggle& toggle = MakeRect(canvas.gameObject(), "toggle", 50, 50).gameObject().AddComponent<Toggle>();
    toggle.interactable = false;
    toggle.OnPointerClick({});
    EXPECT_FALSE(toggle.IsOn());
}

}  // namespace
