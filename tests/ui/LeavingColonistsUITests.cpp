/*
 * Checks the warning panel that tells the player how many colonists would leave or cannot be
 * housed, and what it passes on when the player accepts. Each Show call fills the amount and
 * description and opens the panel; accepting closes it and raises an event carrying the stored
 * amount, while going back closes it silently. The last test lays the panel out in every language
 * and looks for layout faults.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "PanelTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/LeavingColonistsUI.h"
#include "ui/UiLanguageSweep.h"

namespace {

using R = Game::Resource;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class LeavingColonistsUITest : public panels_test::PanelTest {
protected:
    LeavingColonistsUI& MakePanel() {
        safe = &MakeSafeArea();
        return AddView<LeavingColonistsUI>(*safe, "Leaving Colonists");
    }
    static engine::ui::Button& Named(LeavingColonistsUI& panel, const std::string& name) {
        // The lookups are not checked for null, so renaming the panel, its button row or a button
        // crashes the tests instead of failing an expectation.
        engine::GameObject* row = panel.gameObject().FindChild("Leaving Panel")->FindChild("Buttons");
        return *row->FindChild(name)->GetComponent<engine::ui::Button>();
    }

    engine::GameObject* safe = nullptr;
};

TEST_F(LeavingColonistsUITest, EachWarningKeepsWhatItHandsBackOnConfirmation) {
    struct Case {
        const char* name;
        void (*show)(LeavingColonistsUI&);
        // What the event must carry, which can differ from the number on screen: the two housing
        // warnings display 2 and 5 but hand back an amount of zero.
        Game::Amount kept;
        std::string amount;
        std::string description;
    };
    const std::vector<Case> cases{
        {"food",
         [](LeavingColonistsUI& p) {
             p.ShowMissing({R::Food, 3});
         },
         {R::Food, 3},
         "3",
         "$Game_Panel_Colonists_Leaving_Description"},
        {"water",
         [](LeavingColonistsUI& p) {
             p.ShowMissing({R::Water, 7});
         },
         {R::Water, 7},
         "7",
         "$Game_Panel_Colonists_Leaving_Description"},
        {"arrivals",
         [](LeavingColonistsUI& p) { p.ShowNotEnoughHouses(2); },
         {R::Mineral, 0},
         "2",
         "$Game_Panel_Colonists_NotEnough_Description"},
        {"houses",
         [](LeavingColonistsUI& p) { p.ShowMissingHouses(5); },
         {R::Mineral, 0},
         "5",
         "$Game_Panel_Colonists_Missing_Description"},
    };
    // One panel serves all the cases in turn, so each case also proves that nothing of the
    // previous warning is left in its texts or its stored amount.
    LeavingColonistsUI& panel = MakePanel();
    std::vector<Game::Amount> confirmed;
    (void)panel.confirmed.Add([&confirmed](Game::Amount amount) { confirmed.push_back(amount); });
    for (const Case& c : cases) {
        c.show(panel);
        ASSERT_TRUE(panel.gameObject().ActiveSelf()) << c.name;
        EXPECT_EQ(panel.amountText->Text(), c.amount) << c.name;
        EXPECT_EQ(panel.descriptionText->Text(), c.description) << c.name;
        Named(panel, "Leaving Accept").Click();
        EXPECT_FALSE(panel.gameObject().ActiveSelf()) << c.name;
        // Fatal on purpose, because back() on an empty vector is undefined.
        ASSERT_FALSE(confirmed.empty());
        EXPECT_EQ(confirmed.back(), c.kept) << c.name;
    }
    // Going back to fix it hands nothing back.
    panel.ShowMissing({R::Food, 1});
    Named(panel, "Leaving Back").Click();
    EXPECT_FALSE(panel.gameObject().ActiveSelf());
    // One confirmation per case, four in all; a fifth would mean that going back had raised the
    // event too.
    EXPECT_EQ(confirmed.size(), cases.size());
}

// The controller checks again on the confirmation and may find the next shortfall at once: its panel
// must stay up.
TEST_F(LeavingColonistsUITest, TheNextShortfallFoundOnTheConfirmationShowsItsOwnPanel) {
    LeavingColonistsUI& panel = MakePanel();
    (void)panel.confirmed.Add([&panel](Game::Amount amount) {
        // Reopens the panel from inside its own confirmation. This works only if the panel hides
        // itself before raising the event; hiding afterwards would close the new warning. The
        // check on food keeps the handler from answering its own water warning.
        if (amount.resource == R::Food) panel.ShowMissing({R::Water, 4});
    });
    panel.ShowMissing({R::Food, 2});
    panel.PressedYes();
    ASSERT_TRUE(panel.gameObject().ActiveSelf());
    EXPECT_EQ(panel.Missing(), (Game::Amount{R::Water, 4}));
    EXPECT_EQ(panel.amountText->Text(), "4");
}

TEST_F(LeavingColonistsUITest, EveryLanguageLaysOutEachWarning) {
    ui_test::UiLanguageSweep sweep;
    for (int language : ui_test::UiLanguageSweep::Languages()) {
        const std::string name = ui_test::UiLanguageSweep::Name(language);
        ASSERT_TRUE(sweep.Switch(language)) << name;
        LeavingColonistsUI& panel = MakePanel();
        panel.ShowMissing({R::Water, 12});
        EXPECT_THAT(panel.descriptionText->Text(), HasSubstr("<sprite name=res_water>")) << name;
        // The check returns a list of problems, so an empty list is a pass and a failure prints
        // what is wrong for the named language.
        EXPECT_THAT(ui_test::UiLayoutCheck::Check(panel.gameObject(), panels_test::PanelLayout()), IsEmpty())
            << name;
        panel.ShowNotEnoughHouses(3);
        EXPECT_THAT(ui_test::UiLayoutCheck::Check(panel.gameObject(), panels_test::PanelLayout()), IsEmpty())
            << name;
        panel.ShowMissingHouses(3);
        EXPECT_THAT(ui_test::UiLayoutCheck::Check(panel.gameObject(), panels_test::PanelLayout()), IsEmpty())
            << name;
        // Removes the safe area's parent, and the panel with it, then runs a frame so that the
        // next language is laid out without the previous panel around.
        engine::Destroy(*safe->Parent());
        Frame();
    }
}

}  // namespace
