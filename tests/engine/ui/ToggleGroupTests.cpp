/*
 * Checks the rule that a group keeps among its toggles: switching one on switches the others off,
 * and the last one stays on unless switching off is allowed. The fixture puts three toggles in one
 * group and has them write to a shared journal, where + or - after a name marks a notified change.
 * Notifications are read from the journal and state from the toggles or the group, since a silent
 * set changes state without leaving an entry.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace {

using engine::ui::Toggle;
using engine::ui::ToggleGroup;

class ToggleGroupTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        // Must come first: it shuts the world down, and with it would go anything made before.
        UiTest::SetUp();
        auto& canvas = MakeCanvas();
        group = &MakeRect(canvas.gameObject(), "group", 300, 100).gameObject().AddComponent<ToggleGroup>();
        for (const char* name : {"small", "medium", "big"}) {
            Toggle& toggle =
                MakeRect(group->gameObject(), name, 100, 100).gameObject().AddComponent<Toggle>();
            toggle.SetGroup(group);
            toggle.onValueChanged.Add(
                [this, name](bool on) { journal.push_back(std::string(name) + (on ? "+" : "-")); });
            toggles.push_back(&toggle);
        }
    }

    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> journal;
};

TEST_F(ToggleGroupTest, SwitchingOneOnSwitchesTheOthersOff) {
    toggles[0]->SetIsOn(true);
    toggles[2]->SetIsOn(true);
    // The old toggle's listeners hear of the change before those of the new one.
    EXPECT_THAT(journal, ::testing::ElementsAre("small+", "small-", "big+"));
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[2]);
    EXPECT_EQ(group->ActiveToggles().size(), 1u);
}

TEST_F(ToggleGroupTest, WithoutSwitchOffTheLastToggleStaysOn) {
    toggles[1]->SetIsOn(true);
    // Neither the setter nor a tap may empty the group; both are refused without a journal entry.
    toggles[1]->SetIsOn(false);
    engine::ui::PointerEvent tap;
    toggles[1]->OnPointerClick(tap);
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_THAT(journal, ::testing::ElementsAre("medium+"));

    group->allowSwitchOff = true;
    toggles[1]->OnPointerClick(tap);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleGroupTest, SilentSetTellsNoListenerButKeepsTheGroupRule) {
    toggles[0]->SetIsOn(true);
    journal.clear();
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
}

TEST_F(ToggleGroupTest, AnEnabledGroupWithNoneOnTurnsItsFirstToggleOn) {
    // The group was added before it had toggles, so it is switched off and on again to apply its
    // rule to them.
    group->gameObject().SetActive(false);
    group->gameObject().SetActive(true);
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_FALSE(toggles[1]->IsOn());
}

TEST_F(ToggleGroupTest, ADestroyedToggleLeavesTheGroup) {
    engine::Destroy(toggles[2]->gameObject());
    // The group is asked only after a frame, so removal need not happen inside Destroy itself.
    Frame();
    EXPECT_EQ(group->Toggles().size(), 2u);
}

}  // namespace
