/*
 * Checks how the new-colonists panel turns the free room and the number arriving into an offer,
 * and what it reports back. MakePanel builds the panel on a fresh canvas and subscribes two
 * listeners, so amounts taken collect in `taken` and hidings are counted in `disabled`. The tests
 * drive the panel through UpdateControls, the slider or SetSingleTimeRestrain and read its labels,
 * limits and events. The last one builds a new panel after each language switch, because existing
 * labels keep their old texts.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "PanelTestSupport.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "ui/NewColonistsUI.h"
#include "ui/UiLanguageSweep.h"

namespace {

using ::testing::IsEmpty;

class NewColonistsUITest : public panels_test::PanelTest {
protected:
    NewColonistsUI& MakePanel() {
        safe = &MakeSafeArea();
        NewColonistsUI& panel = AddView<NewColonistsUI>(*safe, "New Colonists");
        (void)panel.takeColonists.Add([this](int amount) { taken.push_back(amount); });
        (void)panel.PanelDisabled.Add([this] { ++disabled; });
        return panel;
    }

    // Set by the latest MakePanel call and not owned here; once its canvas is destroyed it must
    // not be used until the next call.
    engine::GameObject* safe = nullptr;
    std::vector<int> taken;
    int disabled = 0;
};

TEST_F(NewColonistsUITest, ThePanelOffersTheSmallerOfTheRoomAndTheArrivalsNeverBelowNothing) {
    struct Case {
        int room;
        int arriving;
        int offered;
        const char* explanation;
        const char* button;
    };
    // The offer is min(room, arriving) with a floor of 0: 3 and 5 give 3, 8 and 2 give 2, -3 and 4
    // give 0.
    const std::vector<Case> cases{
        {3, 5, 3, "$Game_Panel_Arrival_Description", "$Game_Panel_Arrival_Invite"},
        {8, 2, 2, "$Game_Panel_Arrival_Description", "$Game_Panel_Arrival_Invite"},
        {0, 4, 0, "$Game_Panel_Arrival_Zero_Description", "$General_OK"},
        {-3, 4, 0, "$Game_Panel_Arrival_Zero_Description", "$General_OK"},  // more colonists than room
    };
    NewColonistsUI& panel = MakePanel();
    for (const Case& c : cases) {
        panel.UpdateControls(c.room, c.arriving);
        EXPECT_EQ(panel.situationLabel->Text(), c.explanation) << c.room;
        EXPECT_EQ(panel.takeButtonText->Text(), c.button) << c.room;
        EXPECT_FLOAT_EQ(panel.amountSlider->MinValue(), 0) << c.room;
        EXPECT_FLOAT_EQ(panel.amountSlider->MaxValue(), static_cast<float>(c.offered)) << c.room;
        EXPECT_FLOAT_EQ(panel.amountSlider->Value(), static_cast<float>(c.offered)) << c.room;
        EXPECT_EQ(panel.amountLabel->Text(), std::to_string(c.offered)) << c.room;
        EXPECT_TRUE(panel.amountSlider->interactable);
        for (const auto& object : panel.toDisableOnZero)
            EXPECT_EQ(object->ActiveSelf(), c.offered > 0) << c.room;
        // A press reports a zero offer too: in the third row a missing call would leave the 2 of
        // the row before at the back of `taken`.
        panel.TakePressed();
        EXPECT_EQ(taken.back(), c.offered) << c.room;
    }
}

// The nearest whole number, a half going to the even neighbour; a move that keeps it leaves the label.
TEST_F(NewColonistsUITest, TheSliderTakesTheNearestWholeNumberHalvesToEven) {
    struct Case {
        float value;
        int take;
    };
    // Rounding halves up would turn 2.5 into 3 and 0.5 into 1, so these two rows tell the rules
    // apart.
    const std::vector<Case> cases{{2.5f, 2}, {3.5f, 4}, {2.49f, 2}, {2.51f, 3},
                                  {0.5f, 0}, {4.0f, 4}, {1.5f, 2}};
    NewColonistsUI& panel = MakePanel();
    panel.UpdateControls(5, 5);
    for (const Case& c : cases) {
        panel.amountSlider->SetValue(c.value);
        EXPECT_EQ(panel.TakeAmount(), c.take) << c.value;
        EXPECT_EQ(panel.amountLabel->Text(), std::to_string(c.take)) << c.value;
        panel.TakePressed();
        EXPECT_EQ(taken.back(), c.take) << c.value;
    }
    panel.amountSlider->SetValue(3.2f);
    panel.amountLabel->SetText("unchanged");
    // 3.2 and 2.8 both round to 3, so a label rewritten on each slider move would replace the
    // marker text here.
    panel.amountSlider->SetValue(2.8f);
    EXPECT_EQ(panel.amountLabel->Text(), "unchanged");
}

TEST_F(NewColonistsUITest, ATutorialFixesTheNumberAndHidingThePanelTellsItsListeners) {
    NewColonistsUI& panel = MakePanel();
    panel.UpdateControls(6, 6);
    panel.Show();
    panel.SetSingleTimeRestrain(2);
    EXPECT_FLOAT_EQ(panel.amountSlider->MaxValue(), 2);
    EXPECT_EQ(panel.TakeAmount(), 2);
    EXPECT_FALSE(panel.amountSlider->interactable);
    EXPECT_EQ(panel.situationLabel->Text(), "$Game_Panel_Arrival_Tutorial_Description");
    // Still 0 after Show and the restraint, so the 1 below comes from Hide alone.
    EXPECT_EQ(disabled, 0);
    panel.Hide();
    EXPECT_EQ(disabled, 1);
}

TEST_F(NewColonistsUITest, EveryLanguageLaysOutBothOffers) {
    ui_test::UiLanguageSweep sweep;
    for (int language : ui_test::UiLanguageSweep::Languages()) {
        const std::string name = ui_test::UiLanguageSweep::Name(language);
        ASSERT_TRUE(sweep.Switch(language)) << name;
        NewColonistsUI& panel = MakePanel();
        panel.Show();
        // 12 of 20 lays out a real offer, 0 of 5 the zero text with the objects of toDisableOnZero
        // hidden.
        for (const auto& [room, arriving] : std::vector<std::pair<int, int>>{{12, 20}, {0, 5}}) {
            panel.UpdateControls(room, arriving);
            EXPECT_THAT(ui_test::UiLayoutCheck::Check(panel.gameObject(), panels_test::PanelLayout()),
                        IsEmpty())
                << name << " room " << room;
        }
        panel.SetSingleTimeRestrain(3);
        EXPECT_THAT(ui_test::UiLayoutCheck::Check(panel.gameObject(), panels_test::PanelLayout()), IsEmpty())
            << name;
        // The safe area's parent is the canvas; the frame after it lets the removal take effect
        // before the next language builds its panel.
        engine::Destroy(*safe->Parent());
        Frame();
    }
}

}  // namespace
